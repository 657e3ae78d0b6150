// Matrix arithmetic, the standard transformations and point and vector transformation.
#include "gemat3d.h"
#include "geplane.h"
#include <algorithm>
#include <utility>

// Built by the default constructor, which sets the identity.
const AcGeMatrix3d AcGeMatrix3d::kIdentity;

// Starting from the identity lets each static factory apply a single setTo call to a fresh matrix.
AcGeMatrix3d::AcGeMatrix3d() {
  setToIdentity();
}

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

// out[r][c] is the sum over k of this[r][k] * m[k][c]; with column-vector points, (A * B) * p
// applies B first.
AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
  AcGeMatrix3d out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += entry[r][k] * m.entry[k][c];
      out.entry[r][c] = s;
    }
  return out;
}

double AcGeMatrix3d::det() const {
  // Gaussian elimination on a copy, with partial pivoting.
  double a[4][4];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) a[r][c] = entry[r][c];
  double d = 1;
  // For each column, the row with the largest magnitude is swapped up, which flips the sign of d,
  // and is then used to clear the entries below it.
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // Only an exact zero pivot stops early, since it means the whole column from the diagonal down
    // is zero; tiny pivots carry on.
    if (a[pivot][c] == 0) return 0;
    if (pivot != c) {
      std::swap(a[pivot], a[c]);
      d = -d;
    }
    // The matrix ends upper triangular, so d is the signed product of the pivots: setToScaling(2)
    // gives 2*2*2*1 = 8.
    d *= a[c][c];
    for (int r = c + 1; r < 4; ++r) {
      double f = a[r][c] / a[c][c];
      for (int k = c; k < 4; ++k) a[r][k] -= f * a[c][k];
    }
  }
  return d;
}

// Compares |det| with equalVector, 1e-12 by default; det grows with the cube of a uniform scale,
// so scaling by 1e-5 (det 1e-15) counts as singular.
bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
  return std::fabs(det()) <= tol.equalVector();
}

// result is written only when every pivot passes; on false it is left as it was.
bool AcGeMatrix3d::inverse(AcGeMatrix3d& result, double tol) const {
  // Gauss-Jordan elimination of [this | I].
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = entry[r][c];
      a[r][c + 4] = r == c ? 1 : 0;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // Any pivot at or below tol ends the inversion with false.
    if (std::fabs(a[pivot][c]) <= tol) return false;
    if (pivot != c) std::swap(a[pivot], a[c]);
    double p = a[c][c];
    // Dividing makes the pivot 1, then the column is cleared in every other row, above and below,
    // so the left half ends as the identity and the right half holds the inverse.
    for (int k = 0; k < 8; ++k) a[c][k] /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      double f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) result.entry[r][c] = a[r][c + 4];
  return true;
}

// The 1e-300 threshold means only pivots that are effectively zero count as singular here.
AcGeMatrix3d AcGeMatrix3d::inverse() const {
  AcGeMatrix3d out;
  // A singular matrix has no inverse; the identity is the harmless answer.
  if (!inverse(out, 1e-300)) out.setToIdentity();
  return out;
}

// A singular matrix therefore becomes the identity.
AcGeMatrix3d& AcGeMatrix3d::invert() {
  *this = inverse();
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const {
  AcGeMatrix3d out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.entry[r][c] = entry[c][r];
  return out;
}
AcGeMatrix3d& AcGeMatrix3d::transposeIt() {
  *this = transpose();
  return *this;
}

// Entry-wise check against equalVector * 1e3, which is 1e-9 by default, with translation entries
// held to the same bound as the 3x3 part.
bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector() * 1e3) return false;
  return true;
}

namespace {
// The image of axis c under the upper 3x3 part; c = 3 would read the translation.
AcGeVector3d column(const AcGeMatrix3d& m, int c) {
  return {m.entry[0][c], m.entry[1][c], m.entry[2][c]};
}
}  // namespace

// Each axis image must be non-zero and perpendicular to the other two, but their lengths may
// differ.
bool AcGeMatrix3d::isScaledOrtho(const AcGeTol& tol) const {
  AcGeVector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
  if (x.isZeroLength(tol) || y.isZeroLength(tol) || z.isZeroLength(tol)) return false;
  return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
  if (!isScaledOrtho(tol)) return false;
  double lx = column(*this, 0).length(), ly = column(*this, 1).length(), lz = column(*this, 2).length();
  // Relative bound: 1e-9 times the x length, but never below 1e-9, so lengths 1000 and
  // 1000.0000005 pass (eps 1e-6).
  double eps = 1e-9 * std::max(lx, 1.0);
  return std::fabs(lx - ly) <= eps && std::fabs(lx - lz) <= eps;
}

// Lengths are never negative, so a mirror with scale -1 reports 1, and scales 2, 1 and 3 report 3.
double AcGeMatrix3d::scale() const {
  return std::max({column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

// Only rows 0 to 2 of column 3 change; the 3x3 part and the bottom row stay as they were.
AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& v) {
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

// The axes become columns 0 to 2 as given, with no normalising or perpendicularity check, so local
// (1,0,0) maps to o + x.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& o, const AcGeVector3d& x, const AcGeVector3d& y,
                                           const AcGeVector3d& z) {
  setToIdentity();
  const AcGeVector3d* axes[3] = {&x, &y, &z};
  for (int c = 0; c < 3; ++c) {
    entry[0][c] = axes[c]->x;
    entry[1][c] = axes[c]->y;
    entry[2][c] = axes[c]->z;
  }
  return setTranslation(o.asVector());
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& o, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const {
  x = column(*this, 0);
  y = column(*this, 1);
  z = column(*this, 2);
  AcGeVector3d t = translation();
  o.set(t.x, t.y, t.z);
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
  setToIdentity();
  return setTranslation(v);
}

// The angle is in radians, and the rotation is right-handed about the axis.
AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  setToIdentity();
  AcGeVector3d u = axis.normal();
  double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  // Rodrigues' rotation about the unit axis.
  double r[3][3] = {{t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y},
                    {t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x},
                    {t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) entry[i][j] = r[i][j];
  // Rotating about the center: p' = R (p - c) + c.
  AcGeVector3d cv = center.asVector();
  // The matrix-times-vector product ignores translation, so rc is R c; the translation c - R c
  // keeps the center fixed, e.g. 90 degrees about Z around (1,0,0) gives translation (1,-1,0).
  AcGeVector3d rc = *this * cv;
  return setTranslation(cv - rc);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double s, const AcGePoint3d& center) {
  setToIdentity();
  for (int i = 0; i < 3; ++i) entry[i][i] = s;
  // The translation c(1 - s) keeps the center fixed: s = 2 about (1,1,1) gives (-1,-1,-1), and
  // 2*(1,1,1) + (-1,-1,-1) = (1,1,1).
  return setTranslation(center.asVector() * (1 - s));
}

// A reflection through the point, not through a plane.
AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& p) {
  return setToScaling(-1, p);
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fo, const AcGeVector3d& fx,
                                               const AcGeVector3d& fy, const AcGeVector3d& fz,
                                               const AcGePoint3d& to, const AcGeVector3d& tx,
                                               const AcGeVector3d& ty, const AcGeVector3d& tz) {
  // from.inverse() takes world coordinates to the source frame's local coordinates, and into then
  // places those local coordinates in the target frame.
  AcGeMatrix3d from, into;
  from.setCoordSystem(fo, fx, fy, fz);
  into.setCoordSystem(to, tx, ty, tz);
  *this = into * from.inverse();
  return *this;
}

AcGeVector3d acgeArbitraryXAxis(const AcGeVector3d& normal) {
  AcGeVector3d n = normal.normal();
  // The host's rule: near the world Z axis use world Y, else world Z, crossed with the normal.
  const double limit = 1.0 / 64.0;
  // With n = (0,0,1), Y x n = (1,0,0); with n = (1,0,0), Z x n = (0,1,0).
  AcGeVector3d ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? AcGeVector3d::kYAxis.crossProduct(n)
                                                                       : AcGeVector3d::kZAxis.crossProduct(n);
  return ax.normal();
}

// X is perpendicular to the unit Z and normalised, so Y = Z x X completes a right-handed
// orthonormal frame at the world origin.
AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
  AcGeVector3d z = normal.normal();
  AcGeVector3d x = acgeArbitraryXAxis(z);
  return setCoordSystem(AcGePoint3d::kOrigin, x, z.crossProduct(x), z);
}
// Uses the general inverse rather than a transpose.
AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
  setToPlaneToWorld(normal);
  return invert();
}
// The plane's axes are normalised but not made perpendicular, and the third column is the plane's
// unit normal.
AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGePlane& plane) {
  AcGePoint3d o;
  AcGeVector3d u, v;
  plane.getCoordSystem(o, u, v);
  return setCoordSystem(o, u.normal(), v.normal(), plane.normal());
}
AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGePlane& plane) {
  setToPlaneToWorld(plane);
  return invert();
}

// Each factory applies its setTo call to a fresh identity, so the result never depends on an
// existing matrix.
AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) {
  return AcGeMatrix3d().setToTranslation(v);
}
AcGeMatrix3d AcGeMatrix3d::rotation(double a, const AcGeVector3d& axis, const AcGePoint3d& c) {
  return AcGeMatrix3d().setToRotation(a, axis, c);
}
AcGeMatrix3d AcGeMatrix3d::scaling(double s, const AcGePoint3d& c) {
  return AcGeMatrix3d().setToScaling(s, c);
}
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& p) {
  return AcGeMatrix3d().setToMirroring(p);
}
AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fo, const AcGeVector3d& fx,
                                         const AcGeVector3d& fy, const AcGeVector3d& fz,
                                         const AcGePoint3d& to, const AcGeVector3d& tx,
                                         const AcGeVector3d& ty, const AcGeVector3d& tz) {
  return AcGeMatrix3d().setToAlignCoordSys(fo, fx, fy, fz, to, tx, ty, tz);
}
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& n) {
  return AcGeMatrix3d().setToWorldToPlane(n);
}
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& p) {
  return AcGeMatrix3d().setToWorldToPlane(p);
}
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& n) {
  return AcGeMatrix3d().setToPlaneToWorld(n);
}
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& p) {
  return AcGeMatrix3d().setToPlaneToWorld(p);
}

// The full 4x4 product, translation included; the division by w is skipped when w is 1 (any affine
// matrix) or 0.
AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  double v[3];
  for (int r = 0; r < 3; ++r)
    v[r] = m.entry[r][0] * p.x + m.entry[r][1] * p.y + m.entry[r][2] * p.z + m.entry[r][3];
  double w = m.entry[3][0] * p.x + m.entry[3][1] * p.y + m.entry[3][2] * p.z + m.entry[3][3];
  if (w != 0 && w != 1)
    for (double& c : v) c /= w;
  return {v[0], v[1], v[2]};
}

// Only the upper 3x3 part is applied, so translation never moves a vector.
AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  return {m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
          m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
          m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z};
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) {
  *this = m * *this;
  return *this;
}
AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) {
  *this = m * *this;
  return *this;
}
// Rotation about an axis through the world origin.
AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
  return transformBy(AcGeMatrix3d::rotation(angle, axis));
}
// A unit vector perpendicular to this one, chosen by the arbitrary-axis rule.
AcGeVector3d AcGeVector3d::perpVector() const {
  return acgeArbitraryXAxis(*this);
}
