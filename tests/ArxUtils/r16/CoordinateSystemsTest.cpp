// The object system of a normal and the user system of a drawing, against hand-worked values;
// point system variables.
#include "HostFixture.h"
#include "r16/UcsUtils.h"
#include "r16/SysVarUtils.h"
#include <cmath>

namespace {

// One normal with the expected X, Y and Z axes of its object system.
struct EcsRow {
  const char* name;
  AcGeVector3d normal, x, y, z;  // z: the normal's direction, worked out by hand
};
void PrintTo(const EcsRow& row, std::ostream* os) {
  *os << row.name;
}
using EcsMatrix = ::testing::TestWithParam<EcsRow>;

TEST_P(EcsMatrix, AxesByTheArbitraryAxisRule) {
  const EcsRow& row = GetParam();
  AcGeMatrix3d m;
  // The matrix is turned back into origin and axes so each axis can be compared on its own.
  getEcsMatrix(row.normal, m);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m.getCoordSystem(origin, x, y, z);
  // The object system turns about the world origin and never moves it.
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(x.isEqualTo(row.x)) << x.x << "," << x.y << "," << x.z;
  EXPECT_TRUE(y.isEqualTo(row.y)) << y.x << "," << y.y << "," << y.z;
  EXPECT_TRUE(z.isEqualTo(row.z)) << z.x << "," << z.y << "," << z.z;
  AcGeVector3d xAxis;
  getEcsXAxis(row.normal, xAxis);
  // getEcsXAxis must agree with the X axis inside the matrix.
  EXPECT_TRUE(xAxis.isEqualTo(row.x));
}

// The normal (0.02,0,2) has length 2·√1.0001, so its unit is (a,0,c); world Y × (a,0,c) = (c,0,−a)
// gives X, and (a,0,c) × X = (0,a²+c²,0) = (0,1,0) gives Y. s = 1/√2 is the unit diagonal's
// component.
const double c = 1 / std::sqrt(1.0001), a = 0.01 / std::sqrt(1.0001), s = 1 / std::sqrt(2.0);
// clang-format off
const EcsRow kEcs[] = {
    {"world Z", AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1)},
    {"world X", AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0)},
    {"world Y", AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 1, 0)},
    {"down", AcGeVector3d(0, 0, -1), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, -1)},
    // Near Z (x below 1/64): the X axis comes from world Y; the normal is made unit first.
    {"near Z, long", AcGeVector3d(0.02, 0, 2), AcGeVector3d(c, 0, -a), AcGeVector3d(0, 1, 0), AcGeVector3d(a, 0, c)},
    // Lengths whose square overflows or underflows a double: each still has its own system.
    {"huge X", AcGeVector3d(1e200, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0)},
    {"tiny X", AcGeVector3d(1e-200, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0)},
    {"huge Z", AcGeVector3d(0, 0, 1e200), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1)},
    {"tiny down", AcGeVector3d(0, 0, -1e-200), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, -1)},
    {"huge diagonal", AcGeVector3d(1e200, 1e200, 0), AcGeVector3d(-s, s, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(s, s, 0)},
    {"tiny slanted", AcGeVector3d(3e-200, 0, 4e-200), AcGeVector3d(0, 1, 0), AcGeVector3d(-0.8, 0, 0.6), AcGeVector3d(0.6, 0, 0.8)},
    {"huge beside tiny", AcGeVector3d(1e200, 1e-200, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0)},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Normals, EcsMatrix, ::testing::ValuesIn(kEcs));

TEST(EcsPoints, PointAndVectorToWorld) {
  // Normal X gives axes X=(0,1,0), Y=(0,0,1), Z=(1,0,0), so (1,2,3) goes to
  // 1·(0,1,0)+2·(0,0,1)+3·(1,0,0) = (3,1,2); normal Y has X axis (−1,0,0), which is where (1,0,0)
  // goes.
  EXPECT_TRUE(ecsToWcsPoint(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 0, 0)).isEqualTo(AcGePoint3d(3, 1, 2)));
  EXPECT_TRUE(ecsToWcsVector(AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)).isEqualTo(AcGeVector3d(-1, 0, 0)));
  AcGePlane plane;
  AcGeVector3d x;
  getEcsPlaneAndXAxis(AcGeVector3d(1, 0, 0), plane, x);
  EXPECT_TRUE(plane.normal().isEqualTo(AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d(0, 1, 0)));
  // A normal of no length has no plane of its own: the world system stands in.
  AcGeMatrix3d m;
  // Expected to yield the identity matrix.
  getEcsMatrix(AcGeVector3d(0, 0, 0), m);
  EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d()));
}

class UserSystem : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Origin (10,0,0), turned a quarter to the left.
    AcGeMatrix3d ucs;
    // Origin (10,0,0), X along world Y and Y along world −X.
    ucs.setCoordSystem(AcGePoint3d(10, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0),
                       AcGeVector3d(0, 0, 1));
    ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
  }
};

TEST_F(UserSystem, AxesPlaneAndTranslations) {
  EXPECT_TRUE(getUcsXAxis(db).isEqualTo(AcGeVector3d(0, 1, 0)));
  EXPECT_TRUE(getUcsYAxis(db).isEqualTo(AcGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(getUcsZAxis(db).isEqualTo(AcGeVector3d(0, 0, 1)));
  // The user plane passes through z = 0 with normal world Z, so (10,5,3) lies 3 above it.
  EXPECT_NEAR(getUcsPlane(db).signedDistanceTo(AcGePoint3d(10, 5, 3)), 3, 1e-9);
  // (10,1,0) minus the origin is (0,1,0), which is 1 along the user X axis and 0 along its Y axis,
  // giving (1,0,0).
  EXPECT_TRUE(wcsToUcsPoint(AcGePoint3d(10, 1, 0)).isEqualTo(AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(ucsToWcsPoint(AcGePoint3d(1, 0, 0)).isEqualTo(AcGePoint3d(10, 1, 0)));
  EXPECT_TRUE(wcsToUcsVector(AcGeVector3d(0, 1, 0)).isEqualTo(AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(ucsToWcsVector(AcGeVector3d(1, 0, 0)).isEqualTo(AcGeVector3d(0, 1, 0)));
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(1, 2, 3));
  ucsToWcsPoints(points);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(10, 0, 0)));
  // (1,2,3) goes to (10,0,0) + 1·(0,1,0) + 2·(−1,0,0) + 3·(0,0,1) = (8,1,3).
  EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(8, 1, 3)));
  wcsToUcsPoints(points);
  EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(1, 2, 3)));
}

TEST_F(UserSystem, InverseAndAlignMatrices) {
  AcGeMatrix3d inverse;
  getInverseUcsMatrix(inverse, db);
  AcGePoint3d p(10, 1, 0);
  EXPECT_TRUE(p.transformBy(inverse).isEqualTo(AcGePoint3d(1, 0, 0)));
  // The UCS with its origin moved up by 5, laid onto the world: that origin goes to the world's.
  AcGeMatrix3d align;
  // The user origin raised by 5 is (10,0,5); the align matrix sends it to the world origin, and
  // (10,2,5), two along user X from there, to (2,0,0).
  EXPECT_TRUE(getUcsAlignMatrix(align, AcGeVector3d(0, 0, 5), db));
  AcGePoint3d moved(10, 0, 5);
  EXPECT_TRUE(moved.transformBy(align).isEqualTo(AcGePoint3d(0, 0, 0)));
  AcGePoint3d alongX(10, 2, 5);
  EXPECT_TRUE(alongX.transformBy(align).isEqualTo(AcGePoint3d(2, 0, 0)));
}

TEST_F(UserSystem, WithoutADrawingTheWorldStandsIn) {
  AcGeMatrix3d m;
  // With no drawing the call returns false and still leaves the identity in m.
  EXPECT_FALSE(getUcsMatrix(m, nullptr));
  EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d()));
  EXPECT_FALSE(getUcsAlignMatrix(m, AcGeVector3d(1, 2, 3), nullptr));
  EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d()));
  EXPECT_TRUE(getUcsXAxis(nullptr).isEqualTo(AcGeVector3d::kXAxis));
}

TEST_F(UserSystem, EntityToAndFromTheUserSystem) {
  AcDbObjectId id = addToModelSpace(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)));
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
  // The line's start (1,0,0), read as user coordinates, maps to world (10,1,0), and the reverse
  // call brings it back.
  EXPECT_EQ(transformEntityUcsToWcs(line, db), Acad::eOk);
  EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(10, 1, 0)));
  EXPECT_EQ(transformEntityWcsToUcs(line, db), Acad::eOk);
  EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(1, 0, 0)));
  line->close();
  // A null entity is refused with eInvalidInput.
  EXPECT_EQ(transformEntityUcsToWcs(nullptr, db), Acad::eInvalidInput);
}

TEST(Numbers, AnglesToleranceAndSwaps) {
  EXPECT_DOUBLE_EQ(radiansToDegrees(M_PI), 180.0);
  EXPECT_DOUBLE_EQ(degreesToRadians(90), M_PI / 2);
  // A difference of 1e-5 counts as greater, 5e-7 does not, so the tolerance lies between the two.
  EXPECT_TRUE(isGreaterWithTolerance(1.00001, 1.0));
  EXPECT_FALSE(isGreaterWithTolerance(1.0000005, 1.0));
  double d1 = 1, d2 = 2;
  // Each swap returns the new first value: d1 ends as 2 and d2 as 1.
  EXPECT_EQ(swapDoubles(d1, d2), 2.0);
  EXPECT_EQ(d2, 1.0);
  int i1 = 3, i2 = 4;
  EXPECT_EQ(swapInts(i1, i2), 4);
  AcGePoint3d p1(1, 1, 1), p2(2, 2, 2), copy;
  // After the swap p2 holds (1,1,1), which copyPoint then copies into copy.
  EXPECT_TRUE(swapPoints(p1, p2).isEqualTo(AcGePoint3d(2, 2, 2)));
  copyPoint(copy, p2);
  EXPECT_TRUE(copy.isEqualTo(AcGePoint3d(1, 1, 1)));
}

using PointVariables = HostFixture;

TEST_F(PointVariables, RealsAndPointsRead) {
  double real = 0;
  EXPECT_EQ(getRealSysVar(_T("TEXTSIZE"), real), Acad::eOk);
  // 2.5 is the text size this fixture's fresh drawing is expected to have.
  EXPECT_DOUBLE_EQ(real, 2.5);
  // A variable of another type and an unknown name both give eInvalidInput.
  EXPECT_EQ(getRealSysVar(_T("LOCALE"), real), Acad::eInvalidInput) << "a text is no real";
  EXPECT_EQ(getRealSysVar(_T("NOSUCHVAR"), real), Acad::eInvalidInput);
  AcGePoint2d corner;
  EXPECT_EQ(getPoint2dSysVar(_T("LIMMAX"), corner), Acad::eOk);
  EXPECT_TRUE(corner.isEqualTo(AcGePoint2d(12, 9)));
  resbuf base{};
  base.restype = RT3DPOINT;
  base.resval.rpoint[0] = 1;
  base.resval.rpoint[1] = 2;
  base.resval.rpoint[2] = 3;
  // INSBASE is set to (1,2,3) through the host so the point read has a known value.
  ASSERT_EQ(acedSetVar(_T("INSBASE"), &base), RTNORM);
  AcGePoint3d point;
  EXPECT_EQ(getPoint3dSysVar(_T("INSBASE"), point), Acad::eOk);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(1, 2, 3)));
  // Only z is reset, so INSBASE is left at (1,2,0).
  base.resval.rpoint[2] = 0;
  ASSERT_EQ(acedSetVar(_T("INSBASE"), &base), RTNORM);
  // Reading a real variable as a point is refused.
  EXPECT_EQ(getPoint3dSysVar(_T("TEXTSIZE"), point), Acad::eInvalidInput);
}

}  // namespace
