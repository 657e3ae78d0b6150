// 2D line segments.
#include "gelnsg2d.h"
#include <algorithm>

double AcGeLineSeg2d::length(double fromParam, double toParam, double) const {
  return std::fabs(toParam - fromParam) * length();
}

double AcGeLineSeg2d::paramOf(const AcGePoint2d& p, const AcGeTol& tol) const {
  AcGeVector2d d = m_end - m_start;
  double l2 = d.lengthSqrd();
  // A segment shorter than the point tolerance maps every point to parameter 0.
  if (l2 <= tol.equalPoint() * tol.equalPoint()) return 0;
  return (p - m_start).dotProduct(d) / l2;
}

AcGePoint2d AcGeLineSeg2d::closestPointTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  return evalPoint(std::clamp(paramOf(p, tol), 0.0, 1.0));
}
