// AcDbLine: a straight segment between two world points. Its parameter is the distance from
// the start point.
#pragma once
#include "dbcurve.h"
HOST_API_BEGIN

class AcDbLine : public AcDbCurve {
 public:
  // Only the two points, the normal and the thickness are stored. The parameter range and the
  // length are derived from the points on each call.
  ACRX_DECLARE_MEMBERS(AcDbLine);
  AcDbLine() {}
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);

  AcGePoint3d startPoint() const { return m_start; }
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
  AcGePoint3d endPoint() const { return m_end; }
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double t);

  // A line never closes, even when both points coincide.
  Adesk::Boolean isClosed() const override { return false; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override {
    p = m_start;
    return Acad::eOk;
  }
  Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override {
    p = m_end;
    return Acad::eOk;
  }
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& p) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& p, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  // Without extend, the result is clamped to the segment's ends.
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  // The properties object-property fields read from this kind of curve.
  bool subGetProperty(const ACHAR* name, AcValue& value) const override;

 private:
  // Lets the field table take member pointers to the private fields below.
  friend struct standin::FileFields<AcDbLine>;
  AcGePoint3d m_start, m_end;
  // A new line lies in the XY plane until setNormal or transformBy changes this.
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  // The line is flat by default.
  double m_thickness = 0;
};

HOST_API_END
