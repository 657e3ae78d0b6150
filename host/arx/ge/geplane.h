// An unbounded plane: an origin and two in-plane axes; the normal is their cross product.
#pragma once
#include "gepnt3d.h"
HOST_API_BEGIN

class AcGeMatrix3d;

class AcGePlane {
 public:
  // The world XY plane.
  AcGePlane();
  // The in-plane axes follow the arbitrary-axis rule for the normal.
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  static const AcGePlane kXYPlane, kYZPlane, kZXPlane;

  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  AcGeVector3d normal() const { return m_u.crossProduct(m_v).normal(); }
  AcGePoint3d pointOnPlane() const { return m_origin; }
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;
  // Signed distance along the normal; positive on the normal's side.
  double signedDistanceTo(const AcGePoint3d& p) const { return (p - m_origin).dotProduct(normal()); }
  double distanceTo(const AcGePoint3d& p) const { return std::fabs(signedDistanceTo(p)); }
  AcGePoint3d closestPointTo(const AcGePoint3d& p) const { return p - normal() * signedDistanceTo(p); }
  bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  bool isCoplanarTo(const AcGePlane& o, const AcGeTol& tol = AcGeContext::gTol) const {
    return normal().isParallelTo(o.normal(), tol) && isOn(o.m_origin, tol);
  }
  AcGePlane& transformBy(const AcGeMatrix3d& m);

 private:
  AcGePoint3d m_origin;
  AcGeVector3d m_u, m_v;
};

HOST_API_END
