// 3D points and vectors.
#pragma once
#include "gepnt2d.h"
HOST_API_BEGIN

class AcGeVector3d {
 public:
  AcGeVector3d() : x(0), y(0), z(0) {}
  AcGeVector3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  static const AcGeVector3d kXAxis, kYAxis, kZAxis, kIdentity;
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  AcGeVector3d normal() const { double l = length(); return l > 0 ? AcGeVector3d(x / l, y / l, z / l) : *this; }
  AcGeVector3d& normalize() { *this = normal(); return *this; }
  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    return (*this - v).length() <= tol.equalVector();
  }
  double x, y, z;
};

class AcGePoint3d {
 public:
  AcGePoint3d() : x(0), y(0), z(0) {}
  AcGePoint3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  static const AcGePoint3d kOrigin;
  double distanceTo(const AcGePoint3d& p) const { return (p - *this).length(); }
  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint2d convert2d() const { return {x, y}; }
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
  double x, y, z;
};

HOST_API_END
