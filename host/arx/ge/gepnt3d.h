// 3D points.
#pragma once
#include "gepnt2d.h"
#include "gevec3d.h"
HOST_API_BEGIN

class AcGePoint3d {
 public:
  AcGePoint3d() : x(0), y(0), z(0) {}
  AcGePoint3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  static const AcGePoint3d kOrigin;

  // The length of the difference vector.
  double distanceTo(const AcGePoint3d& p) const { return (p - *this).length(); }
  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  AcGePoint3d& operator-=(const AcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  AcGeVector3d asVector() const { return {x, y, z}; }
  // Drops z.
  AcGePoint2d convert2d() const { return {x, y}; }
  AcGePoint3d& set(double x_, double y_, double z_) {
    x = x_;
    y = y_;
    z = z_;
    return *this;
  }
  AcGePoint3d& scaleBy(double s, const AcGePoint3d& about = kOrigin) {
    *this = about + (*this - about) * s;
    return *this;
  }
  // Rotates the offset from about around an axis through about: (2,0,0) by pi/2 about Z around the
  // origin gives (0,2,0).
  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& about = kOrigin) {
    AcGeVector3d v = *this - about;
    *this = about + v.rotateBy(angle, axis);
    return *this;
  }
  // Applies the full matrix-point product, including translation and the w division.
  AcGePoint3d& transformBy(const AcGeMatrix3d& m);
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    // Within equalPoint; == and != use the global tolerance.
    return distanceTo(p) <= tol.equalPoint();
  }
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
  // Index 0 gives x, 1 gives y, and any other index gives z.
  double operator[](unsigned i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](unsigned i) { return i == 0 ? x : i == 1 ? y : z; }
  double x, y, z;
};

HOST_API_END
