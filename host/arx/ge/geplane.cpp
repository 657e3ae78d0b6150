// Planes.
#include "geplane.h"
#include "gemat3d.h"

// Origin at the world origin, with the world X and Y axes.
const AcGePlane AcGePlane::kXYPlane;
// The normal is u x v, so Y x Z gives X here and Z x X gives Y for kZXPlane.
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1));
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0));

AcGePlane::AcGePlane() : m_origin(0, 0, 0), m_u(1, 0, 0), m_v(0, 1, 0) {}
AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) {
  set(origin, normal);
}
AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v) {
  set(origin, u, v);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal) {
  // A zero normal falls back to world Z; since v = n x u with u perpendicular to the unit n, u x v
  // gives back n.
  AcGeVector3d n = normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
  m_origin = origin;
  m_u = acgeArbitraryXAxis(n);
  m_v = n.crossProduct(m_u);
  return *this;
}

// Axes are stored as given, unnormalised and unchecked, so normal() follows whatever u x v yields.
AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v) {
  m_origin = origin;
  m_u = u;
  m_v = v;
  return *this;
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& a1, AcGeVector3d& a2) const {
  origin = m_origin;
  a1 = m_u;
  a2 = m_v;
}

// The origin moves as a point, with translation, and the axes as vectors, without it, so the
// normal follows the transformed axes.
AcGePlane& AcGePlane::transformBy(const AcGeMatrix3d& m) {
  m_origin.transformBy(m);
  m_u.transformBy(m);
  m_v.transformBy(m);
  return *this;
}
