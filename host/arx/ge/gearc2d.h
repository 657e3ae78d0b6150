// A 2D circular arc. Angles are measured from the reference vector, counter-clockwise, or
// clockwise when the arc is clockwise; the parameter is the angle, and the end angle is never
// below the start angle, so end minus start is the sweep.
#pragma once
#include "gepnt2d.h"
HOST_API_BEGIN

class AcGeCircArc2d {
 public:
  // The unit circle.
  AcGeCircArc2d();
  AcGeCircArc2d(const AcGePoint2d& center, double radius);
  AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
  // Through three points, from the first to the third.
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint);
  // From start to end with a bulge: the tangent of a quarter of the included angle, negative
  // for a clockwise arc (bulgeFlag true); or the arc's height over the chord (bulgeFlag false).
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                bool bulgeFlag = true);

  AcGeCircArc2d& set(const AcGePoint2d& center, double radius);
  AcGeCircArc2d& set(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                     const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                     bool bulgeFlag = true);

  AcGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_start; }
  double endAng() const { return m_end; }
  bool isClockWise() const { return m_clockwise; }
  AcGeVector2d refVec() const { return m_ref; }
  AcGePoint2d startPoint() const { return evalPoint(m_start); }
  AcGePoint2d endPoint() const { return evalPoint(m_end); }
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const;
  AcGePoint2d evalPoint(double param) const;
  // The parameter of the point's direction from the center, within the arc's interval when it
  // lies on the arc.
  double paramOf(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGePoint2d closestPointTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isOn(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return closestPointTo(p, tol).distanceTo(p) <= tol.equalPoint();
  }

 private:
  AcGePoint2d m_center;
  double m_radius = 1;
  double m_start = 0, m_end = 2 * M_PI;
  AcGeVector2d m_ref = AcGeVector2d::kXAxis;
  bool m_clockwise = false;
};

HOST_API_END
