// 3D circular arcs.
#include "gearc3d.h"
#include "geangle_impl.h"
#include "gemat3d.h"

using standin::kTwoPi;

AcGeCircArc3d::AcGeCircArc3d() {}
AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& c, const AcGeVector3d& n, double r) {
  set(c, n, r);
}
AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& c, const AcGeVector3d& n, const AcGeVector3d& ref, double r,
                             double s, double e) {
  set(c, n, ref, r, s, e);
}
AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
  set(a, b, c);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& c, const AcGeVector3d& n, double r) {
  // A full circle uses a reference direction derived from the normal alone.
  return set(c, n, acgeArbitraryXAxis(n), r, 0, kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& c, const AcGeVector3d& n, const AcGeVector3d& ref,
                                  double r, double s, double e) {
  m_center = c;
  // A zero normal falls back to the Z axis.
  m_normal = n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal();
  // The reference vector is kept in the arc's plane.
  AcGeVector3d inPlane = ref - m_normal * ref.dotProduct(m_normal);
  m_ref = inPlane.isZeroLength() ? acgeArbitraryXAxis(m_normal) : inPlane.normal();
  m_radius = std::fabs(r);
  m_start = s;
  m_end = e;
  if (m_end < m_start) m_end = standin::angleFrom(m_end, m_start);
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
  AcGeVector3d ab = b - a, ac = c - a;
  // n is perpendicular to the plane of the points, and its length is twice the triangle's area.
  AcGeVector3d n = ab.crossProduct(ac);
  // Collinear points make no arc; the arc keeps its former shape.
  if (n.length() < 1e-14) return *this;
  // Circumcentre in the plane of the three points.
  AcGeVector3d toCenter =
      (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) / (2 * n.lengthSqrd());
  AcGePoint3d center = a + toCenter;
  AcGeVector3d ref = a - center;
  AcGeVector3d unitN = n.normal();
  // The sweep is measured about the normal from the points' winding, so the arc runs
  // counter-clockwise from a to c. When c meets a, the sweep is 0 and the arc becomes a full
  // circle.
  double sweep = ref.angleTo(c - center, unitN);
  if (sweep == 0) sweep = kTwoPi;
  return set(center, unitN, ref, ref.length(), 0, sweep);
}

bool AcGeCircArc3d::isClosed(const AcGeTol& tol) const {
  return std::fabs(m_end - m_start - kTwoPi) <= tol.equalVector();
}

// The tolerance is not used; the length is the radius times the parameter span.
double AcGeCircArc3d::length(double fromParam, double toParam, double) const {
  return m_radius * std::fabs(toParam - fromParam);
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param) const {
  // perp is normal × ref, so the parameter grows counter-clockwise about the normal.
  AcGeVector3d perp = m_normal.crossProduct(m_ref);
  return m_center + (m_ref * std::cos(param) + perp * std::sin(param)) * m_radius;
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& p, const AcGeTol&) const {
  AcGeVector3d v = p - m_center;
  // The point is projected into the arc's plane before its angle is taken.
  v -= m_normal * v.dotProduct(m_normal);
  double a = m_ref.angleTo(v, m_normal);
  return standin::angleFrom(a, m_start);
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  double a = paramOf(p, tol);
  // For a quarter arc from 0 to π/2 and a point at angle π, the parameter π lies past the end, so
  // the nearer endpoint is returned.
  if (a <= m_end) return evalPoint(a);
  AcGePoint3d s = startPoint(), e = endPoint();
  return s.distanceTo(p) <= e.distanceTo(p) ? s : e;
}

AcGeCircArc3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& m) {
  AcGePoint3d c = m * m_center;
  // The new reference comes from the mapped start point, so the start angle resets to 0 while the
  // sweep is kept.
  AcGeVector3d ref = (m * startPoint()) - c;
  double sweep = m_end - m_start;
  // The mapped axes give the new normal, so a mirrored arc still runs counter-clockwise about it.
  AcGeVector3d normal = (m * m_ref).crossProduct(m * m_normal.crossProduct(m_ref));
  return set(c, normal, ref, ref.length(), 0, sweep);
}
