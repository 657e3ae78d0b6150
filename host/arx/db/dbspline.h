// AcDbSpline: a smooth curve through fit points. The stand-in keeps the fit data and evaluates
// a cubic through the points (Catmull-Rom, end tangents when given); a periodic spline runs on
// from the last point back to the first. Its parameter is the span index plus the position in
// the span.
#pragma once
#include "dbcurve.h"
#include "gept3dar.h"
HOST_API_BEGIN

class AcDbSpline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSpline);
  AcDbSpline() {}
  AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
  AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
             const AcGeVector3d& endTangent, int order = 4, double fitTolerance = 0.0);
  AcDbSpline(const AcGePoint3dArray& fitPoints, bool periodic, AcGe::KnotParameterization knotParam,
             int degree = 3, double fitTolerance = 0.0);

  int numFitPoints() const { return m_fit.length(); }
  Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
  Acad::ErrorStatus setFitPointAt(int index, const AcGePoint3d& point);
  Acad::ErrorStatus insertFitPointAt(int index, const AcGePoint3d& point);
  Acad::ErrorStatus removeFitPointAt(int index);
  Acad::ErrorStatus getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                               Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                               AcGeVector3d& endTangent) const;
  Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
  bool hasFitData() const { return !m_fit.isEmpty(); }
  int degree() const { return m_degree; }
  Adesk::Boolean isRational() const { return false; }

  Adesk::Boolean isClosed() const override;
  Adesk::Boolean isPeriodic() const override { return m_periodic; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& p) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  // The properties object-property fields read from this kind of curve.
  bool subGetProperty(const ACHAR* name, AcValue& value) const override;

 private:
  friend struct standin::FileFields<AcDbSpline>;
  int spanCount() const;
  AcGePoint3d fitAt(int index) const;

  AcGePoint3dArray m_fit;
  int m_degree = 3;
  double m_fitTolerance = 0;
  bool m_periodic = false;
  bool m_tangents = false;
  AcGeVector3d m_startTangent, m_endTangent;
};

HOST_API_END
