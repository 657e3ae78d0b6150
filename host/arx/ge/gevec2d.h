// 2D vectors.
#pragma once
#include "gegbl.h"
HOST_API_BEGIN

class AcGeMatrix2d;

class AcGeVector2d {
 public:
  AcGeVector2d() : x(0), y(0) {}
  AcGeVector2d(double x_, double y_) : x(x_), y(y_) {}
  static const AcGeVector2d kIdentity, kXAxis, kYAxis;

  double length() const { return std::hypot(x, y); }
  // No square root, so it suits comparisons.
  double lengthSqrd() const { return x * x + y * y; }
  // Angle from the X axis, counter-clockwise, in [0, 2pi).
  double angle() const {
    double a = std::atan2(y, x);
    // atan2 returns (-pi, pi]; (0,-1) gives -pi/2, which is shifted to 3pi/2.
    return a < 0 ? a + 2 * M_PI : a;
  }
  // Counter-clockwise angle from this vector to v, in [0, 2pi).
  double angleTo(const AcGeVector2d& v) const {
    // atan2(cross, dot) is the signed angle: from (1,0) to (0,-1) it is -pi/2, reported as 3pi/2.
    double a = std::atan2(crossProduct(v), dotProduct(v));
    return a < 0 ? a + 2 * M_PI : a;
  }
  AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
  AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
  AcGeVector2d operator-() const { return {-x, -y}; }
  AcGeVector2d& operator+=(const AcGeVector2d& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  AcGeVector2d& operator-=(const AcGeVector2d& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  AcGeVector2d& operator*=(double s) {
    x *= s;
    y *= s;
    return *this;
  }
  AcGeVector2d& operator/=(double s) {
    x /= s;
    y /= s;
    return *this;
  }
  double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z part of the 3D cross product; positive when v lies counter-clockwise of this vector.
  double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }
  AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const {
    double l = length();
    // A length at or below equalVector returns the vector unchanged, so a zero vector stays zero
    // instead of being divided by zero.
    return l > tol.equalVector() ? AcGeVector2d(x / l, y / l) : *this;
  }
  AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol) {
    *this = normal(tol);
    return *this;
  }
  // A quarter turn counter-clockwise: (1,0) becomes (0,1).
  AcGeVector2d perpVector() const { return {-y, x}; }
  AcGeVector2d& rotateBy(double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    *this = AcGeVector2d(x * c - y * s, x * s + y * c);
    return *this;
  }
  AcGeVector2d& set(double x_, double y_) {
    x = x_;
    y = y_;
    return *this;
  }
  // An absolute bound, so the result does not depend on the scale of the coordinates.
  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const {
    return std::fabs(length() - 1) <= tol.equalVector();
  }
  bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    // The sine of the angle between the unit vectors, so anti-parallel vectors also pass; a zero
    // vector stays zero when normalised and so passes against any vector.
    return std::fabs(normal().crossProduct(v.normal())) <= tol.equalVector();
  }
  bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    // Uses equalVector on the length of the difference, not equalPoint.
    return (*this - v).length() <= tol.equalVector();
  }
  bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
  double operator[](unsigned i) const { return i == 0 ? x : y; }
  double& operator[](unsigned i) { return i == 0 ? x : y; }
  double x, y;
};

// Lets the scalar stand on the left.
inline AcGeVector2d operator*(double s, const AcGeVector2d& v) {
  return v * s;
}

HOST_API_END
