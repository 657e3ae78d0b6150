// Scale factors along three axes, as block references carry them.
#pragma once
#include "gegbl.h"
HOST_API_BEGIN

class AcGeScale3d {
 public:
  // The identity scale is 1 on every axis.
  AcGeScale3d() : sx(1), sy(1), sz(1) {}
  // explicit keeps a plain double from converting to a scale implicitly.
  explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
  static const AcGeScale3d kIdentity;
  // Component-wise: (2,3,1) times (0.5,1,4) gives (1,3,4).
  AcGeScale3d operator*(const AcGeScale3d& o) const { return {sx * o.sx, sy * o.sy, sz * o.sz}; }
  AcGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
  AcGeScale3d& set(double x, double y, double z) {
    sx = x;
    sy = y;
    sz = z;
    return *this;
  }
  bool isProportional(const AcGeTol& tol = AcGeContext::gTol) const {
    // Only y and z are compared with x, so y and z may differ from each other by up to twice
    // equalPoint.
    return std::fabs(sx - sy) <= tol.equalPoint() && std::fabs(sx - sz) <= tol.equalPoint();
  }
  bool isEqualTo(const AcGeScale3d& o, const AcGeTol& tol = AcGeContext::gTol) const {
    // Component-wise, with an absolute equalPoint bound regardless of magnitude.
    return std::fabs(sx - o.sx) <= tol.equalPoint() && std::fabs(sy - o.sy) <= tol.equalPoint() &&
           std::fabs(sz - o.sz) <= tol.equalPoint();
  }
  bool operator==(const AcGeScale3d& o) const { return isEqualTo(o); }
  bool operator!=(const AcGeScale3d& o) const { return !isEqualTo(o); }
  // Index 0 gives sx, 1 gives sy, and any other index gives sz.
  double operator[](unsigned i) const { return i == 0 ? sx : i == 1 ? sy : sz; }
  double sx, sy, sz;
};

HOST_API_END
