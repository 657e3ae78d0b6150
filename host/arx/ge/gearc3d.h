// A 3D circular arc in the plane of its normal. Angles run counter-clockwise about the normal
// from the reference vector; the parameter is the angle and the end angle is never below the
// start angle.
#pragma once
#include "gepnt3d.h"
HOST_API_BEGIN

class AcGeMatrix3d;

class AcGeCircArc3d {
 public:
  // The unit circle in the world XY plane.
  AcGeCircArc3d();
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                double radius, double startAngle = 0, double endAngle = 2 * M_PI);
  // Through three points, from the first to the third.
  AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& point, const AcGePoint3d& endPoint);

  AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                     double radius, double startAngle, double endAngle);
  AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& point, const AcGePoint3d& endPoint);

  AcGePoint3d center() const { return m_center; }
  AcGeVector3d normal() const { return m_normal; }
  AcGeVector3d refVec() const { return m_ref; }
  double radius() const { return m_radius; }
  double startAng() const { return m_start; }
  double endAng() const { return m_end; }
  AcGePoint3d startPoint() const { return evalPoint(m_start); }
  AcGePoint3d endPoint() const { return evalPoint(m_end); }
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const;
  AcGePoint3d evalPoint(double param) const;
  double paramOf(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return closestPointTo(p, tol).distanceTo(p) <= tol.equalPoint();
  }
  AcGeCircArc3d& transformBy(const AcGeMatrix3d& m);

 private:
  AcGePoint3d m_center;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  AcGeVector3d m_ref = AcGeVector3d::kXAxis;
  double m_radius = 1;
  double m_start = 0, m_end = 2 * M_PI;
};

HOST_API_END
