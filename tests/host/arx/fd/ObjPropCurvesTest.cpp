// Object-property fields on curves: the properties the host's Field dialog lists for lines,
// arcs, circles, polylines, ellipses and splines, with their values and formats, and the
// properties a kind does not have.
#include "HostDrawingFixture.h"
#include "db2dpline.h"
#include "db3dpline.h"
#include "dbarc.h"
#include "dbcircle.h"
#include "dbelipse.h"
#include "dbfield.h"
#include "dbline.h"
#include "dbpl.h"
#include "dbspline.h"
#include <cmath>
#include <map>
#include "standin_dbtext.h"

namespace {

// One field code per row. The name column becomes the gtest case name, and the curve column is a
// key into the fixture's curves map.
struct CurveRow {
  const char* name;
  const char* curve;     // the curve of the fixture
  const char* property;  // as the code writes it
  const char* format;    // after \f, or empty
  const char* value;     // the value text; empty: the property is unknown (invalid code)
};
// Lets gtest print a failing row as curve.property instead of as raw bytes.
void PrintTo(const CurveRow& r, std::ostream* os) {
  *os << r.curve << "." << r.property;
}

// Copies an initializer list into an AcGePoint3dArray in order, for the spline and polyline
// constructors.
AcGePoint3dArray points(std::initializer_list<AcGePoint3d> list) {
  AcGePoint3dArray array;
  for (const AcGePoint3d& p : list) array.append(p);
  return array;
}

// Builds a 4 by 4 square with corners at (0,0), (4,0), (4,4) and (0,4). When closed its length is
// 16; when open it is 12, because the closing side is left out. The rows expect an area of 16 in
// both cases.
AcDbPolyline* squarePolyline(bool closed) {
  auto* pl = new AcDbPolyline();
  const double corners[][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  for (unsigned int i = 0; i < 4; ++i) pl->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]));
  pl->setClosed(closed);
  return pl;
}

class ObjPropCurvesTest : public ::testing::TestWithParam<CurveRow> {
 protected:
  void SetUp() override {
    // A 3-4-5 line; a quarter arc of radius 2; a circle of radius 3 about (1,2).
    curves["line"] = append(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0)));
    curves["arc"] = append(new AcDbArc(AcGePoint3d(0, 0, 0), 2.0, 0.0, M_PI / 2));
    curves["circle"] = append(new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 3.0));
    curves["square"] = append(squarePolyline(true));
    curves["openSquare"] = append(squarePolyline(false));
    // Major axis 4 along X with ratio 0.5 gives a minor radius of 2, and an area of pi*4*2 =
    // 25.1327.
    curves["ellipse"] =
        append(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5));
    // Parameters 0 to pi cover the upper half, so the end point is (-4,0,0) and the area is half
    // the full ellipse, 12.5664.
    curves["halfEllipse"] = append(
        new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5, 0.0, M_PI));
    // Built from three fit points, so NumberOfFitPoints reads 3 and Closed reads 0.
    curves["spline"] = append(new AcDbSpline(points({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}})));
    // The segments run (0,0,0) to (0,0,2), length 2, and then (0,0,2) to (0,3,6), a 3-4-5 step of
    // length 5, for a total of 7.
    curves["poly3d"] =
        append(new AcDb3dPolyline(AcDb::k3dSimplePoly, points({{0, 0, 0}, {0, 0, 2}, {0, 3, 6}})));
    // Elevation 1.5, closed. The vertices form a right triangle with legs 6 and 2, so its area is
    // 6 and its perimeter 6 + 2 + sqrt(40) = 14.3246.
    curves["poly2d"] =
        append(new AcDb2dPolyline(AcDb::k2dSimplePoly, points({{0, 0, 0}, {6, 0, 0}, {6, 2, 0}}), 1.5, true));
  }
  // Every fixture curve goes through appendTo into the model space of this test's own database.
  AcDbObjectId append(AcDbEntity* e) { return appendTo(db.modelSpaceId(), e); }
  // gtest builds a fresh fixture for each row, so each row gets its own database and curves.
  AcDbDatabase db;
  std::map<std::string, AcDbObjectId> curves;
};

TEST_P(ObjPropCurvesTest, PropertyGivesTheHostsValue) {
  const CurveRow& r = GetParam();
  // Catches a typo in a row's curve column before operator[] below could insert a null id for it.
  ASSERT_EQ(curves.count(r.curve), 1u);
  CString code;
  // In Format, %% yields a single %, so the line row gives %<\AcObjProp Object(%<\_ObjHandle
  // h>%).Length>% with the handle text in place of h.
  code.Format(_T("%%<\\AcObjProp Object(%%<\\_ObjHandle %s>%%).%s"),
              standin::handleText(curves[r.curve].handle()).GetString(), T(r.property).GetString());
  // A format is appended as \f "..." only when the row gives one; otherwise the field uses its
  // default format.
  if (*r.format) code += _T(" \\f \"") + T(r.format) + _T("\"");
  code += _T(">%");
  AcDbField field(code);
  // evaluate returns eOk even for a property the curve lacks; that failure shows only in
  // evaluationStatus.
  ASSERT_EQ(field.evaluate(AcDbField::kPreview, &db), Acad::eOk);
  // An empty value column marks a property this kind of curve does not have, and the field must
  // report it as invalid code.
  if (!*r.value) {
    EXPECT_EQ(field.evaluationStatus(), AcDbField::kInvalidCode);
    return;
  }
  // On failure, prints the field's own message next to the status.
  EXPECT_EQ(field.evaluationStatus(), AcDbField::kSuccess) << U(standin::fieldMessage(&field));
  EXPECT_EQ(U(standin::fieldValueText(&field)), r.value);
}

// clang-format off
const CurveRow kCurveRows[] = {
    {"LineLength",           "line",        "Length",            "",         "5.0000"},
    {"LineStart",            "line",        "StartPoint",        "",         "(1.0000,1.0000,0.0000)"},
    {"LineEndFormatted",     "line",        "EndPoint",          "%lu2%pr1", "(4.0,5.0,0.0)"},
    {"LineHasNoArea",        "line",        "Area",              "",         ""},
    {"LineHandleStillThere", "line",        "Layer",             "",         "0"},
    {"ArcLength",            "arc",         "ArcLength",         "",         "3.1416"},   // pi r / 2
    {"ArcArea",              "arc",         "Area",              "%lu2%pr3", "1.142"},    // pi - 2, arc to chord
    {"ArcCenter",            "arc",         "Center",            "%lu2%pr0", "(0,0,0)"},
    {"ArcRadius",            "arc",         "radius",            "",         "2.0000"},   // names without case
    {"ArcStart",             "arc",         "StartPoint",        "%lu2%pr2", "(2.00,0.00,0.00)"},
    {"ArcEnd",               "arc",         "EndPoint",          "%lu2%pr2", "(0.00,2.00,0.00)"},
    {"ArcHasNoLength",       "arc",         "Length",            "",         ""},         // ArcLength instead
    {"CircleArea",           "circle",      "Area",              "",         "28.2743"},
    {"CircleCircumference",  "circle",      "Circumference",     "",         "18.8496"},
    {"CircleDiameter",       "circle",      "Diameter",          "",         "6.0000"},
    {"CircleRadius",         "circle",      "Radius",            "%lu2%pr1", "3.0"},
    {"CircleCenter",         "circle",      "Center",            "",         "(1.0000,2.0000,0.0000)"},
    {"CircleHasNoLength",    "circle",      "Length",            "",         ""},         // Circumference instead
    {"SquareArea",           "square",      "Area",              "",         "16.0000"},
    {"SquareLength",         "square",      "Length",            "",         "16.0000"},
    {"SquareClosed",         "square",      "Closed",            "",         "1"},
    {"OpenSquareLength",     "openSquare",  "Length",            "",         "12.0000"},
    {"OpenSquareArea",       "openSquare",  "Area",              "",         "16.0000"},  // closed by the chord
    {"OpenSquareClosed",     "openSquare",  "Closed",            "",         "0"},
    {"PolylineNoRadius",     "square",      "Radius",            "",         ""},
    {"EllipseArea",          "ellipse",     "Area",              "",         "25.1327"},  // pi a b
    {"EllipseMajor",         "ellipse",     "MajorRadius",       "",         "4.0000"},
    {"EllipseMinor",         "ellipse",     "MinorRadius",       "",         "2.0000"},
    {"EllipseRatio",         "ellipse",     "RadiusRatio",       "%lu2%pr2", "0.50"},
    {"EllipseCenter",        "ellipse",     "Center",            "%lu2%pr0", "(0,0,0)"},
    {"HalfEllipseEnd",       "halfEllipse", "EndPoint",          "%lu2%pr1", "(-4.0,0.0,0.0)"},
    {"HalfEllipseArea",      "halfEllipse", "Area",              "",         "12.5664"},
    {"EllipseHasNoRadius",   "ellipse",     "Radius",            "",         ""},
    {"SplineClosed",         "spline",      "Closed",            "",         "0"},
    {"SplineFitPoints",      "spline",      "NumberOfFitPoints", "",         "3"},
    {"SplineHasNoCenter",    "spline",      "Center",            "",         ""},
    {"Poly3dLength",         "poly3d",      "Length",            "",         "7.0000"},   // 2 + 5
    {"Poly3dClosed",         "poly3d",      "Closed",            "",         "0"},
    {"Poly2dArea",           "poly2d",      "Area",              "",         "6.0000"},
    {"Poly2dLength",         "poly2d",      "Length",            "",         "14.3246"},  // 6 + 2 + sqrt(40)
    {"Poly2dElevation",      "poly2d",      "Elevation",         "%lu2%pr1", "1.5"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Curves, ObjPropCurvesTest, ::testing::ValuesIn(kCurveRows),
                         [](const ::testing::TestParamInfo<CurveRow>& i) {
                           // Names each instantiated case after its row's name column.
                           return std::string(i.param.name);
                         });

// A point value answers as a point only, and its coordinates tell values apart.
TEST(ObjPropPointValueTest, PointSurvivesEqualityAndGet) {
  // Getting the stored point back works, getting it as a double fails, and points that differ only
  // in z compare unequal.
  AcValue value;
  value.set(AcGePoint3d(1.5, -2, 3));
  AcGePoint3d back;
  ASSERT_TRUE(value.get(back));
  EXPECT_EQ(back, AcGePoint3d(1.5, -2, 3));
  double number = 0;
  EXPECT_FALSE(value.get(number));
  AcValue other;
  other.set(AcGePoint3d(1.5, -2, 4));
  EXPECT_FALSE(value == other);
}

}  // namespace
