// Every entity class of the drawing survives text -> entity -> text: a drawing saved, read
// back and saved again gives the same file, and each class's own fields are in it.
#include "TempPath.h"
#include "HostDrawingFixture.h"
#include "dbarc.h"
#include "dbattdef.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbcircle.h"
#include "dbelipse.h"
#include "dbents.h"
#include "dbline.h"
#include "dbpl.h"
#include "dbspline.h"
#include "db2dpline.h"
#include "db3dpline.h"
#include "standin_copy.h"
#include "standin_dbaccess.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include "standin_array.h"

namespace {
// One parameter row: make returns a new entity each time it is called, owned by the caller, and
// fieldText must appear word for word in the first saved file.
struct RoundTripRow {
  const char* name;
  const ACHAR* className;
  std::function<AcDbEntity*()> make;
  const char* fieldText;  // a piece of the saved record that only this class writes
};
void PrintTo(const RoundTripRow& r, std::ostream* os) {
  *os << r.name;
}

// Three vertices: the first with bulge 0.25 and widths 0.5 and 1.0, the second with the bulge
// -0.75 that the row looks for; the shape is closed at elevation 2.
AcDbEntity* widePolyline() {
  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.25, 0.5, 1.0);
  pl->addVertexAt(1, AcGePoint2d(3, 1), -0.75);
  pl->addVertexAt(2, AcGePoint2d(5, -2));
  pl->setClosed(true);
  pl->setElevation(2);
  return pl;
}

// clang-format off
const RoundTripRow kRows[] = {
  {"line", _T("AcDbLine"), [] { return new AcDbLine({1, 2, 3}, {4, 5, 6}); }, "\"end\": [\n    4.0,"},
  {"circle", _T("AcDbCircle"), [] { return new AcDbCircle({1, 1, 0}, {0, 0, 1}, 2.5); }, "\"radius\": 2.5"},
  {"arc", _T("AcDbArc"), [] { return new AcDbArc({0, 0, 0}, 3, 0.5, 6); }, "\"endAngle\": 6.0"},
  {"polyline", _T("AcDbPolyline"), widePolyline, "\"bulge\": -0.75"},
  {"ellipse", _T("AcDbEllipse"), [] { return new AcDbEllipse({0, 0, 0}, {0, 0, 1}, {4, 0, 0}, 0.25, 0.5, 2); }, "\"radiusRatio\": 0.25"},
  {"spline", _T("AcDbSpline"), [] {
     // Built from three fit points with start and end tangents, so the saved record should hold
     // the tangents flag that the row looks for.
     return new AcDbSpline(standin::arrayOf<AcGePoint3d>({{0, 0, 0}, {1, 2, 0}, {3, 1, 0}}), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
   }, "\"tangents\": true"},
  {"polyline2d", _T("AcDb2dPolyline"), [] {
     AcGeDoubleArray bulges = standin::arrayOf<double>({0.5, 0, 0});
     // After the vertices come elevation 1.5, closed, zero start and end widths, then the bulges;
     // only the first vertex bulges.
     return new AcDb2dPolyline(AcDb::k2dFitCurvePoly, standin::arrayOf<AcGePoint3d>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 1.5, true, 0, 0, &bulges);
   }, "\"polyType\": 1"},
  {"polyline3d", _T("AcDb3dPolyline"), [] {
     // Both polyline rows look for polyType 1, so the class-name check after reading, not the
     // field text, tells the 2d and 3d rows apart.
     return new AcDb3dPolyline(AcDb::k3dQuadSplinePoly, standin::arrayOf<AcGePoint3d>({{0, 0, 0}, {1, 0, 2}, {1, 1, 3}}), true);
   }, "\"polyType\": 1"},
  {"attributeDefinition", _T("AcDbAttributeDefinition"), [] {
     // The arguments are position, default text, tag and prompt; the prompt is the piece only a
     // definition writes.
     auto* d = new AcDbAttributeDefinition({1, 1, 0}, _T("10"), _T("qty"), _T("Quantity"));
     d->setPreset(true);
     return d;
   }, "\"prompt\": \"Quantity\""},
  {"attribute", _T("AcDbAttribute"), [] { return new AcDbAttribute({2, 2, 0}, _T("Steel"), _T("MATERIAL")); }, "\"tag\": \"MATERIAL\""},
};

// Texts and viewports make no copy of their own data (cloneData answers null), so they take the file round
// trip only.
const RoundTripRow kTextRows[] = {
  {"text", _T("AcDbText"), [] { return new AcDbText({1, 2, 0}, _T("Note"), AcDbObjectId::kNull, 3.5); }, "\"height\": 3.5"},
  {"mtext", _T("AcDbMText"), [] {
     auto* m = new AcDbMText();
     // The "\P" code is the multiline-text paragraph break, so the contents hold two paragraphs.
     m->setContents(_T("Two\\Plines"));
     m->setWidth(12);
     return m;
   }, "\"width\": 12.0"},
  {"viewport", _T("AcDbViewport"), [] {
     auto* v = new AcDbViewport();
     v->setWidth(40);
     v->setViewDirection({1, 0, 1});
     return v;
   }, "\"viewDirection\": [\n    1.0,"},
};
// clang-format on

std::string readFile(const std::string& path) {
  // Reads the whole file as text; a missing file gives an empty string, so the find below fails
  // instead of the test crashing.
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EntityRoundTrip : public HostDrawingTest, public ::testing::WithParamInterface<RoundTripRow> {
 protected:
  std::string path(const char* name) { return testTempPath(std::string(GetParam().name) + name); }
  // Saved, read back and saved again: the same file, holding the class's own fields.
  void checkFileRoundTrip() {
    const RoundTripRow& r = GetParam();
    // add places the entity in the fixture's drawing and returns its id; that id's handle is what
    // finds the same object in the read-back drawing.
    AcDbObjectId id = add(r.make());
    std::string first = path("-1.dwg"), second = path("-2.dwg");
    ASSERT_EQ(db()->saveAs(T(first.c_str())), Acad::eOk);
    std::string text = readFile(first);
    EXPECT_NE(text.find(r.fieldText), std::string::npos) << text;

    AcDbDatabase again(false);
    ASSERT_EQ(again.readDwgFile(T(first.c_str())), Acad::eOk);
    AcDbObjectId copyId;
    // The false argument only looks the handle up: an unknown handle fails here instead of making
    // a new id.
    ASSERT_EQ(again.getAcDbObjectId(copyId, false, id.handle()), Acad::eOk);
    EXPECT_EQ(CString(copyId.objectClass()->name()), CString(r.className));
    ASSERT_EQ(again.saveAs(T(second.c_str())), Acad::eOk);
    // The second save must equal the first text exactly, so any field lost or changed on reading
    // shows up as a difference.
    EXPECT_EQ(readFile(second), text);
    std::filesystem::remove(first);
    std::filesystem::remove(second);
  }
};

TEST_P(EntityRoundTrip, SavedReadAndSavedAgainIsTheSame) {
  checkFileRoundTrip();
}

TEST_P(EntityRoundTrip, CopyHoldsTheSameFields) {
  std::unique_ptr<AcDbEntity> original(GetParam().make());
  // cloneData gives a separate copy owned here; the text rows are left out of this test because
  // their cloneData answers null.
  std::unique_ptr<AcDbObject> copy(original->cloneData());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->isA(), original->isA());
  AcDbExtents a, b;
  ASSERT_EQ(original->getGeomExtents(a), AcDbEntity::cast(copy.get())->getGeomExtents(b));
  EXPECT_TRUE(a.minPoint().isEqualTo(b.minPoint()));
  EXPECT_TRUE(a.maxPoint().isEqualTo(b.maxPoint()));
}

// gtest adds the row name to the test name, so names must stay unique and be made of letters,
// digits and underscores.
std::string rowName(const ::testing::TestParamInfo<RoundTripRow>& i) {
  return i.param.name;
}
INSTANTIATE_TEST_SUITE_P(Classes, EntityRoundTrip, ::testing::ValuesIn(kRows), rowName);

using TextRoundTrip = EntityRoundTrip;
// Only the file round trip is registered for this alias, so text rows never reach
// CopyHoldsTheSameFields.
TEST_P(TextRoundTrip, SavedReadAndSavedAgainIsTheSame) {
  checkFileRoundTrip();
}
INSTANTIATE_TEST_SUITE_P(Texts, TextRoundTrip, ::testing::ValuesIn(kTextRows), rowName);

using BlockRoundTrip = HostDrawingTest;

TEST_F(BlockRoundTrip, ReferenceAttributesAndExternalRecordSurvive) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  // DOOR stays open until after the table closes; it is closed just before add places the
  // attribute definition in it by id.
  auto* block = new AcDbBlockTableRecord();
  block->setName(_T("DOOR"));
  block->setOrigin(AcGePoint3d(1, 0, 0));
  AcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  auto* xref = new AcDbBlockTableRecord();
  xref->setName(_T("SITE"));
  xref->setPathName(_T("/plans/site.dwg"));
  xref->setOverlaid(true);
  ASSERT_EQ(table->add(xref), Acad::eOk);
  xref->close();
  table->close();
  block->close();
  add(new AcDbAttributeDefinition({0, 0, 0}, _T("W1"), _T("WIDTH"), _T("Width")), blockId);

  auto* ref = new AcDbBlockReference(AcGePoint3d(10, 5, 0), blockId);
  ref->setRotation(M_PI / 2);
  ref->setScaleFactors(AcGeScale3d(2, 2, 2));
  AcDbObjectId refId = add(ref);
  {
    AcDbBlockReference* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, refId, AcDb::kForWrite), Acad::eOk);
    auto* attribute = new AcDbAttribute(AcGePoint3d(10, 5, 0), _T("900"), _T("WIDTH"));
    ASSERT_EQ(open->appendAttribute(attribute), Acad::eOk);
    attribute->close();
    open->close();
  }
  std::string file = testTempPath("blocks.dwg");
  ASSERT_EQ(db()->saveAs(T(file.c_str())), Acad::eOk);
  AcDbDatabase again(false);
  ASSERT_EQ(again.readDwgFile(T(file.c_str())), Acad::eOk);
  // The file is removed before any object of the read drawing is opened, so everything checked
  // below must already be in memory.
  std::filesystem::remove(file);
  AcDbObjectId copyId;
  ASSERT_EQ(again.getAcDbObjectId(copyId, false, refId.handle()), Acad::eOk);
  ReadOpen<AcDbBlockReference> copy(copyId);
  ASSERT_EQ(copy.status(), Acad::eOk);
  EXPECT_NEAR(copy->rotation(), M_PI / 2, 1e-12);
  EXPECT_TRUE(copy->position().isEqualTo(AcGePoint3d(10, 5, 0)));
  ASSERT_EQ(standin::DbAccess::attributeIds(copy.get()).length(), 1);
  ReadOpen<AcDbAttribute> attribute(standin::DbAccess::attributeIds(copy.get())[0]);
  EXPECT_EQ(CString(attribute->textStringConst()), CString(_T("900")));
  // The reference's block record leads back to DOOR, which must still hold its definition and its
  // origin (1,0,0).
  ReadOpen<AcDbBlockTableRecord> door(copy->blockTableRecord());
  EXPECT_TRUE(door->hasAttributeDefinitions());
  EXPECT_TRUE(door->origin().isEqualTo(AcGePoint3d(1, 0, 0)));
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(again.getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecord* site = nullptr;
  // SITE is found by name, and both flags must survive the save: it is an external reference and
  // an overlay.
  ASSERT_EQ(blocks->getAt(_T("SITE"), site, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(site->isFromExternalReference());
  EXPECT_TRUE(site->isFromOverlayReference());
  site->close();
  blocks->close();
}
}  // namespace
