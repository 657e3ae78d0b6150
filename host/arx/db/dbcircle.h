// AcDbCircle: a full circle in the plane of its normal. Its parameter is the angle from the
// X axis of the circle's object coordinate system.
#pragma once
#include "dbcurve.h"
HOST_API_BEGIN

class AcDbCircle : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCircle);
  AcDbCircle() {}
  // The radius is stored as its absolute value. A zero-length normal becomes the Z axis; any other
  // normal is scaled to unit length.
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);

  AcGePoint3d center() const { return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& p);
  double radius() const { return m_radius; }
  Acad::ErrorStatus setRadius(double r);
  double diameter() const { return 2 * m_radius; }
  double circumference() const { return 2 * M_PI * m_radius; }
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double t);

  // A circle is always closed and periodic. Its parameter range is fixed at [0, 2π] whatever its
  // radius.
  Adesk::Boolean isClosed() const override { return true; }
  Adesk::Boolean isPeriodic() const override { return true; }
  Acad::ErrorStatus getStartParam(double& param) const override {
    param = 0;
    return Acad::eOk;
  }
  Acad::ErrorStatus getEndParam(double& param) const override {
    param = 2 * M_PI;
    return Acad::eOk;
  }
  // These overrides answer in closed form, replacing AcDbCurve's sampling defaults. getStartPoint
  // and getEndPoint stay inherited and reach getPointAtParam at 0 and 2π.
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& p) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& p, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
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
  // This gives the file-field table direct access to the private members it reads and writes.
  friend struct standin::FileFields<AcDbCircle>;
  AcGePoint3d m_center;
  // A default-constructed circle has radius 0 and a Z normal until its setters are called.
  double m_radius = 0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  // Thickness is stored and filed but plays no part in the geometry queries above.
  double m_thickness = 0;
};

HOST_API_END
