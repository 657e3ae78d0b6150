// AcDbEllipse: an ellipse or elliptical arc around its centre, in the plane of its normal. The
// major axis vector reaches from the centre to the curve; the minor radius is the major radius
// times the radius ratio. Its parameter t places the point centre + cos t * major +
// sin t * minor; start and end angles are the geometric angles of the end points from the
// major axis.
#pragma once
#include "dbcurve.h"
HOST_API_BEGIN

class AcDbEllipse : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEllipse);
  AcDbEllipse() {}
  AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
              double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);

  Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                        const AcGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                        double endAngle = 6.28318530717958647692);
  AcGePoint3d center() const { return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& p);
  AcGeVector3d normal() const { return m_normal; }
  AcGeVector3d majorAxis() const { return m_major; }
  AcGeVector3d minorAxis() const;
  double radiusRatio() const { return m_ratio; }
  Acad::ErrorStatus setRadiusRatio(double ratio);
  double majorRadius() const { return m_major.length(); }
  double minorRadius() const { return m_major.length() * m_ratio; }
  double startAngle() const { return angleAtParam(m_startParam); }
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const { return angleAtParam(m_endParam); }
  Acad::ErrorStatus setEndAngle(double angle);
  Acad::ErrorStatus setStartParam(double param);
  Acad::ErrorStatus setEndParam(double param);
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;
  bool isNull() const { return m_major.isZeroLength(); }

  Adesk::Boolean isClosed() const override;
  Acad::ErrorStatus getStartParam(double& param) const override {
    param = m_startParam;
    return Acad::eOk;
  }
  Acad::ErrorStatus getEndParam(double& param) const override {
    param = m_endParam;
    return Acad::eOk;
  }
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& p) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  // The full ellipse, or the part between the elliptical arc and its chord.
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  // The properties object-property fields read from this kind of curve.
  bool subGetProperty(const ACHAR* name, AcValue& value) const override;

 private:
  friend struct standin::FileFields<AcDbEllipse>;
  AcGePoint3d m_center;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  AcGeVector3d m_major = AcGeVector3d::kXAxis;
  double m_ratio = 1;
  // Parameters; the end lies above the start, at most a full turn further.
  double m_startParam = 0, m_endParam = 2 * M_PI;
};

HOST_API_END
