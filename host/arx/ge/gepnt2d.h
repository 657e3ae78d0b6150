// 2D points.
#pragma once
#include "gevec2d.h"
HOST_API_BEGIN

class AcGePoint2d {
 public:
  AcGePoint2d() : x(0), y(0) {}
  AcGePoint2d(double x_, double y_) : x(x_), y(y_) {}
  static const AcGePoint2d kOrigin;

  // std::hypot avoids overflow in the intermediate squares.
  double distanceTo(const AcGePoint2d& p) const { return std::hypot(p.x - x, p.y - y); }
  AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  // Point minus point is a vector; point plus or minus a vector is a point.
  AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  AcGePoint2d& operator+=(const AcGeVector2d& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  AcGePoint2d& operator-=(const AcGeVector2d& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  AcGeVector2d asVector() const { return {x, y}; }
  AcGePoint2d& set(double x_, double y_) {
    x = x_;
    y = y_;
    return *this;
  }
  // Scales the offset from about: (3,1) scaled by 2 about (1,1) gives (1,1) + (4,0) = (5,1).
  AcGePoint2d& scaleBy(double s, const AcGePoint2d& about = kOrigin) {
    *this = about + (*this - about) * s;
    return *this;
  }
  // Counter-clockwise by the angle in radians around about.
  AcGePoint2d& rotateBy(double angle, const AcGePoint2d& about = kOrigin) {
    *this = about + (*this - about).rotateBy(angle);
    return *this;
  }
  bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    // Within equalPoint; == and != use the global tolerance.
    return distanceTo(p) <= tol.equalPoint();
  }
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
  // Index 0 gives x and any other index gives y.
  double operator[](unsigned i) const { return i == 0 ? x : y; }
  double& operator[](unsigned i) { return i == 0 ? x : y; }
  double x, y;
};

HOST_API_END
