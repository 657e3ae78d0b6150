// 2D circular arcs: construction from centre and angles, three points or a bulge.
#include "gearc2d.h"
#include "geangle_impl.h"
#include <algorithm>

using standin::kTwoPi;

namespace {
// The centre of the circle through three points; false when they are on one line.
// Worked in offsets from the first point: squares of survey coordinates would leave the centre
// of a small arc fractions of a unit off.
bool circumcenter(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c, AcGePoint2d& center) {
  AcGeVector2d ab = b - a, ac = c - a;
  double d = 2 * ab.crossProduct(ac);
  if (std::fabs(d) < 1e-14) return false;
  double b2 = ab.lengthSqrd(), c2 = ac.lengthSqrd();
  center = a + AcGeVector2d((ac.y * b2 - ab.y * c2) / d, (ab.x * c2 - ac.x * b2) / d);
  return true;
}
}  // namespace

AcGeCircArc2d::AcGeCircArc2d() {}
AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& c, double r) {
  set(c, r);
}
AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& c, double r, double s, double e, const AcGeVector2d& ref,
                             bool cw) {
  set(c, r, s, e, ref, cw);
}
AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c) {
  set(a, b, c);
}
AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, bool flag) {
  set(a, b, bulge, flag);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& c, double r) {
  return set(c, r, 0, kTwoPi);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& c, double r, double s, double e, const AcGeVector2d& ref,
                                  bool cw) {
  m_center = c;
  m_radius = std::fabs(r);
  m_ref = ref.isZeroLength() ? AcGeVector2d::kXAxis : ref.normal();
  m_clockwise = cw;
  m_start = s;
  m_end = e;
  if (m_end < m_start) m_end = standin::angleFrom(m_end, m_start);
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c) {
  AcGePoint2d center;
  // Collinear points make no arc; the arc keeps its former shape.
  if (!circumcenter(a, b, c, center)) return *this;
  // The arc turns clockwise when the middle point lies to the right of the chord.
  bool cw = (b - a).crossProduct(c - a) < 0;
  AcGeVector2d ref = a - center;
  AcGeVector2d toEnd = c - center;
  double sweep = ref.angleTo(toEnd);
  if (cw) sweep = kTwoPi - sweep;
  if (sweep == 0) sweep = kTwoPi;
  return set(center, ref.length(), 0, sweep, ref, cw);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, bool flag) {
  AcGeVector2d chord = b - a;
  double half = chord.length() / 2;
  if (half == 0 || bulge == 0) return *this;
  double k = bulge;
  if (!flag) k = bulge / half;  // height over half the chord is the same tangent
  // Included angle 4 atan(|k|); the centre lies on the chord's bisector.
  double sweep = 4 * std::atan(std::fabs(k));
  double radius = half * (1 + k * k) / (2 * std::fabs(k));
  double toCenter = radius - std::fabs(k) * half;  // from the chord's middle, signed for sweeps over pi
  AcGeVector2d left = chord.normal().perpVector();
  // A counter-clockwise arc (positive bulge) bulges to the right of the chord: its centre lies left.
  AcGePoint2d mid = a + chord * 0.5;
  AcGePoint2d center = k > 0 ? mid + left * toCenter : mid - left * toCenter;
  return set(center, radius, 0, sweep, a - center, k < 0);
}

bool AcGeCircArc2d::isClosed(const AcGeTol& tol) const {
  return std::fabs(m_end - m_start - kTwoPi) <= tol.equalVector();
}

double AcGeCircArc2d::length(double fromParam, double toParam, double) const {
  return m_radius * std::fabs(toParam - fromParam);
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param) const {
  AcGeVector2d perp = m_clockwise ? -m_ref.perpVector() : m_ref.perpVector();
  return m_center + (m_ref * std::cos(param) + perp * std::sin(param)) * m_radius;
}

double AcGeCircArc2d::paramOf(const AcGePoint2d& p, const AcGeTol&) const {
  AcGeVector2d v = p - m_center;
  double a = m_clockwise ? v.angleTo(m_ref) : m_ref.angleTo(v);
  return standin::angleFrom(a, m_start);
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  double a = paramOf(p, tol);
  if (a <= m_end) return evalPoint(a);
  AcGePoint2d s = startPoint(), e = endPoint();
  return s.distanceTo(p) <= e.distanceTo(p) ? s : e;
}
