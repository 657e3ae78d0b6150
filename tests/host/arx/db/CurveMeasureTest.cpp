// Lengths and areas of every curve kind, as the host's curve queries answer them: arcs that
// sweep across angle 0, polyline bulges of both signs, open curves closed by their chord.
#include "HostDrawingFixture.h"
#include "dbarc.h"
#include "dbcircle.h"
#include "dbelipse.h"
#include "dbline.h"
#include "dbpl.h"
#include "dbspline.h"
#include "db2dpline.h"
#include "db3dpline.h"
#include <cmath>
#include <functional>
#include "standin_array.h"

namespace {
const double kDeg = M_PI / 180;

struct MeasureRow {
  const char* name;
  std::function<AcDbCurve*()> make;
  double length, area;
  bool closed;
};
void PrintTo(const MeasureRow& r, std::ostream* os) {
  *os << r.name;
}

AcDbPolyline* polyline(std::initializer_list<std::array<double, 3>> vertices, bool closed) {
  auto* pl = new AcDbPolyline();
  unsigned int i = 0;
  for (auto& v : vertices) pl->addVertexAt(i++, AcGePoint2d(v[0], v[1]), v[2]);
  pl->setClosed(closed);
  return pl;
}

AcGePoint3dArray points(std::initializer_list<AcGePoint3d> list) {
  return standin::arrayOf(list);
}

double segment(double r, double sweep) {
  return r * r * (sweep - std::sin(sweep)) / 2;
}

// clang-format off
const MeasureRow kRows[] = {
  {"line", [] { return new AcDbLine({0, 0, 0}, {3, 4, 12}); }, 13, 0, false},
  {"circle", [] { return new AcDbCircle({5, 5, 0}, AcGeVector3d::kZAxis, 1); }, 2 * M_PI, M_PI, true},
  {"arcAcrossZero", [] { return new AcDbArc({0, 0, 0}, 2, 350 * kDeg, 10 * kDeg); }, 2 * 20 * kDeg, segment(2, 20 * kDeg), false},
  {"arcTheLongWay", [] { return new AcDbArc({0, 0, 0}, 2, 10 * kDeg, 350 * kDeg); }, 2 * 340 * kDeg, segment(2, 340 * kDeg), false},
  {"polylineOpen", [] { return polyline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, false); }, 7, 6, false},
  {"polylineClosed", [] { return polyline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, true); }, 12, 6, true},
  {"polylineBulgeOut", [] { return polyline({{0, 0, 0}, {4, 0, 0}, {4, 2, 1}, {0, 2, 0}}, true); }, 8 + 2 * M_PI, 8 + 2 * M_PI, true},
  {"polylineBulgeIn", [] { return polyline({{0, 0, 0}, {4, 0, 0}, {4, 2, -1}, {0, 2, 0}}, true); }, 8 + 2 * M_PI, 8 - 2 * M_PI, true},
  // Clockwise vertices: a positive bulge now points into the shape.
  {"clockwiseBulgeIn", [] { return polyline({{0, 0, 0}, {0, 2, 1}, {4, 2, 0}, {4, 0, 0}}, true); }, 8 + 2 * M_PI, 8 - 2 * M_PI, true},
  // Open: the last vertex's bulge starts no segment.
  {"openLastBulgeIgnored", [] { return polyline({{0, 0, 0}, {4, 0, 1}}, false); }, 4, 0, false},
  {"openHalfCircle", [] { return polyline({{0, 0, 1}, {4, 0, 0}}, false); }, 2 * M_PI, 2 * M_PI, false},
  {"closedTwoVertexCircle", [] { return polyline({{0, 0, 1}, {4, 0, 1}}, true); }, 4 * M_PI, 4 * M_PI, true},
  {"ellipseWhole", [] { return new AcDbEllipse({0, 0, 0}, AcGeVector3d::kZAxis, {2, 0, 0}, 0.5); }, 9.688448220547675, 2 * M_PI, true},
  {"ellipseHalf", [] { return new AcDbEllipse({0, 0, 0}, AcGeVector3d::kZAxis, {2, 0, 0}, 0.5, 0, M_PI); }, 9.688448220547675 / 2, M_PI, false},
  {"polyline2d", [] {
     AcGeDoubleArray bulges = standin::arrayOf<double>({0, 0, 1, 0});
     return new AcDb2dPolyline(AcDb::k2dSimplePoly, points({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}), 0, true, 0, 0, &bulges);
   }, 8 + 2 * M_PI, 8 + 2 * M_PI, true},
  {"polyline3dOpen", [] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, points({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}})); }, 7, 6, false},
  {"polyline3dClosed", [] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, points({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}), true); }, 12, 6, true},
  {"polyline3dTilted", [] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, points({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}), true); }, 12, 6, true},
};
// clang-format on

class CurveMeasure : public ::testing::TestWithParam<MeasureRow> {};

TEST_P(CurveMeasure, LengthAreaAndClosure) {
  const MeasureRow& r = GetParam();
  std::unique_ptr<AcDbCurve> curve(r.make());
  double start = 0, end = 0, length = 0, area = 0;
  ASSERT_EQ(curve->getStartParam(start), Acad::eOk);
  ASSERT_EQ(curve->getEndParam(end), Acad::eOk);
  ASSERT_EQ(curve->getDistAtParam(end, length), Acad::eOk);
  EXPECT_NEAR(length, r.length, 1e-9);
  ASSERT_EQ(curve->getArea(area), Acad::eOk);
  EXPECT_NEAR(area, r.area, 1e-9);
  EXPECT_EQ(curve->isClosed(), r.closed);
  // Distance and parameter are inverse to each other along the curve.
  double mid = 0, back = 0;
  ASSERT_EQ(curve->getParamAtDist(length / 3, mid), Acad::eOk);
  ASSERT_EQ(curve->getDistAtParam(mid, back), Acad::eOk);
  EXPECT_NEAR(back, length / 3, 1e-7);
  AcGePoint3d onCurve;
  double found = 0;
  ASSERT_EQ(curve->getPointAtParam(mid, onCurve), Acad::eOk);
  ASSERT_EQ(curve->getParamAtPoint(onCurve, found), Acad::eOk);
  EXPECT_NEAR(found, mid, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CurveMeasure, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<MeasureRow>& i) {
                           return std::string(i.param.name);
                         });

// The same shapes drawn at the origin and at survey coordinates. Every coordinate is a multiple
// of 1/1024, so the far copy is exactly the same shape and any difference in its measures is
// digits lost to the absolute coordinates; the odd fractions keep products of them inexact.
const AcGeVector3d kSurvey(2512345 + 695.0 / 1024, 7101234 + 581.0 / 1024, 0);

struct FarRow {
  const char* name;
  std::function<AcDbCurve*(const AcGeVector3d& at)> make;
  double length, area;  // worked out by hand; NaN where only the copy at the origin tells
  double relative;      // tolerance against the copy at the origin and the hand value
};
void PrintTo(const FarRow& r, std::ostream* os) {
  *os << r.name;
}

AcDbPolyline* polylineAt(const AcGeVector3d& at, std::initializer_list<std::array<double, 3>> vertices,
                         bool closed) {
  auto* pl = new AcDbPolyline();
  unsigned int i = 0;
  for (auto& v : vertices) pl->addVertexAt(i++, AcGePoint2d(v[0] + at.x, v[1] + at.y), v[2]);
  pl->setClosed(closed);
  return pl;
}

AcGePoint3dArray pointsAt(const AcGeVector3d& at, std::initializer_list<AcGePoint3d> list) {
  AcGePoint3dArray out;
  for (const AcGePoint3d& p : list) out.append(p + at);
  return out;
}

// An arc segment from its chord c and sagitta s: radius (c^2/4 + s^2) / 2s, and the sweep
// from half the chord over the radius.
double sagittaRadius(double c, double s) {
  return (c * c / 4 + s * s) / (2 * s);
}
double sagittaSweep(double c, double s) {
  return 2 * std::asin(c / 2 / sagittaRadius(c, s));
}
double sagittaArea(double c, double s) {
  return segment(sagittaRadius(c, s), sagittaSweep(c, s));
}
double sagittaLength(double c, double s) {
  return sagittaRadius(c, s) * sagittaSweep(c, s);
}

const double kNone = std::nan("");
// An ellipse of axes 2 and 1 goes round 9.688448220547675; this one is twenty times as large.
const double kEllipseRound = 20 * 9.688448220547675;

// clang-format off
const FarRow kFarRows[] = {
  {"rectangle", [](const AcGeVector3d& at) { return polylineAt(at, {{0, 0, 0}, {120.5, 0, 0}, {120.5, 80.25, 0}, {0, 80.25, 0}}, true); },
   401.5, 120.5 * 80.25, 1e-12},
  {"rectangleFromFarCorner", [](const AcGeVector3d& at) { return polylineAt(at, {{120.5, 80.25, 0}, {0, 80.25, 0}, {0, 0, 0}, {120.5, 0, 0}}, true); },
   401.5, 120.5 * 80.25, 1e-12},
  // A 60.375 by 40.125 lot: the top edge bows out by a sixth of its length (bulge 2s/c = 1/3),
  // the left edge in by an eighth (bulge -1/4).
  {"lotWithBulges", [](const AcGeVector3d& at) { return polylineAt(at, {{0, 0, 0}, {60.375, 0, 0}, {60.375, 40.125, 1.0 / 3}, {0, 40.125, -0.25}}, true); },
   60.375 + 40.125 + sagittaLength(60.375, 60.375 / 6) + sagittaLength(40.125, 40.125 / 8),
   60.375 * 40.125 + sagittaArea(60.375, 60.375 / 6) - sagittaArea(40.125, 40.125 / 8), 1e-12},
  // Open, its first side bowed out by an eighth of its length: the chord back to the first
  // vertex closes it for the area only.
  {"openWithBulge", [](const AcGeVector3d& at) { return polylineAt(at, {{0, 0, 0.25}, {40.5, 0, 0}, {40.5, 30.25, 0}}, false); },
   sagittaLength(40.5, 40.5 / 8) + 30.25, 40.5 * 30.25 / 2 + sagittaArea(40.5, 40.5 / 8), 1e-12},
  // A 30-40-50 triangle with a half circle outward on its long side.
  {"polyline2d", [](const AcGeVector3d& at) {
     AcGeDoubleArray bulges = standin::arrayOf<double>({0, 1, 0});
     return new AcDb2dPolyline(AcDb::k2dSimplePoly, pointsAt(at, {{0.75, 0.5, 0}, {40.75, 0.5, 0}, {0.75, 30.5, 0}}), 0, true, 0, 0, &bulges);
   }, 70 + 25 * M_PI, 600 + 25 * 25 * M_PI / 2, 1e-12},
  {"polyline3d", [](const AcGeVector3d& at) { return new AcDb3dPolyline(AcDb::k3dSimplePoly, pointsAt(at + AcGeVector3d(0, 0, 350.25), {{0.75, 0.5, 0}, {40.75, 0.5, 0}, {0.75, 30.5, 0}}), true); },
   120, 600, 1e-12},
  {"circle", [](const AcGeVector3d& at) { return new AcDbCircle(AcGePoint3d(12.5, 7.25, 0) + at, AcGeVector3d::kZAxis, 25.5); },
   2 * M_PI * 25.5, M_PI * 25.5 * 25.5, 1e-12},
  {"arc", [](const AcGeVector3d& at) { return new AcDbArc(AcGePoint3d(12.5, 7.25, 0) + at, 12.5, 30 * kDeg, 150 * kDeg); },
   12.5 * 120 * kDeg, segment(12.5, 120 * kDeg), 1e-12},
  {"ellipse", [](const AcGeVector3d& at) { return new AcDbEllipse(AcGePoint3d(12.5, 7.25, 0) + at, AcGeVector3d::kZAxis, {40, 0, 0}, 0.5); },
   kEllipseRound, 800 * M_PI, 1e-12},
  {"line", [](const AcGeVector3d& at) { return new AcDbLine(AcGePoint3d(1, 2, 3) + at, AcGePoint3d(4, 6, 15) + at); },
   13, 0, 1e-12},
  // Sampled: the far copy's samples round to the last bits of their coordinates.
  {"spline", [](const AcGeVector3d& at) { return new AcDbSpline(pointsAt(at, {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {0, 30, 0}}), true, AcGe::kChord); },
   kNone, kNone, 1e-9},
};
// clang-format on

void expectRelative(double actual, double expected, double relative) {
  EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::fabs(expected)));
}

class FarFromOrigin : public ::testing::TestWithParam<FarRow> {};

TEST_P(FarFromOrigin, MeasuresAsAtTheOrigin) {
  const FarRow& r = GetParam();
  double lengths[2] = {}, areas[2] = {};
  const AcGeVector3d places[2] = {AcGeVector3d(), kSurvey};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i ? "at survey coordinates" : "at the origin");
    std::unique_ptr<AcDbCurve> curve(r.make(places[i]));
    double end = 0;
    ASSERT_EQ(curve->getEndParam(end), Acad::eOk);
    ASSERT_EQ(curve->getDistAtParam(end, lengths[i]), Acad::eOk);
    ASSERT_EQ(curve->getArea(areas[i]), Acad::eOk);
    if (!std::isnan(r.length)) expectRelative(lengths[i], r.length, r.relative);
    if (!std::isnan(r.area)) expectRelative(areas[i], r.area, r.relative);
  }
  expectRelative(lengths[1], lengths[0], r.relative);
  expectRelative(areas[1], areas[0], r.relative);
}

// A point half a unit beside a far-off curve is not on it, and one on it is found where it is.
TEST_P(FarFromOrigin, PointsOnAndBesideTheCurve) {
  const FarRow& r = GetParam();
  std::unique_ptr<AcDbCurve> curve(r.make(kSurvey));
  double start = 0, end = 0, found = 0;
  ASSERT_EQ(curve->getStartParam(start), Acad::eOk);
  ASSERT_EQ(curve->getEndParam(end), Acad::eOk);
  double mid = start + (end - start) * 0.3;
  AcGePoint3d on;
  ASSERT_EQ(curve->getPointAtParam(mid, on), Acad::eOk);
  ASSERT_EQ(curve->getParamAtPoint(on, found), Acad::eOk);
  EXPECT_NEAR(found, mid, 1e-6);
  EXPECT_EQ(curve->getParamAtPoint(on + AcGeVector3d(0, 0, 0.5), found), Acad::eInvalidInput);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FarFromOrigin, ::testing::ValuesIn(kFarRows),
                         [](const ::testing::TestParamInfo<FarRow>& i) { return std::string(i.param.name); });

TEST(Polyline, SegmentTypesAsTheHostReportsThem) {
  std::unique_ptr<AcDbPolyline> pl(polyline({{0, 0, 0}, {4, 0, 0.5}, {4, 0, 0}, {4, 3, 0}}, false));
  EXPECT_EQ(pl->segType(0), AcDbPolyline::kLine);
  EXPECT_EQ(pl->segType(1), AcDbPolyline::kCoincident);
  EXPECT_EQ(pl->segType(2), AcDbPolyline::kLine);
  EXPECT_EQ(pl->segType(3), AcDbPolyline::kPoint);
  EXPECT_EQ(pl->segType(9), AcDbPolyline::kEmpty);
  AcGeLineSeg2d line;
  AcGeCircArc2d arc;
  EXPECT_EQ(pl->getArcSegAt(0, arc), Acad::eNotApplicable);
  EXPECT_EQ(pl->getLineSegAt(3, line), Acad::eNotApplicable);
  pl->setClosed(true);
  EXPECT_EQ(pl->segType(3), AcDbPolyline::kLine);
  ASSERT_EQ(pl->getLineSegAt(3, line), Acad::eOk);
  EXPECT_TRUE(line.endPoint().isEqualTo(AcGePoint2d(0, 0)));
  std::unique_ptr<AcDbPolyline> single(polyline({{1, 1, 0}}, false));
  EXPECT_EQ(single->segType(0), AcDbPolyline::kPoint);
  AcDbPolyline empty;
  EXPECT_EQ(empty.segType(0), AcDbPolyline::kEmpty);
}

TEST(Polyline, ArcSegmentSweepIsEndMinusStart) {
  std::unique_ptr<AcDbPolyline> pl(polyline({{2, 0, -1}, {-2, 0, 0}}, false));
  AcGeCircArc2d arc;
  ASSERT_EQ(pl->getArcSegAt(0, arc), Acad::eOk);
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_NEAR(arc.radius() * (arc.endAng() - arc.startAng()), 2 * M_PI, 1e-12);
  AcGeCircArc3d arc3;
  ASSERT_EQ(pl->getArcSegAt(0, arc3), Acad::eOk);
  EXPECT_NEAR(arc3.evalPoint((arc3.startAng() + arc3.endAng()) / 2).distanceTo(AcGePoint3d(0, -2, 0)), 0,
              1e-12);
}

TEST(Polyline, VertexEditsKeepIndicesChecked) {
  AcDbPolyline pl;
  EXPECT_EQ(pl.addVertexAt(1, AcGePoint2d(0, 0)), Acad::eInvalidIndex);
  EXPECT_EQ(pl.addVertexAt(0, AcGePoint2d(0, 0)), Acad::eOk);
  EXPECT_EQ(pl.addVertexAt(0, AcGePoint2d(5, 0)), Acad::eOk);
  AcGePoint2d p;
  ASSERT_EQ(pl.getPointAt(1, p), Acad::eOk);
  EXPECT_TRUE(p.isEqualTo(AcGePoint2d(0, 0)));
  EXPECT_EQ(pl.getPointAt(2, p), Acad::eInvalidIndex);
  EXPECT_EQ(pl.removeVertexAt(2), Acad::eInvalidIndex);
}

TEST(Arc, AnglesAreKeptWithinOneTurn) {
  AcDbArc arc(AcGePoint3d::kOrigin, 1, -10 * kDeg, 370 * kDeg);
  EXPECT_NEAR(arc.startAngle(), 350 * kDeg, 1e-12);
  EXPECT_NEAR(arc.endAngle(), 10 * kDeg, 1e-12);
  EXPECT_NEAR(arc.totalAngle(), 20 * kDeg, 1e-12);
  AcGePoint3d start;
  ASSERT_EQ(arc.getStartPoint(start), Acad::eOk);
  EXPECT_NEAR(start.distanceTo(AcGePoint3d(std::cos(350 * kDeg), std::sin(350 * kDeg), 0)), 0, 1e-12);
}

TEST(Spline, PassesThroughItsFitPoints) {
  AcDbSpline spline(points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("fit point " + std::to_string(i));
    AcGePoint3d p, fit;
    ASSERT_EQ(spline.getPointAtParam(i, p), Acad::eOk);
    spline.getFitPointAt(i, fit);
    EXPECT_NEAR(p.distanceTo(fit), 0, 1e-12);
  }
  double end = 0, length = 0;
  spline.getEndParam(end);
  spline.getDistAtParam(end, length);
  EXPECT_GT(length, 3 * M_SQRT2);
  EXPECT_FALSE(spline.isClosed());
  AcDbSpline loop(points({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}), true, AcGe::kChord);
  EXPECT_TRUE(loop.isClosed());
  double area = 0;
  loop.getArea(area);
  EXPECT_GT(area, 4);
}

TEST(Ellipse, AnglesAndParametersDiffer) {
  AcDbEllipse e(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5, M_PI / 4, M_PI);
  EXPECT_NEAR(e.startAngle(), M_PI / 4, 1e-12);
  double p = 0;
  e.getStartParam(p);
  EXPECT_NEAR(p, std::atan2(1, 0.5), 1e-12);
  AcGePoint3d start;
  e.getStartPoint(start);
  EXPECT_NEAR(std::atan2(start.y, start.x), M_PI / 4, 1e-12);
  EXPECT_EQ(e.set(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 1), 0.5),
            Acad::eInvalidInput);
}
}  // namespace
