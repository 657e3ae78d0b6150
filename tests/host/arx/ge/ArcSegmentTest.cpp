// Line and arc segments: arcs from bulges of both signs and from three points, with the sweep
// (end angle minus start angle) and length the polyline queries rely on.
#include <gtest/gtest.h>
#include "gearc2d.h"
#include "gearc3d.h"
#include "gemat3d.h"
#include "gelnsg2d.h"
#include "gelnsg3d.h"
#include <cmath>
#include <ostream>

namespace {
struct BulgeRow {
  const char* name;
  AcGePoint2d start, end;
  double bulge;
  AcGePoint2d center;
  double radius, sweep;
  bool clockwise;
  AcGePoint2d midPoint;  // the point halfway along the arc
};
void PrintTo(const BulgeRow& r, std::ostream* os) {
  *os << r.name;
}

class ArcFromBulge : public ::testing::TestWithParam<BulgeRow> {};

TEST_P(ArcFromBulge, CenterRadiusSweepAndEnds) {
  const BulgeRow& r = GetParam();
  AcGeCircArc2d arc(r.start, r.end, r.bulge);
  EXPECT_NEAR(arc.center().x, r.center.x, 1e-12);
  EXPECT_NEAR(arc.center().y, r.center.y, 1e-12);
  EXPECT_NEAR(arc.radius(), r.radius, 1e-12);
  EXPECT_NEAR(arc.endAng() - arc.startAng(), r.sweep, 1e-12);
  EXPECT_EQ(arc.isClockWise(), r.clockwise);
  EXPECT_TRUE(arc.startPoint().isEqualTo(r.start, AcGeTol()));
  EXPECT_NEAR(arc.endPoint().distanceTo(r.end), 0, 1e-12);
  AcGePoint2d mid = arc.evalPoint((arc.startAng() + arc.endAng()) / 2);
  EXPECT_NEAR(mid.distanceTo(r.midPoint), 0, 1e-12);
  EXPECT_NEAR(arc.length(arc.startAng(), arc.endAng()), r.radius * r.sweep, 1e-12);
}

const double kQuarter = std::tan(M_PI / 8);
// clang-format off
const BulgeRow kBulges[] = {
  {"semicircleCounterClockwise", {1, 0}, {-1, 0},  1,        {0, 0}, 1, M_PI,      false, {0, 1}},
  {"semicircleClockwise",        {1, 0}, {-1, 0}, -1,        {0, 0}, 1, M_PI,      true,  {0, -1}},
  {"quarterCounterClockwise",    {1, 0}, {0, 1},   kQuarter, {0, 0}, 1, M_PI / 2,  false, {M_SQRT1_2, M_SQRT1_2}},
  {"quarterClockwise",           {0, 1}, {1, 0},  -kQuarter, {0, 0}, 1, M_PI / 2,  true,  {M_SQRT1_2, M_SQRT1_2}},
  // Three quarters of a turn: the centre lies on the arc's side of the chord.
  {"threeQuartersCounterClockwise", {0, -1}, {-1, 0}, std::tan(3 * M_PI / 8), {0, 0}, 1, 1.5 * M_PI, false, {M_SQRT1_2, M_SQRT1_2}},
  // Crosses angle 0 of the world: from 315 degrees to 45 degrees.
  {"acrossZeroDegrees",          {M_SQRT1_2, -M_SQRT1_2}, {M_SQRT1_2, M_SQRT1_2}, kQuarter, {0, 0}, 1, M_PI / 2, false, {1, 0}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Bulges, ArcFromBulge, ::testing::ValuesIn(kBulges),
                         [](const ::testing::TestParamInfo<BulgeRow>& i) {
                           return std::string(i.param.name);
                         });

TEST(Arc2d, ThreePointsGiveDirectionFromTheMiddlePoint) {
  AcGeCircArc2d ccw(AcGePoint2d(1, 0), AcGePoint2d(0, 1), AcGePoint2d(-1, 0));
  EXPECT_FALSE(ccw.isClockWise());
  EXPECT_NEAR(ccw.endAng() - ccw.startAng(), M_PI, 1e-12);
  AcGeCircArc2d cw(AcGePoint2d(1, 0), AcGePoint2d(0, -1), AcGePoint2d(-1, 0));
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_NEAR(cw.endAng() - cw.startAng(), M_PI, 1e-12);
  AcGeCircArc2d big(AcGePoint2d(1, 0), AcGePoint2d(-1, 0), AcGePoint2d(0, -1));
  EXPECT_NEAR(big.endAng() - big.startAng(), 1.5 * M_PI, 1e-12);
}

// The polyline command makes its second-point arcs this way, so an arc on a survey lot must come
// out as it would at the origin.
TEST(Arc2d, ThreePointsFarFromTheOrigin) {
  const AcGeVector2d places[] = {{0, 0}, {2512345 + 695.0 / 1024, 7101234 + 581.0 / 1024}};
  for (const AcGeVector2d& at : places) {
    SCOPED_TRACE(at.x);
    AcGePoint2d center = AcGePoint2d(12.25, 3.5) + at;
    AcGeCircArc2d arc(center + AcGeVector2d(25, 0), center + AcGeVector2d(7, 24),
                      center + AcGeVector2d(-15, 20));
    EXPECT_NEAR(arc.center().distanceTo(center), 0, 1e-8);
    EXPECT_NEAR(arc.radius(), 25, 1e-9);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), std::atan2(20, -15), 1e-10);
    EXPECT_FALSE(arc.isClockWise());
  }
}

TEST(Arc2d, AnglesGivenBelowTheStartGoOnePastAFullTurn) {
  AcGeCircArc2d arc(AcGePoint2d(0, 0), 2, 350 * M_PI / 180, 10 * M_PI / 180);
  EXPECT_NEAR(arc.endAng() - arc.startAng(), 20 * M_PI / 180, 1e-12);
  EXPECT_TRUE(arc.isOn(AcGePoint2d(2, 0)));
  EXPECT_FALSE(arc.isOn(AcGePoint2d(-2, 0)));
}

// Angles many turns away are brought into the arc's turn; far-off ones used to hang, as adding
// single turns never moves a value whose precision is coarser than a turn.
TEST(ArcAngles, FarOffAnglesComeIntoTheTurnWithoutHanging) {
  AcGeCircArc2d tenTurnsBelow(AcGePoint2d(0, 0), 1, 0, 1 - 20 * M_PI);
  EXPECT_NEAR(tenTurnsBelow.endAng(), 1, 1e-9);
  AcGeCircArc3d tenTurnsBelow3d(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1, 0,
                                1 - 20 * M_PI);
  EXPECT_NEAR(tenTurnsBelow3d.endAng(), 1, 1e-9);

  AcGeCircArc2d farEnd(AcGePoint2d(0, 0), 1, 0, -1e20);
  EXPECT_GE(farEnd.endAng(), 0);
  EXPECT_LE(farEnd.endAng(), 2 * M_PI);
  AcGeCircArc3d farEnd3d(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1, 0, -1e20);
  EXPECT_GE(farEnd3d.endAng(), 0);
  EXPECT_LE(farEnd3d.endAng(), 2 * M_PI);

  AcGeCircArc2d farStart(AcGePoint2d(0, 0), 1, 1e20, 1e20);
  EXPECT_TRUE(std::isfinite(farStart.paramOf(AcGePoint2d(0, 1))));
  AcGeCircArc3d farStart3d(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1, 1e20, 1e20);
  EXPECT_TRUE(std::isfinite(farStart3d.paramOf(AcGePoint3d(0, 1, 0))));
}

TEST(Arc3d, ThreePointsAndTransform) {
  AcGeCircArc3d arc(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));
  EXPECT_TRUE(arc.center().isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(arc.normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_NEAR(arc.endAng() - arc.startAng(), M_PI, 1e-12);
  AcGeCircArc3d cw(AcGePoint3d(1, 0, 0), AcGePoint3d(0, -1, 0), AcGePoint3d(-1, 0, 0));
  EXPECT_TRUE(cw.normal().isEqualTo(-AcGeVector3d::kZAxis));
  arc.transformBy(AcGeMatrix3d::translation({0, 0, 5}) * AcGeMatrix3d::scaling(2));
  EXPECT_NEAR(arc.radius(), 2, 1e-12);
  EXPECT_TRUE(arc.startPoint().isEqualTo(AcGePoint3d(2, 0, 5), AcGeTol()));
  EXPECT_NEAR(arc.evalPoint(arc.startAng() + M_PI / 2).distanceTo(AcGePoint3d(0, 2, 5)), 0, 1e-12);
}

TEST(LineSegments, LengthAndClosestPoint) {
  AcGeLineSeg2d flat(AcGePoint2d(0, 0), AcGePoint2d(3, 4));
  EXPECT_DOUBLE_EQ(flat.length(), 5);
  EXPECT_DOUBLE_EQ(flat.length(0, 0.5), 2.5);
  EXPECT_TRUE(flat.closestPointTo(AcGePoint2d(-5, 0)).isEqualTo(AcGePoint2d(0, 0)));
  AcGeLineSeg3d line(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 2));
  EXPECT_DOUBLE_EQ(line.length(), 2);
  EXPECT_TRUE(line.midPoint().isEqualTo(AcGePoint3d(0, 0, 1)));
  EXPECT_NEAR(line.distanceTo(AcGePoint3d(1, 0, 1)), 1, 1e-12);
}
}  // namespace
