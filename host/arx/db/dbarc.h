// AcDbArc: a circular arc, counter-clockwise about its normal from the start angle to the end
// angle (both in [0, 2pi), measured in the arc's object coordinate system). Its parameter is
// the angle; the end parameter is the end angle plus a full turn when it lies below the start.
#pragma once
#include "dbcurve.h"
HOST_API_BEGIN

class AcGeCircArc3d;

class AcDbArc : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbArc);
  AcDbArc() {}
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
          double endAngle);

  AcGePoint3d center() const { return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& p);
  double radius() const { return m_radius; }
  Acad::ErrorStatus setRadius(double r);
  double startAngle() const { return m_start; }
  Acad::ErrorStatus setStartAngle(double a);
  double endAngle() const { return m_end; }
  Acad::ErrorStatus setEndAngle(double a);
  // The included angle, in (0, 2pi].
  double totalAngle() const;
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double t);

  Adesk::Boolean isClosed() const override { return false; }
  Acad::ErrorStatus getStartParam(double& param) const override {
    param = m_start;
    return Acad::eOk;
  }
  Acad::ErrorStatus getEndParam(double& param) const override {
    param = m_start + totalAngle();
    return Acad::eOk;
  }
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& p) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& p, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                      Adesk::Boolean extend = false) const override;
  // The segment between the arc and its chord.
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
  friend struct standin::FileFields<AcDbArc>;
  AcGeCircArc3d geArc() const;
  AcGePoint3d m_center;
  double m_radius = 0;
  double m_start = 0, m_end = 0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  double m_thickness = 0;
};

HOST_API_END
