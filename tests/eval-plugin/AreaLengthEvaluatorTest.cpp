// Area and length fields: every entity kind, the handle list's forms, duplicates, unknown
// handles, and the drawing the handles are looked up in.
#include "HostFixture.h"
#include "Handles.h"
#include "AsdkAreaEvaluator.h"
#include "AsdkLengthEvaluator.h"
#include "AsdkEvaluatorLoader.h"
#include "RecordingResult.h"
#include "db2dpline.h"
#include "db3dpline.h"
#include "dbarc.h"
#include "dbcircle.h"
#include "dbelipse.h"
#include "dbline.h"
#include "dbpl.h"
#include "dbspline.h"
#include <cmath>
#include <functional>
#include "standin_dbtext.h"
#include "standin_array.h"

namespace {

const double kPi = M_PI;
// Degrees to radians: deg(20) is about 0.349.
double deg(double d) {
  return d * kPi / 180;
}
// The area between an arc of that radius and sweep and its chord.
double segmentArea(double r, double sweep) {
  // Circular segment area r²/2·(θ − sin θ). With r 1 and θ π it gives π/2, the half disc under a
  // half circle.
  return r * r / 2 * (sweep - std::sin(sweep));
}

// Builds a lightweight polyline from (x, y, bulge) triples. It belongs to no drawing until the
// caller adds it.
AcDbPolyline* polyline(std::vector<std::array<double, 3>> vertices, bool closed) {
  auto* pl = new AcDbPolyline();
  unsigned int i = 0;
  for (auto& v : vertices) pl->addVertexAt(i++, AcGePoint2d(v[0], v[1]), v[2]);
  pl->setClosed(closed);
  return pl;
}

class AreaLength : public HostFixture {
 protected:
  // The last status and the last value that were recorded. With none recorded they stay 0, false
  // and 0.
  struct Outcome {
    int status = 0;
    bool hasValue = false;
    double value = 0;
  };
  // Compiles and evaluates the code as the host would, in the given drawing.
  Outcome run(AsdkFieldEvaluatorBase& evaluator, const CString& code, AcDbDatabase* in) {
    AcDbField field(code);
    RecordingResult result;
    Outcome out;
    // Evaluation runs only if compiling succeeds, so a rejected code leaves only compile's status.
    if (evaluator.compile(&field, in, &result) == Acad::eOk) evaluator.evaluate(&field, 0, in, &result);
    if (!result.statuses.empty()) out.status = result.statuses.back();
    if (!result.values.empty()) {
      out.hasValue = true;
      result.values.back().get(out.value);
      // Every value recorded must be a double.
      EXPECT_EQ(result.values.back().dataType(), AcValue::kDouble);
    }
    return out;
  }
  // Wraps the kind and the list as %<\kind list>%, the field code form both evaluators take.
  CString code(const TCHAR* kind, const CString& list) {
    return CString(_T("%<\\")) + kind + _T(" ") + list + _T(">%");
  }
  AsdkAreaEvaluator area;
  AsdkLengthEvaluator length;
};

struct KindRow {
  const char* name;
  // A maker rather than an entity, so each run adds a freshly built object.
  std::function<AcDbEntity*()> make;
  double area;
  double length;
};
void PrintTo(const KindRow& r, std::ostream* os) {
  *os << r.name;
}

// The ellipse, spline, old-style polylines and multiline text rows expect success with area and
// length both 0.
class EntityKinds : public AreaLength, public ::testing::WithParamInterface<KindRow> {};

TEST_P(EntityKinds, AreaAndLengthOfOneObject) {
  const KindRow& row = GetParam();
  AcDbObjectId id = addToModelSpace(row.make());
  // Without brackets: the form both releases read.
  CString list = _T("Object(") + handleOf(id) + _T(")");
  Outcome a = run(area, code(_T("AcArea"), list), db);
  Outcome l = run(length, code(_T("AcLength"), list), db);
  EXPECT_EQ(a.status, kEvalSuccess);
  EXPECT_EQ(l.status, kEvalSuccess);
  // The 1e-9 tolerance lets 6.28318530718 stand for 2π, since the two differ by well under 1e-9.
  EXPECT_NEAR(a.value, row.area, 1e-9);
  EXPECT_NEAR(l.value, row.length, 1e-9);
}

AcGePoint3d o(double x = 0, double y = 0, double z = 0) {
  return AcGePoint3d(x, y, z);
}
AcGePoint3dArray points(std::initializer_list<AcGePoint3d> ps) {
  return standin::arrayOf(ps);
}

// clang-format off
const KindRow kKindRows[] = {
  {"circle r1",            [] { return new AcDbCircle(o(), AcGeVector3d::kZAxis, 1); }, kPi, 6.28318530718},
  {"circle r2",            [] { return new AcDbCircle(o(5, 5), AcGeVector3d::kZAxis, 2); }, 4 * kPi, 2 * 6.28318530718},
  {"arc 0 to 180",         [] { return new AcDbArc(o(), 1, 0, kPi); }, segmentArea(1, kPi), kPi},
  {"arc 350 to 10",        [] { return new AcDbArc(o(), 2, deg(350), deg(10)); }, segmentArea(2, deg(20)), 2 * deg(20)},
  {"arc 10 to 350",        [] { return new AcDbArc(o(), 1, deg(10), deg(350)); }, segmentArea(1, deg(340)), deg(340)},
  {"line in space",        [] { return new AcDbLine(o(), o(3, 4, 12)); }, 0, 13},
  {"open square",          [] { return polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, false); }, 100, 30},
  {"closed square",        [] { return polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true); }, 100, 40},
  {"bulge +1 open",        [] { return polyline({{0, 0, 1}, {2, 0, 0}}, false); }, kPi / 2, kPi},
  {"bulge -1 open",        [] { return polyline({{0, 0, -1}, {2, 0, 0}}, false); }, kPi / 2, kPi},
  {"two bulges closed",    [] { return polyline({{0, 0, 1}, {2, 0, 1}}, true); }, kPi, 2 * kPi},
  // A line, then a quarter turn bulging outward: the triangle plus the arc's segment.
  {"line and quarter arc", [] { return polyline({{0, 0, 0}, {4, 0, std::tan(kPi / 8)}, {4, 4, 0}}, false); },
                           8 + segmentArea(4 / std::sqrt(2.0), kPi / 2), 4 + 4 / std::sqrt(2.0) * kPi / 2},
  {"coincident vertices",  [] { return polyline({{0, 0, 0}, {0, 0, 0}, {5, 0, 0}}, false); }, 0, 5},
  {"ellipse",              [] { return new AcDbEllipse(o(), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5); }, 0, 0},
  {"spline",               [] { return new AcDbSpline(points({o(), o(1, 1), o(2, 0)})); }, 0, 0},
  {"2d polyline",          [] { return new AcDb2dPolyline(AcDb::k2dSimplePoly, points({o(), o(4, 0), o(4, 3)}), 0, true); }, 0, 0},
  {"3d polyline",          [] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, points({o(), o(4, 0, 0), o(4, 3, 1)})); }, 0, 0},
  {"multiline text",       [] { return new AcDbMText(); }, 0, 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Fields, EntityKinds, ::testing::ValuesIn(kKindRows));

// A drawing with one circle of radius 1 (handle 1 in lists), one 3-4-5 line (2), an erased
// circle (3) and a layer (4); lists name them by these digits.
class HandleLists : public AreaLength {
 protected:
  // Handles are kept as text so that expand can drop them into list patterns.
  void SetUp() override {
    AreaLength::SetUp();
    circle = handleOf(addToModelSpace(new AcDbCircle(o(), AcGeVector3d::kZAxis, 1)));
    line = handleOf(addToModelSpace(new AcDbLine(o(), o(3, 4))));
    AcDbObjectId erasedId = addToModelSpace(new AcDbCircle(o(), AcGeVector3d::kZAxis, 7));
    erased = handleOf(erasedId);
    AcDbObject* obj = nullptr;
    // The circle is erased after it is added, so its handle stays known while the object is gone.
    acdbOpenObject(obj, erasedId, AcDb::kForWrite);
    obj->erase();
    obj->close();
    // The current layer gives a handle to an object that is not a curve.
    layer = handleOf(db->clayer());
  }
  // Each digit 1 to 4 in the pattern becomes a handle and every other character is copied, so a
  // pattern cannot carry those digits literally.
  CString expand(const char* pattern) {
    CString out;
    for (const char* p = pattern; *p; ++p) {
      switch (*p) {
        case '1':
          out += circle;
          break;
        case '2':
          out += line;
          break;
        case '3':
          out += erased;
          break;
        case '4':
          out += layer;
          break;
        default:
          out += static_cast<TCHAR>(*p);
      }
    }
    return out;
  }
  CString circle, line, erased, layer;
};

struct ListRow {
  const char* list;  // 1 to 4 stand for the handles above
  int status;
  double area;    // in units of the circle's area (pi)
  double length;  // circles' circumferences (2 x 3.14159265359) plus line lengths (5)
};
void PrintTo(const ListRow& r, std::ostream* os) {
  *os << '"' << r.list << '"';
}

class HandleListForms : public HandleLists, public ::testing::WithParamInterface<ListRow> {};

TEST_P(HandleListForms, SumsWhatTheListNames) {
  const ListRow& row = GetParam();
  CString list = expand(row.list);
  Outcome a = run(area, code(_T("AcArea"), list), db);
  Outcome l = run(length, code(_T("AcLength"), list), db);
  EXPECT_EQ(a.status, row.status);
  EXPECT_EQ(l.status, row.status);
  // A value is recorded only when the status is success.
  EXPECT_EQ(a.hasValue, row.status == kEvalSuccess);
  // Areas are listed as multiples of π. "Object(1;1;2;2)" gives 2, two unit circles, as the line
  // adds no area.
  EXPECT_NEAR(a.value, row.area * kPi, 1e-9);
  EXPECT_NEAR(l.value, row.length, 1e-9);
}

// 2π to eleven decimals, the circumference of the radius-1 circle.
const double kTurn = 6.28318530718;
// clang-format off
const ListRow kListRows[] = {
  {"Object(1)",             kEvalSuccess, 1, kTurn},
  {"Object(1;2)",           kEvalSuccess, 1, kTurn + 5},
  {"Object(1;1;2;2)",       kEvalSuccess, 2, 2 * kTurn + 10},   // repeats count each time
  {"Object(;;1;;2;)",       kEvalSuccess, 1, kTurn + 5},        // empty items are skipped
  {"Object(FFFFF;1)",       kEvalSuccess, 1, kTurn},            // a handle the drawing lacks
  {"Object(3;2)",           kEvalSuccess, 0, 5},                // erased objects add nothing
  {"Object(4;1)",           kEvalSuccess, 1, kTurn},            // not a curve
  {"Object(2; 1)",          kEvalSuccess, 0, 5},                // a blank before a handle
  {"Object(zz;1)",          kEvalSuccess, 1, kTurn},
  {"Object()",              kEvalSuccess, 0, 0},
  {"Object(",               kEvalSuccess, 0, 0},
#ifdef TALLYVER_R16
  // This release reads lists without brackets: the first and last items keep them.
  {"Object(<1;2;1>)",       kEvalSuccess, 0, 5},
  {"Object(<>)",            kEvalSuccess, 0, 0},
  {"object(1;2)",           kEvalSuccess, 0, 5},
#else
  {"Object(<1;2;1>)",       kEvalSuccess, 2, 2 * kTurn + 5},
  {"Object(((<<1>>)))",     kEvalSuccess, 1, kTurn},
  {"Object(<>)",            kEvalSuccess, 0, 0},
  {"object(<1;2>)",         kEvalSuccess, 1, kTurn + 5},        // the prefix in any case, all read
  {"OBJECT(1)",             kEvalSuccess, 1, kTurn},
#endif
  {"Objects(1)",            kEvalInvalidCode, 0, 0},
  {"Area(1)",               kEvalInvalidCode, 0, 0},
  {" Object(1)",            kEvalInvalidCode, 0, 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Fields, HandleListForms, ::testing::ValuesIn(kListRows));

TEST_F(HandleLists, BracketsOrNotTheSameList) {
  CString with = expand("Object(<1;2>)"), without = expand("Object(1;2)");
  Outcome a = run(length, code(_T("AcLength"), without), db);
#ifndef TALLYVER_R16
  Outcome b = run(length, code(_T("AcLength"), with), db);
  EXPECT_DOUBLE_EQ(a.value, b.value);
#endif
  // Either way the list is one unit circle plus the 5-long line.
  EXPECT_NEAR(a.value, kTurn + 5, 1e-9);
}

TEST_F(HandleLists, StoredDataThatIsNoTextOrMissing) {
  AcDbField field(expand("%<\\AcArea Object(1)>%"));
  AcValue value;
  // Without compiling the field holds no data, which gives kEvalOtherError.
  EXPECT_EQ(area.ComputeValue(&field, db, value), kEvalOtherError) << "not compiled: no data";
  AcValue number(3.0);
  // A number stored where the evaluator reads text gives kEvalInvalidCode and leaves the value
  // invalid.
  field.setData(_T("AcArea Data"), &number);
  EXPECT_EQ(area.ComputeValue(&field, db, value), kEvalInvalidCode);
  EXPECT_FALSE(value.isValid());
}

TEST_F(HandleLists, HandlesAreLookedUpInTheDrawingEvaluated) {
  // Another drawing, not the current one, with a bigger circle under the same handle.
  AcDbDatabase other;
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, other.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* big = new AcDbCircle(o(), AcGeVector3d::kZAxis, 3);
  AcDbObjectId bigId;
  space->appendAcDbEntity(bigId, big);
  big->close();
  space->close();
  // The new drawing's circle takes the same handle as the radius-1 circle in db.
  ASSERT_EQ(handleOf(bigId), circle);
  // db is still the working drawing, so the 9π result below can only come from the drawing handed
  // in.
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), db);

  CString list = expand("Object(1)");
  // Radius 3 gives 9π from the other drawing, while db gives π for the same list.
  EXPECT_NEAR(run(area, code(_T("AcArea"), list), &other).value, 9 * kPi, 1e-9);
  EXPECT_NEAR(run(area, code(_T("AcArea"), list), db).value, kPi, 1e-9);
}

TEST_F(HandleLists, FieldOfAnotherDrawingUsesItsOwnDrawingWhenNoneIsGiven) {
  AcDbDatabase other;
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, other.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* big = new AcDbCircle(o(), AcGeVector3d::kZAxis, 3);
  space->appendAcDbEntity(big);
  big->close();
  auto* text = new AcDbMText();
  space->appendAcDbEntity(text);
  space->close();
  // The field hangs on text in the other drawing and is compiled and evaluated with no drawing
  // given.
  auto* field = new AcDbField(expand("%<\\AcArea Object(1)>%"));
  AcDbObjectId fieldId;
  ASSERT_EQ(text->setField(_T("TEXT"), field, fieldId), Acad::eOk);
  text->close();
  RecordingResult result;
  ASSERT_EQ(area.compile(field, nullptr, &result), Acad::eOk);
  area.evaluate(field, 0, nullptr, &result);
  field->close();
  ASSERT_EQ(result.values.size(), 1u);
  double value = 0;
  result.values[0].get(value);
  // 9π shows the handle was looked up in the field's own drawing and not in db.
  EXPECT_NEAR(value, 9 * kPi, 1e-9);
}

// The host evaluates a field typed into multiline text and shows it with its format.
TEST_F(HandleLists, HostShowsTheFormattedValue) {
  AsdkEvaluatorLoader loader;
  // Registering the loader lets the host's field engine find both evaluators. It is unregistered
  // at the end.
  ASSERT_TRUE(acdbGetFieldEngine()->registerEvaluatorLoader(&loader));
  auto* text = new AcDbMText();
  // The area lists the unit circle twice, 2π, and its format makes it show as 6.283. The length
  // field has no format and shows 5.0000.
  CString contents = _T("Area: %<\\AcArea Object(") + circle + _T(";") + circle +
                     _T(") \\f \"%lu2%pr3\">%, length %<\\AcLength Object(") + line + _T(")>%");
  text->setContents(contents);
  AcDbObjectId textId = addToModelSpace(text);
  AcDbObject* owner = nullptr;
  ASSERT_EQ(acdbOpenObject(owner, textId, AcDb::kForWrite), Acad::eOk);
  auto* field = new AcDbField(contents, true);
  AcDbObjectId fieldId;
  ASSERT_EQ(owner->setField(_T("TEXT"), field, fieldId), Acad::eOk);
  field->close();
  owner->close();
  AcDbObjectIdArray ids;
  ids.append(textId);
  // The host evaluates the text's fields on demand in db.
  acdbEvaluateFields(ids, AcDbField::kDemand, db);
  ASSERT_EQ(acdbOpenObject(field, fieldId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(U(standin::fieldValueText(field)), "Area: 6.283, length 5.0000");
  // The first nested field, the area, evaluated with success.
  EXPECT_EQ(standin::fieldChild(field, 0)->evaluationStatus(), AcDbField::kSuccess);
  field->close();
  acdbGetFieldEngine()->unregisterEvaluatorLoader(&loader);
}

}  // namespace
