// 2D points and vectors.
#pragma once
#include "gegbl.h"
HOST_API_BEGIN

class AcGeVector2d {
 public:
  AcGeVector2d() : x(0), y(0) {}
  AcGeVector2d(double x_, double y_) : x(x_), y(y_) {}
  double length() const { return std::hypot(x, y); }
  double angle() const { double a = std::atan2(y, x); return a < 0 ? a + 2 * M_PI : a; }
  AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
  AcGeVector2d operator-() const { return {-x, -y}; }
  double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
  double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }
  double x, y;
};

class AcGePoint2d {
 public:
  AcGePoint2d() : x(0), y(0) {}
  AcGePoint2d(double x_, double y_) : x(x_), y(y_) {}
  static const AcGePoint2d kOrigin;
  double distanceTo(const AcGePoint2d& p) const { return std::hypot(p.x - x, p.y - y); }
  AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
  double x, y;
};

HOST_API_END
