// Typed coordinates: acedGetPoint, picks, selection windows and the table command all take
// "x,y" or "x,y,z" and refuse anything else, stray commas and a fourth number included.
#include "HostDrawingFixture.h"
#include "acedads.h"
#include "aced.h"
#include "dbline.h"

namespace {
struct PointRow {
  const char* typed;
  int rc;  // what acedGetPoint returns
  double x, y, z;
};
void PrintTo(const PointRow& r, std::ostream* os) {
  *os << '"' << r.typed << '"';
}

class TypedPoint : public HostDrawingTest, public ::testing::WithParamInterface<PointRow> {};

TEST_P(TypedPoint, GetPointTakesTwoOrThreeNumbers) {
  const PointRow& r = GetParam();
  answer({r.typed});
  ads_point p = {-1, -1, -1};
  ASSERT_EQ(acedGetPoint(nullptr, _T("Point: "), p), r.rc);
  if (r.rc != RTNORM) return;
  EXPECT_DOUBLE_EQ(p[0], r.x);
  EXPECT_DOUBLE_EQ(p[1], r.y);
  EXPECT_DOUBLE_EQ(p[2], r.z);
}

const PointRow kPoints[] = {
    {"1,2", RTNORM, 1, 2, 0},    {" 1.5 , -2 , 3 ", RTNORM, 1.5, -2, 3},
    {"1e1,2", RTNORM, 10, 2, 0}, {"", RTNONE, 0, 0, 0},
    {"1", RTERROR, 0, 0, 0},     {"1,2,3,4", RTERROR, 0, 0, 0},
    {"1,,2", RTERROR, 0, 0, 0},  {",1,2", RTERROR, 0, 0, 0},
    {"1,2,", RTERROR, 0, 0, 0},  {"1,x", RTERROR, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Answers, TypedPoint, ::testing::ValuesIn(kPoints));

using PointPicks = HostDrawingTest;

// A malformed point picks nothing, rather than the entity near a point read leniently from it.
TEST_F(PointPicks, PicksAndWindowsRefuseStrayCommas) {
  add(new AcDbLine({0, 0, 0}, {10, 0, 0}));
  answer({"5,,0", "5,0,0,7", "W ,-1,-1 11,1", ""});
  ads_name e, ss;
  ads_point p;
  EXPECT_EQ(acedEntSel(nullptr, e, p), RTERROR);
  EXPECT_EQ(acedEntSel(nullptr, e, p), RTERROR);
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTERROR);
  EXPECT_NE(printed().find("*Invalid selection*"), std::string::npos);
  EXPECT_EQ(unreadAnswers(), 0u);
}
}  // namespace
