// The plane of an object system, and display points read into the user system and back, against
// hand-worked values.
#include "HostFixture.h"
#include "r16/UcsUtils.h"
#include <cmath>

namespace {

struct PlaneRow {
  const char* name;
  AcGeVector3d normal, u, v;
};
void PrintTo(const PlaneRow& row, std::ostream* os) {
  *os << row.name;
}
using EcsPlane = ::testing::TestWithParam<PlaneRow>;

TEST_P(EcsPlane, ThroughTheWorldOriginAlongTheObjectAxes) {
  const PlaneRow& row = GetParam();
  AcGePlane plane(AcGePoint3d(7, 7, 7), AcGeVector3d(1, 0, 0));
  const AcGePlane returned = getEcsPlane(row.normal, plane);
  AcGePoint3d origin, returnedOrigin;
  AcGeVector3d u, v, returnedU, returnedV;
  plane.getCoordSystem(origin, u, v);
  returned.getCoordSystem(returnedOrigin, returnedU, returnedV);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(u.isEqualTo(row.u)) << u.x << "," << u.y << "," << u.z;
  EXPECT_TRUE(v.isEqualTo(row.v)) << v.x << "," << v.y << "," << v.z;
  EXPECT_TRUE(returnedOrigin.isEqualTo(origin) && returnedU.isEqualTo(u) && returnedV.isEqualTo(v))
      << "the result is the plane handed back";
  // A point given in the object system lies on the plane.
  EXPECT_TRUE(plane.isOn(ecsToWcsPoint(AcGePoint3d(2, -3, 0), row.normal)));
}

const double r = 1 / std::sqrt(2.0);
// clang-format off
const PlaneRow kPlanes[] = {
    {"world Z", AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)},
    {"world Z, long", AcGeVector3d(0, 0, 5), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)},
    {"down", AcGeVector3d(0, 0, -1), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, 1, 0)},
    {"world X", AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1)},
    {"between X and Y", AcGeVector3d(1, 1, 0), AcGeVector3d(-r, r, 0), AcGeVector3d(0, 0, 1)},
    // A normal of no length has no plane of its own: the world XY plane stands in.
    {"no length", AcGeVector3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Normals, EcsPlane, ::testing::ValuesIn(kPlanes));

// The stand-in shows the plan view of the world: display coordinates are world coordinates, and a
// display point lies at world height 0.
struct DisplayRow {
  const char* name;
  AcGePoint3d origin;
  AcGeVector3d x, y;
  AcGePoint2d display;  // dcsToUcsPoint of it gives ucs
  AcGePoint3d ucs;
  AcGePoint3d ucsIn;  // ucsToDcsPoint of it gives displayOut
  AcGePoint2d displayOut;
};
void PrintTo(const DisplayRow& row, std::ostream* os) {
  *os << row.name;
}
class DisplayAndUser : public HostFixture, public ::testing::WithParamInterface<DisplayRow> {};

TEST_P(DisplayAndUser, PointsTranslatedByTheHost) {
  const DisplayRow& row = GetParam();
  AcGeMatrix3d ucs;
  ucs.setCoordSystem(row.origin, row.x, row.y, row.x.crossProduct(row.y));
  ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
  const AcGePoint3d user = dcsToUcsPoint(row.display);
  EXPECT_TRUE(user.isEqualTo(row.ucs)) << user.x << "," << user.y << "," << user.z;
  const AcGePoint2d shown = ucsToDcsPoint(row.ucsIn);
  EXPECT_TRUE(shown.isEqualTo(row.displayOut)) << shown.x << "," << shown.y;
}

// clang-format off
const DisplayRow kDisplay[] = {
    {"world", AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0),
     AcGePoint2d(3, 4), AcGePoint3d(3, 4, 0), AcGePoint3d(3, 4, 9), AcGePoint2d(3, 4)},
    {"moved and turned", AcGePoint3d(10, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0),
     AcGePoint2d(10, 1), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 0, 7), AcGePoint2d(10, 1)},
    {"raised", AcGePoint3d(0, 0, 5), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0),
     AcGePoint2d(1, 2), AcGePoint3d(1, 2, -5), AcGePoint3d(1, 2, 0), AcGePoint2d(1, 2)},
    // Upright: the user's Z runs along world -Y, so a user height moves the shown point.
    {"upright", AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1),
     AcGePoint2d(1, -3), AcGePoint3d(1, 0, 3), AcGePoint3d(1, 2, 3), AcGePoint2d(1, -3)},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Systems, DisplayAndUser, ::testing::ValuesIn(kDisplay));

}  // namespace
