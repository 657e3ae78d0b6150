// 3D vectors.
#pragma once
#include "gevec2d.h"
HOST_API_BEGIN

class AcGeMatrix3d;

// Components are public and read directly by callers; the default constructor gives the zero
// vector.
class AcGeVector3d {
 public:
  AcGeVector3d() : x(0), y(0), z(0) {}
  AcGeVector3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  static const AcGeVector3d kXAxis, kYAxis, kZAxis, kIdentity;

  // lengthSqrd skips the square root, so comparing squared lengths avoids that cost.
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  double lengthSqrd() const { return x * x + y * y + z * z; }
  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  AcGeVector3d& operator+=(const AcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  AcGeVector3d& operator-=(const AcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  AcGeVector3d& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  AcGeVector3d& operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // Returns an unchanged copy when the length is at or below the tolerance, so the result is not
  // always unit length. For example, (3,4,0) has length 5 and gives (0.6,0.8,0), while a zero
  // vector comes back as zero.
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const {
    double l = length();
    return l > tol.equalVector() ? AcGeVector3d(x / l, y / l, z / l) : *this;
  }
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol) {
    *this = normal(tol);
    return *this;
  }
  // Angle between the two vectors, in [0, pi].
  double angleTo(const AcGeVector3d& v) const { return std::atan2(crossProduct(v).length(), dotProduct(v)); }
  // Angle from this vector to v, counter-clockwise about the reference axis, in [0, 2pi).
  double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
    // Worked case: this=(1,0,0), v=(0,-1,0), reference=(0,0,1). The unsigned angle is
    // atan2(1,0)=pi/2, and the cross product (0,0,-1) points against the reference, so the result
    // is 2pi-pi/2=3pi/2.
    double a = angleTo(v);
    if (crossProduct(v).dotProduct(reference) < 0) a = 2 * M_PI - a;
    // When a tiny angle is subtracted from 2pi, the result can round to exactly 2pi; this maps
    // that case to 0 to keep the range half-open.
    return a >= 2 * M_PI ? 0 : a;
  }
  // A vector perpendicular to this one (the arbitrary-axis choice).
  AcGeVector3d perpVector() const;
  AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
  AcGeVector3d& transformBy(const AcGeMatrix3d& m);
  AcGeVector3d& set(double x_, double y_, double z_) {
    x = x_;
    y = y_;
    z = z_;
    return *this;
  }
  AcGeVector2d convert2d() const { return {x, y}; }
  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const {
    return std::fabs(length() - 1) <= tol.equalVector();
  }
  bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    // Both vectors are normalised first, so opposite directions also count as parallel. A zero
    // vector stays zero, so it is parallel to any vector.
    return normal().crossProduct(v.normal()).length() <= tol.equalVector();
  }
  bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    // Uses the cosine of the angle between the normalised vectors, so a zero vector counts as
    // perpendicular to any vector.
    return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
  }
  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    // The tolerance is an absolute distance between the vectors, not one relative to their size.
    return (*this - v).length() <= tol.equalVector();
  }
  // Equality goes through the tolerance, so it is not transitive: a==b and b==c do not give a==c.
  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
  // Any index other than 0 or 1 reads z; index 5, for example, yields z rather than failing.
  double operator[](unsigned i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](unsigned i) { return i == 0 ? x : i == 1 ? y : z; }
  double x, y, z;
};

// Lets the scalar stand on the left, as in 2.0 * v.
inline AcGeVector3d operator*(double s, const AcGeVector3d& v) {
  return v * s;
}

HOST_API_END
