// 4x4 matrices of 3D affine transformations: points are column vectors, the translation is the
// last column, and A * B applies B first.
#pragma once
#include "gepnt3d.h"
HOST_API_BEGIN

class AcGePlane;

// A plain value type whose only state is the public entry array, so copying a matrix copies the
// whole transform.
class AcGeMatrix3d {
 public:
  AcGeMatrix3d();
  static const AcGeMatrix3d kIdentity;

  AcGeMatrix3d& setToIdentity();
  AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
  // M *= T gives M * T, so T acts on points before M does.
  AcGeMatrix3d& operator*=(const AcGeMatrix3d& m) { return postMultBy(m); }
  // The left matrix acts after the current transform.
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left) {
    *this = left * *this;
    return *this;
  }
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right) {
    *this = *this * right;
    return *this;
  }
  AcGeMatrix3d& setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) {
    *this = a * b;
    return *this;
  }

  // In place; a singular matrix becomes the identity.
  AcGeMatrix3d& invert();
  AcGeMatrix3d inverse() const;
  // Returns false and leaves result untouched when a pivot is at or below tol.
  bool inverse(AcGeMatrix3d& result, double tol) const;
  // Singular when |det| is at most equalVector.
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  double det() const;
  AcGeMatrix3d& transposeIt();
  AcGeMatrix3d transpose() const;

  bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
  // Both operators use the global tolerance, so equality is approximate.
  bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }
  // Orthogonal axes all scaled alike (no shear, no uneven scale).
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // The axis images are non-zero and mutually perpendicular, and their lengths may differ.
  bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // The largest scale along the three axes.
  double scale() const;

  AcGeMatrix3d& setTranslation(const AcGeVector3d& v);
  // Rows 0 to 2 of column 3.
  AcGeVector3d translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
  // The axes are stored as columns exactly as given, and the origin becomes the translation.
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                               const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                      AcGeVector3d& zAxis) const;

  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
  // The angle is in radians, the rotation is right-handed about the axis, and center stays fixed.
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                              const AcGePoint3d& center = AcGePoint3d::kOrigin);
  // center stays fixed; every other point moves by the factor away from it.
  AcGeMatrix3d& setToScaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  // A point reflection through mirrorPoint, meaning scaling by -1.
  AcGeMatrix3d& setToMirroring(const AcGePoint3d& mirrorPoint);
  // The source origin maps to the target origin, and each source axis maps to the matching target
  // axis.
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                   const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                   const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                   const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  // World to the plane's coordinates, the plane's axes chosen by the arbitrary-axis rule.
  AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
  AcGeMatrix3d& setToWorldToPlane(const AcGePlane& plane);
  AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
  // Uses the plane's own origin and axes rather than the arbitrary-axis rule.
  AcGeMatrix3d& setToPlaneToWorld(const AcGePlane& plane);

  static AcGeMatrix3d translation(const AcGeVector3d& v);
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d mirroring(const AcGePoint3d& mirrorPoint);
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                    const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                    const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
  static AcGeMatrix3d worldToPlane(const AcGePlane& plane);
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
  static AcGeMatrix3d planeToWorld(const AcGePlane& plane);

  // Both indexes must be 0 to 3, since they go straight into entry.
  double operator()(unsigned row, unsigned col) const { return entry[row][col]; }
  double& operator()(unsigned row, unsigned col) { return entry[row][col]; }

  // Row-major: entry[r][3] for r < 3 is the translation, and the bottom row is 0,0,0,1 for affine
  // transforms.
  double entry[4][4];
};

// Points get the translation, vectors do not.
AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p);
AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v);

// The X axis that the arbitrary-axis rule gives a plane of this normal (the host's object
// coordinate system); the Y axis is normal x X.
AcGeVector3d acgeArbitraryXAxis(const AcGeVector3d& normal);

HOST_API_END
