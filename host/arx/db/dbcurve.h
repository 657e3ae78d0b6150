// AcDbCurve: the queries every curve answers along its parameter: points, distances, area.
// The defaults work numerically from getPointAtParam; each curve class answers exactly where
// it can.
#pragma once
#include "dbents.h"
#include "gepnt3d.h"
HOST_API_BEGIN

class AcDbCurve : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCurve);

  virtual Adesk::Boolean isClosed() const;
  virtual Adesk::Boolean isPeriodic() const { return false; }
  virtual Acad::ErrorStatus getStartParam(double& param) const;
  virtual Acad::ErrorStatus getEndParam(double& param) const;
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  // Distance along the curve from its start.
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
  virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend = false) const;
  // The area the curve encloses; an open curve counts as closed by the chord from its end
  // point back to its start point, as the host's area query does.
  virtual Acad::ErrorStatus getArea(double& area) const;

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

 private:
  // Points along the whole curve, start and end included, for the numeric defaults.
  virtual void samplePoints(std::vector<AcGePoint3d>& points, std::vector<double>& params) const;
};

HOST_API_END
