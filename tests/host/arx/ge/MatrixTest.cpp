// Transformation matrices: the standard transformations move points as the host's do, the
// inverse undoes them, and coordinate systems round-trip.
#include <gtest/gtest.h>
#include "gemat3d.h"
#include "geplane.h"
#include <ostream>

namespace {
// One row of the parameterised table: a matrix, a point, and the point that matrix must carry it
// to; the name also labels the generated test.
struct MoveRow {
  const char* name;
  AcGeMatrix3d matrix;
  AcGePoint3d from, to;
};
// gtest finds this overload by argument-dependent lookup, so a failing row is printed by its name
// instead of as raw bytes.
void PrintTo(const MoveRow& r, std::ostream* os) {
  *os << r.name;
}

class MatrixMoves : public ::testing::TestWithParam<MoveRow> {};

// Compares each coordinate with an absolute tolerance of 1e-12, since quarter turns leave sine and
// cosine a few ulps away from exact 0 and 1.
void expectNear(const AcGePoint3d& a, const AcGePoint3d& b) {
  EXPECT_NEAR(a.x, b.x, 1e-12);
  EXPECT_NEAR(a.y, b.y, 1e-12);
  EXPECT_NEAR(a.z, b.z, 1e-12);
}

// Each row is checked three ways: operator* on the start point, the inverse carrying the target
// back, and transformBy, whose return value is compared.
TEST_P(MatrixMoves, MovePointAndInverseMovesItBack) {
  const MoveRow& r = GetParam();
  expectNear(r.matrix * r.from, r.to);
  expectNear(r.matrix.inverse() * r.to, r.from);
  AcGePoint3d p = r.from;
  // transformBy changes its point in place, so it is applied to the copy p; r is const and its
  // point cannot be moved.
  expectNear(p.transformBy(r.matrix), r.to);
}

const AcGeVector3d kZ = AcGeVector3d::kZAxis;
// clang-format off
const MoveRow kMoves[] = {
  {"identity",               AcGeMatrix3d(),                                                    {1, 2, 3}, {1, 2, 3}},
  {"translation",            AcGeMatrix3d::translation({5, -1, 2}),                             {1, 2, 3}, {6, 1, 5}},
  {"quarterTurnAboutZ",      AcGeMatrix3d::rotation(M_PI / 2, kZ),                              {1, 0, 0}, {0, 1, 0}},
  {"quarterTurnAboutCenter", AcGeMatrix3d::rotation(M_PI / 2, kZ, {1, 1, 0}),                   {2, 1, 0}, {1, 2, 0}},
  {"halfTurnAboutX",         AcGeMatrix3d::rotation(M_PI, AcGeVector3d::kXAxis),                {0, 1, 1}, {0, -1, -1}},
  {"scalingAboutCenter",     AcGeMatrix3d::scaling(2, {1, 1, 1}),                               {2, 3, 1}, {3, 5, 1}},
  {"mirrorThroughPoint",     AcGeMatrix3d::mirroring({1, 0, 0}),                                {2, 1, 0}, {0, -1, 0}},
  {"rotateThenTranslate",    AcGeMatrix3d::translation({10, 0, 0}) * AcGeMatrix3d::rotation(M_PI / 2, kZ), {1, 0, 0}, {10, 1, 0}},
  {"coordinateSystem",       AcGeMatrix3d().setCoordSystem({5, 5, 0}, {0, 1, 0}, {-1, 0, 0}, kZ), {1, 2, 0}, {3, 6, 0}},
  {"alignSystems",           AcGeMatrix3d::alignCoordSys({1, 0, 0}, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, kZ,
                                                         {0, 0, 0}, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, kZ),
                                                                                                 {2, 0, 0}, {0, 1, 0}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Standard, MatrixMoves, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveRow>& i) {
                           // The returned name becomes the test's suffix, so every row needs a
                           // distinct name made only of letters, digits and underscores.
                           return std::string(i.param.name);
                         });

TEST(Matrix, VectorsIgnoreTranslation) {
  // The rotation turns (1,0,0) into (0,1,0); the translation by (5,5,5) would move a point but
  // must leave a vector unchanged.
  AcGeMatrix3d m =
      AcGeMatrix3d::translation({5, 5, 5}) * AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis);
  AcGeVector3d v = m * AcGeVector3d(1, 0, 0);
  EXPECT_NEAR(v.x, 0, 1e-12);
  EXPECT_NEAR(v.y, 1, 1e-12);
  EXPECT_NEAR(v.z, 0, 1e-12);
}

TEST(Matrix, ScaleDeterminantAndOrthogonality) {
  // Rotation has determinant 1, so the product's determinant is 3 cubed, 27, and scale() reports
  // 3.
  AcGeMatrix3d uniform = AcGeMatrix3d::scaling(3) * AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis);
  EXPECT_TRUE(uniform.isUniScaledOrtho());
  EXPECT_NEAR(uniform.scale(), 3, 1e-12);
  EXPECT_NEAR(uniform.det(), 27, 1e-9);
  // A default matrix is the identity; doubling only entry[0][0] stretches x alone, so the axes
  // stay perpendicular but their lengths differ.
  AcGeMatrix3d uneven;
  uneven.entry[0][0] = 2;
  EXPECT_FALSE(uneven.isUniScaledOrtho());
  EXPECT_TRUE(uneven.isScaledOrtho());
  // Mirroring through a point negates all three axes, which gives determinant -1.
  EXPECT_LT(AcGeMatrix3d::mirroring(AcGePoint3d::kOrigin).det(), 0);
}

TEST(Matrix, SingularHasNoInverse) {
  AcGeMatrix3d flat;
  // A zero in entry[2][2] flattens every z to 0, so the matrix cannot be inverted and the
  // tolerance overload of inverse returns false.
  flat.entry[2][2] = 0;
  AcGeMatrix3d inv;
  EXPECT_TRUE(flat.isSingular());
  EXPECT_FALSE(flat.inverse(inv, 1e-12));
}

TEST(Matrix, CoordinateSystemRoundTrip) {
  AcGeMatrix3d m;
  // The axes (0,0,1), (1,0,0), (0,1,0) form a right-handed set, since x cross y gives z, so
  // getCoordSystem must return each one unchanged.
  m.setCoordSystem({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  m.getCoordSystem(o, x, y, z);
  EXPECT_TRUE(o.isEqualTo({1, 2, 3}));
  EXPECT_TRUE(x.isEqualTo({0, 0, 1}));
  EXPECT_TRUE(y.isEqualTo({1, 0, 0}));
  EXPECT_TRUE(z.isEqualTo({0, 1, 0}));
}

// The host's arbitrary-axis rule: world Y crossed with a normal near Z, else world Z.
TEST(Matrix, PlaneToWorldFollowsTheArbitraryAxisRule) {
  // A normal of +Z gives Y cross Z = X and -Z gives -X; the X axis is not near Z, so Z cross X = Y
  // is used.
  AcGeVector3d x = acgeArbitraryXAxis(AcGeVector3d::kZAxis);
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis));
  x = acgeArbitraryXAxis(-AcGeVector3d::kZAxis);
  EXPECT_TRUE(x.isEqualTo(-AcGeVector3d::kXAxis));
  x = acgeArbitraryXAxis(AcGeVector3d::kXAxis);
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kYAxis));
  // planeToWorld carries local Z onto the unit normal, here (1,1,1) divided by the square root of
  // 3.
  AcGeMatrix3d m = AcGeMatrix3d::planeToWorld(AcGeVector3d(1, 1, 1));
  EXPECT_TRUE((m * AcGeVector3d::kZAxis).isEqualTo(AcGeVector3d(1, 1, 1).normal()));
  AcGePlane plane(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis);
  // The plane passes through z = 5 with normal +Z, so a point at z = 7 lies 2 above it.
  EXPECT_NEAR(plane.signedDistanceTo({3, 4, 7}), 2, 1e-12);
  // For a Z normal the arbitrary X axis is world X, so worldToPlane only drops the plane's height
  // and keeps x and y.
  EXPECT_TRUE((AcGeMatrix3d::worldToPlane(plane) * AcGePoint3d(3, 4, 5)).isEqualTo({3, 4, 0}));
}

TEST(Vectors, AnglesAndRotation) {
  // The 2d angleTo counts counterclockwise, so from (1,0) to (0,-1) it gives 3π/2, not π/2.
  EXPECT_NEAR(AcGeVector2d(1, 0).angleTo(AcGeVector2d(0, -1)), 1.5 * M_PI, 1e-12);
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(AcGeVector3d::kYAxis), M_PI / 2, 1e-12);
  // Without a reference the 3d angle is unsigned (π/2); with Z as reference it is measured
  // counterclockwise about Z and gives 3π/2.
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(-AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), 1.5 * M_PI, 1e-12);
  AcGeVector3d v = AcGeVector3d::kXAxis;
  EXPECT_TRUE(v.rotateBy(M_PI / 2, AcGeVector3d::kZAxis).isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(AcGeVector3d(0, 0, 2).perpVector().isPerpendicularTo(AcGeVector3d::kZAxis));
}
}  // namespace
