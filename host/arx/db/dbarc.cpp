// Arcs.
#include "dbarc.h"
#include "geangle_impl.h"
#include "gearc3d.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_filerutil.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"

using standin::kTwoPi;

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbArc, AcDbCurve)

AcDbArc::AcDbArc(const AcGePoint3d& c, double r, double s, double e)
    : m_center(c), m_radius(std::fabs(r)), m_start(standin::angleInTurn(s)), m_end(standin::angleInTurn(e)) {}
// Radius is stored as its absolute value and both angles are folded by standin::angleInTurn, so a
// negative radius or an angle past a full turn is accepted here, unlike in the setters. A zero
// normal falls back to the Z axis; any other normal is stored at unit length.
AcDbArc::AcDbArc(const AcGePoint3d& c, const AcGeVector3d& n, double r, double s, double e)
    : m_center(c),
      m_radius(std::fabs(r)),
      m_start(standin::angleInTurn(s)),
      m_end(standin::angleInTurn(e)),
      m_normal(n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal()) {}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& p) {
  return setMember(m_center, p);
}
// Unlike the constructors, a zero or negative radius is refused rather than made positive.
Acad::ErrorStatus AcDbArc::setRadius(double r) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (r <= 0) return Acad::eInvalidInput;
  m_radius = r;
  recordModified();
  return Acad::eOk;
}
// The angle is folded with standin::angleInTurn, as the constructors and dwgInFields fold it, so
// setters and file reads store the same range.
Acad::ErrorStatus AcDbArc::setStartAngle(double a) {
  return setMember(m_start, standin::angleInTurn(a));
}
Acad::ErrorStatus AcDbArc::setEndAngle(double a) {
  return setMember(m_end, standin::angleInTurn(a));
}
// A zero vector has no direction and is refused; any other normal is kept at unit length.
Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& n) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  recordModified();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setThickness(double t) {
  return setMember(m_thickness, t);
}

// Equal start and end angles make a full turn.
double AcDbArc::totalAngle() const {
  // With start 3pi/2 and end pi/2 the raw sweep is -pi, so pi is returned; equal angles give 0 and
  // so a full turn of 2pi.
  double sweep = m_end - m_start;
  return sweep <= 0 ? sweep + kTwoPi : sweep;
}

// Angles are measured from the arbitrary X axis of the normal, and the end is passed as start plus
// sweep, so the geometry's end angle is above its start even when the stored end angle wrapped
// below it.
AcGeCircArc3d AcDbArc::geArc() const {
  return AcGeCircArc3d(m_center, m_normal, acgeArbitraryXAxis(m_normal), m_radius, m_start,
                       m_start + totalAngle());
}

Acad::ErrorStatus AcDbArc::getPointAtParam(double t, AcGePoint3d& p) const {
  // Valid parameters run from the start angle to the start plus the sweep, with 1e-10 of slack at
  // each end.
  if (t < m_start - 1e-10 || t > m_start + totalAngle() + 1e-10) return Acad::eInvalidInput;
  p = geArc().evalPoint(t);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& p, double& t) const {
  AcGeCircArc3d arc = geArc();
  // Points farther from the arc than standin::onCurveTolerance of the radius are refused.
  if (arc.closestPointTo(p).distanceTo(p) > standin::onCurveTolerance(m_radius)) return Acad::eInvalidInput;
  t = arc.paramOf(p);
  // A parameter past the end angle is replaced by the angle of whichever endpoint is nearer the
  // point.
  if (t > arc.endAng())
    t = p.distanceTo(arc.startPoint()) < p.distanceTo(arc.endPoint()) ? arc.startAng() : arc.endAng();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getDistAtParam(double t, double& dist) const {
  if (t < m_start - 1e-10 || t > m_start + totalAngle() + 1e-10) return Acad::eInvalidInput;
  // Arc length grows linearly with the angle: radius 2 and t a quarter turn past the start give 2
  // * pi/2 = pi.
  dist = m_radius * (t - m_start);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtDist(double dist, double& t) const {
  // This inverts getDistAtParam. A zero radius is refused before it could be divided by.
  if (m_radius <= 0 || dist < -1e-10 || dist > m_radius * totalAngle() + 1e-10) return Acad::eInvalidInput;
  t = m_start + dist / m_radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                             Adesk::Boolean) const {
  // The extend flag is ignored; the point found always lies on the arc itself.
  onCurve = geArc().closestPointTo(given);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getArea(double& area) const {
  double sweep = totalAngle();
  // Segment area is r²(θ − sin θ)/2. For r = 1 and θ = pi this gives pi/2, half the disk. A full
  // turn gives pi r², since sin 2pi is 0.
  area = m_radius * m_radius * (sweep - std::sin(sweep)) / 2;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Only a uniformly scaled orthogonal matrix keeps the arc circular; any other matrix is refused.
  if (!m.isUniScaledOrtho()) return Acad::eNotApplicable;
  AcGeCircArc3d arc = geArc();
  // The endpoints are mapped before any member changes. The new angles are then read back from
  // them, because the X axis that angles are measured from follows the new normal.
  AcGePoint3d start = m * arc.startPoint(), end = m * arc.endPoint();
  // A mirroring transform reverses the arc's direction about the mapped normal.
  if (m.det() < 0) std::swap(start, end);
  m_center.transformBy(m);
  m_normal = (m * m_normal).normal();
  m_radius *= m.scale();
  AcGeVector3d x = acgeArbitraryXAxis(m_normal);
  // The angles are recomputed about the new centre and normal and folded into one turn.
  m_start = standin::angleInTurn(x.angleTo(start - m_center, m_normal));
  m_end = standin::angleInTurn(x.angleTo(end - m_center, m_normal));
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& ext) const {
  AcGeCircArc3d arc = geArc();
  // The box starts as the two endpoints and grows by each quadrant point inside the sweep.
  ext = AcDbExtents(arc.startPoint(), arc.endPoint());
  // The quadrant points that the arc passes.
  for (int k = 0; k < 8; ++k) {
    // k runs to 7 because the end angle can reach nearly 4pi. Start 3pi/2 with end pi/2 gives
    // 5pi/2, which takes in k = 3, 4 and 5.
    double a = k * M_PI / 2;
    if (a >= arc.startAng() && a <= arc.endAng()) ext.addPoint(arc.evalPoint(a));
  }
  return Acad::eOk;
}

AcDbObject* AcDbArc::cloneData() const {
  return standin::copyObjectData(this);
}

namespace standin {
template <>
struct FileFields<AcDbArc> {
  // Reading and writing share this one table, so fields are read back in the order they were
  // written.
  static constexpr FileField<AcDbArc> kTable[] = {
      field<&AcDbArc::m_center>("center"),    field<&AcDbArc::m_radius>("radius"),
      field<&AcDbArc::m_start>("startAngle"), field<&AcDbArc::m_end>("endAngle"),
      field<&AcDbArc::m_normal>("normal"),    field<&AcDbArc::m_thickness>("thickness"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  // Base entity fields come first, matching the order of dwgOutFields.
  standin::readFields(f, standin::FileFields<AcDbArc>::kTable, *this);
  // Angles are kept within one turn.
  m_start = standin::angleInTurn(m_start);
  // Angles read from a file are folded, as the setters fold them.
  m_end = standin::angleInTurn(m_end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbArc>::kTable, *this);
  return Acad::eOk;
}
