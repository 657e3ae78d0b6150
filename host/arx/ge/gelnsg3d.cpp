// 3D line segments.
#include "gelnsg3d.h"
#include "gemat3d.h"
#include <algorithm>

// The tolerance is ignored, and fabs makes the order of the two params irrelevant: 0.5 to 0 on a
// length-10 segment gives 5.
double AcGeLineSeg3d::length(double fromParam, double toParam, double) const {
  return std::fabs(toParam - fromParam) * length();
}

// t = (p - start)·d / |d|^2; for start (0,0,0), end (2,0,0) and p (1,5,0), t = 2/4 = 0.5.
double AcGeLineSeg3d::paramOf(const AcGePoint3d& p, const AcGeTol& tol) const {
  AcGeVector3d d = m_end - m_start;
  double l2 = d.lengthSqrd();
  if (l2 <= tol.equalPoint() * tol.equalPoint()) return 0;
  return (p - m_start).dotProduct(d) / l2;
}

AcGePoint3d AcGeLineSeg3d::closestPointTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  return evalPoint(std::clamp(paramOf(p, tol), 0.0, 1.0));
}

// Both ends move, so the parameter still runs 0 to 1 between the new ends.
AcGeLineSeg3d& AcGeLineSeg3d::transformBy(const AcGeMatrix3d& m) {
  m_start.transformBy(m);
  m_end.transformBy(m);
  return *this;
}
