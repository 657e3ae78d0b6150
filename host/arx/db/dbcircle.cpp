// Circles.
#include "dbcircle.h"
#include "gearc3d.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_filerutil.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbCircle, AcDbCurve)

AcDbCircle::AcDbCircle(const AcGePoint3d& c, const AcGeVector3d& n, double r)
    : m_center(c), m_radius(std::fabs(r)), m_normal(n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal()) {}

// The center takes any point, with no range check, unlike the radius and normal setters below.
Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& p) {
  return setMember(m_center, p);
}
// Zero or a negative radius returns eInvalidInput and leaves the circle as it was. The constructor
// instead stores the absolute value, so a circle built with r = -2 has radius 2.
Acad::ErrorStatus AcDbCircle::setRadius(double r) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (r <= 0) return Acad::eInvalidInput;
  m_radius = r;
  recordModified();
  return Acad::eOk;
}
// The normal is stored at unit length: (0,0,5) is kept as (0,0,1). A zero vector has no direction,
// so it is refused.
Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  recordModified();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::setThickness(double t) {
  return setMember(m_thickness, t);
}

namespace {
// Builds a full AcGe circle whose reference axis is derived from the normal by acgeArbitraryXAxis.
// Parameter 0 therefore lies along that axis, and a parameter is the angle swept from it.
AcGeCircArc3d geCircle(const AcGePoint3d& c, const AcGeVector3d& n, double r) {
  return AcGeCircArc3d(c, n, acgeArbitraryXAxis(n), r, 0, 2 * M_PI);
}
}  // namespace

// The parameter must lie in [0, 2π], with 1e-10 of slack at each end. Values outside are refused,
// not wrapped, so 3π gives eInvalidInput.
Acad::ErrorStatus AcDbCircle::getPointAtParam(double t, AcGePoint3d& p) const {
  if (t < -1e-10 || t > 2 * M_PI + 1e-10) return Acad::eInvalidInput;
  p = geCircle(m_center, m_normal, m_radius).evalPoint(t);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& p, double& t) const {
  AcGeCircArc3d c = geCircle(m_center, m_normal, m_radius);
  // The tolerance grows with the radius. A point that is merely near the circle still fails with
  // eInvalidInput instead of getting the parameter of its closest point.
  if (c.closestPointTo(p).distanceTo(p) > standin::onCurveTolerance(m_radius)) return Acad::eInvalidInput;
  t = c.paramOf(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getDistAtParam(double t, double& dist) const {
  if (t < -1e-10 || t > 2 * M_PI + 1e-10) return Acad::eInvalidInput;
  // Arc length is radius times angle. With r = 2 and t = π/2 this gives π.
  dist = m_radius * t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtDist(double dist, double& t) const {
  // This is the inverse of getDistAtParam. The radius check keeps the division away from zero, and
  // dist equal to the circumference gives t = 2π.
  if (m_radius <= 0 || dist < -1e-10 || dist > circumference() + 1e-10) return Acad::eInvalidInput;
  t = dist / m_radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                Adesk::Boolean) const {
  // The extend flag is ignored because a closed circle has nothing to extend.
  onCurve = geCircle(m_center, m_normal, m_radius).closestPointTo(given);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getArea(double& area) const {
  // This is exact, so it bypasses the sampled polygon area of AcDbCurve.
  area = M_PI * m_radius * m_radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // A circle stays a circle only under an even scale.
  if (!m.isUniScaledOrtho()) return Acad::eNotApplicable;
  // Only a uniform scale reaches here. The radius grows by that factor, so scale 3 turns radius 5
  // into 15. The normal is carried through the matrix and then brought back to unit length.
  m_center.transformBy(m);
  m_normal = (m * m_normal).normal();
  m_radius *= m.scale();
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& ext) const {
  // Along each world axis the circle reaches radius * sqrt(1 - n_i^2) from its centre.
  AcGeVector3d reach(m_radius * std::sqrt(std::max(0.0, 1 - m_normal.x * m_normal.x)),
                     m_radius * std::sqrt(std::max(0.0, 1 - m_normal.y * m_normal.y)),
                     m_radius * std::sqrt(std::max(0.0, 1 - m_normal.z * m_normal.z)));
  ext = AcDbExtents(m_center - reach, m_center + reach);
  return Acad::eOk;
}

AcDbObject* AcDbCircle::cloneData() const {
  return standin::copyObjectData(this);
}

namespace standin {
template <>
struct FileFields<AcDbCircle> {
  // One table drives both reading and writing, so the field order in the file is the same in both
  // directions.
  static constexpr FileField<AcDbCircle> kTable[] = {
      field<&AcDbCircle::m_center>("center"),
      field<&AcDbCircle::m_radius>("radius"),
      field<&AcDbCircle::m_normal>("normal"),
      field<&AcDbCircle::m_thickness>("thickness"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* f) {
  // Base entity fields come first, then the circle's own fields, in the same order dwgOutFields
  // writes them. The base call's status is not checked, and eOk is always returned.
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbCircle>::kTable, *this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbCircle>::kTable, *this);
  return Acad::eOk;
}
