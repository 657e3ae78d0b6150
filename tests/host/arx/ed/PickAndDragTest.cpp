// Single and nested picks from script lines, coordinate translation through the UCS, and the
// drag: its preview shows the set where the callback's matrix puts it, and acedXformSS moves
// the set.
#include "HostDrawingFixture.h"
#include "acedads.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbcircle.h"
#include "dbline.h"
#include "gemat3d.h"
#include "standin_selection.h"
#include "acutads.h"
#include "standin_dbtext.h"

namespace {
class PickTest : public HostDrawingTest {
 protected:
  // The UCS is reset to identity so that a UCS set by one test does not change the coordinates
  // that later tests read.
  void TearDown() override {
    acedSetCurrentUCS(AcGeMatrix3d());
    HostDrawingTest::TearDown();
  }
  // A block "B" with a line from (0,0) to (2,0), inserted at (10,10) with an attribute.
  void makeBlockScene() {
    AcDbBlockTable* table = nullptr;
    db()->getBlockTable(table, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord();
    block->setName(_T("B"));
    table->add(blockId, block);
    block->close();
    table->close();
    // The line goes into block B, not model space. Through the insertion at (10,10) it appears in
    // the world from (10,10) to (12,10).
    inner = add(new AcDbLine({0, 0, 0}, {2, 0, 0}), blockId);
    refId = add(new AcDbBlockReference(AcGePoint3d(10, 10, 0), blockId));
    AcDbBlockReference* ref = nullptr;
    acdbOpenObject(ref, refId, AcDb::kForWrite);
    auto* a = new AcDbAttribute(AcGePoint3d(10, 12, 0), _T("v"), _T("T"));
    ref->appendAttribute(attribute, a);
    a->close();
    ref->close();
  }
  AcDbObjectId blockId, inner, refId, attribute;
};

TEST_F(PickTest, EntSelByHandleOrPoint) {
  AcDbObjectId line = add(new AcDbLine({0, 0, 0}, {10, 0, 0}));
  AcDbObjectId circle = add(new AcDbCircle({20, 0, 0}, AcGeVector3d::kZAxis, 2));
  // Answers are consumed in order: the circle by handle, then 5,0.02, which lies 0.02 from the
  // line. Next comes 5,3, which is 3 from the line and 13 from the circle's centre at (20,0), so
  // it hits nothing. Last comes an empty answer.
  CStringA byHandle(pickOf(circle));
  answer({byHandle.GetString(), "5,0.02", "5,3", ""});
  ads_name e;
  ads_point p;
  AcDbObjectId id;
  ASSERT_EQ(acedEntSel(_T("\nPick: "), e, p), RTNORM);
  acdbGetObjectId(id, e);
  EXPECT_EQ(id, circle);
  ASSERT_EQ(acedEntSel(nullptr, e, p), RTNORM);
  acdbGetObjectId(id, e);
  EXPECT_EQ(id, line);
  // The returned point is the typed one, not snapped onto the line.
  EXPECT_DOUBLE_EQ(p[1], 0.02);
  EXPECT_EQ(acedEntSel(nullptr, e, p), RTERROR);
  EXPECT_EQ(acedEntSel(nullptr, e, p), RTERROR);
  EXPECT_NE(printed().find("Nothing selected."), std::string::npos);
}

TEST_F(PickTest, NestedPickReachesIntoTheBlock) {
  makeBlockScene();
  // Three spellings must each reach the inner line through the reference. The first is the
  // reference's handle followed by the line's, the second is the line's handle alone, and the
  // third is the point 11,10, which lies on the line as it appears in the world.
  CStringA chain = CStringA(pickOf(refId)) + " " + CStringA(pickOf(inner));
  CStringA alone(pickOf(inner));
  CStringA att(pickOf(attribute));
  answer({chain.GetString(), alone.GetString(), "11,10", att.GetString()});
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ads_name e;
    ads_point p;
    ads_matrix m;
    resbuf* containers = nullptr;
    ASSERT_EQ(acedNEntSelP(nullptr, e, p, 0, m, &containers), RTNORM);
    AcDbObjectId id, container;
    acdbGetObjectId(id, e);
    EXPECT_EQ(id, inner);
    ASSERT_NE(containers, nullptr);
    acdbGetObjectId(container, containers->resval.rlname);
    EXPECT_EQ(container, refId);
    // The container list holds exactly one entry, the reference.
    EXPECT_EQ(containers->rbnext, nullptr);
    acutRelRb(containers);
    // The block's coordinates to the world: the translation column holds the insertion point.
    EXPECT_DOUBLE_EQ(m[0][3], 10);
    EXPECT_DOUBLE_EQ(m[1][3], 10);
  }
  ads_name e;
  ads_point p;
  resbuf* containers = nullptr;
  // Picking the attribute returns the attribute itself with no containers. A null matrix pointer
  // is accepted here.
  ASSERT_EQ(acedNEntSelP(nullptr, e, p, 0, nullptr, &containers), RTNORM);
  AcDbObjectId id;
  acdbGetObjectId(id, e);
  EXPECT_EQ(id, attribute);
  EXPECT_EQ(containers, nullptr);
}

TEST_F(PickTest, TransThroughTheUcs) {
  AcGeMatrix3d ucs;
  // The UCS has its origin at world (10,0,0), its X axis along world Y and its Y axis along world
  // −X. The UCS point (1,0,0) is origin + 1·Y = (10,1,0) in the world.
  ucs.setCoordSystem(AcGePoint3d(10, 0, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                     AcGeVector3d::kZAxis);
  ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
  resbuf ucsSys{}, world{};
  // 1 names the current UCS and 0 the world; 7 is refused below.
  ucsSys.restype = world.restype = RTSHORT;
  ucsSys.resval.rint = 1;
  world.resval.rint = 0;
  ads_point in = {1, 0, 0}, out;
  ASSERT_EQ(acedTrans(in, &ucsSys, &world, 0, out), RTNORM);
  EXPECT_NEAR(out[0], 10, 1e-12);
  EXPECT_NEAR(out[1], 1, 1e-12);
  // A displacement turns but does not move with the origin.
  ASSERT_EQ(acedTrans(in, &ucsSys, &world, 1, out), RTNORM);
  EXPECT_NEAR(out[0], 0, 1e-12);
  EXPECT_NEAR(out[1], 1, 1e-12);
  ASSERT_EQ(acedTrans(out, &world, &ucsSys, 1, in), RTNORM);
  EXPECT_NEAR(in[0], 1, 1e-12);
  resbuf bad{};
  bad.restype = RTSHORT;
  bad.resval.rint = 7;
  EXPECT_EQ(acedTrans(in, &bad, &world, 0, out), RTERROR);
  // A matrix with a shear term is not a coordinate system, so it is refused as a UCS.
  AcGeMatrix3d skew;
  skew.entry[0][1] = 0.5;
  EXPECT_EQ(acedSetCurrentUCS(skew), Acad::eInvalidInput);
}

// Base point of the drag tests; the callbacks read it as the product's would.
ads_point g_base = {2, 1, 0};

// The preview shows the set moved from the base point to the cursor.
int offsetFromBase(ads_point pt, ads_matrix m) {
  // Only the translation column is written. For a cursor at (12,6) and base (2,1) this gives
  // (10,5), moving the line (2,1)-(4,1) onto (12,6)-(14,6).
  for (int i = 0; i < 3; ++i) m[i][3] = pt[i] - g_base[i];
  return RTNORM;
}
// The preview shows the set moved by the cursor's own coordinates.
int absoluteCursor(ads_point pt, ads_matrix m) {
  // For the cursor (12,6) the preview moves the line by (12,6), to (14,7)-(16,7), away from where
  // acedXformSS puts it.
  for (int i = 0; i < 3; ++i) m[i][3] = pt[i];
  return RTNORM;
}

struct DragRow {
  const char* name;
  int (*callback)(ads_point, ads_matrix);
  // Whether the preview's extents should match the line's final position from (12,6) to (14,6).
  bool previewWhereItLands;
};
void PrintTo(const DragRow& r, std::ostream* os) {
  *os << r.name;
}

class DragPreview : public PickTest, public ::testing::WithParamInterface<DragRow> {};

TEST_P(DragPreview, PreviewAgainstWhereTheSetLands) {
  AcDbObjectId line = add(new AcDbLine({2, 1, 0}, {4, 1, 0}));
  ads_name e, ss;
  acdbGetAdsName(e, line);
  acedSSAdd(e, nullptr, ss);
  answer({"12,6"});
  ads_point cursor;
  ASSERT_EQ(acedDragGen(ss, _T("\nSpecify insertion point: "), 0, GetParam().callback, cursor), RTNORM);
  // The move matrix is built from the returned cursor and g_base and does not depend on the
  // callback. The set therefore always lands at (12,6)-(14,6), and only the preview differs
  // between rows.
  ads_matrix move = {
      {1, 0, 0, cursor[0] - g_base[0]}, {0, 1, 0, cursor[1] - g_base[1]}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  ASSERT_EQ(acedXformSS(ss, move), RTNORM);
  acedSSFree(ss);
  {
    ReadOpen<AcDbLine> moved(line);
    EXPECT_TRUE(moved->startPoint().isEqualTo(AcGePoint3d(12, 6, 0)));
  }
  const standin::DragPreview& preview = standin::lastDragPreview();
  ASSERT_TRUE(preview.shown);
  ASSERT_EQ(preview.entities.size(), 1u);
  // Each preview entry pairs an entity with extents; both corners must match the landed line.
  bool lands = preview.entities[0].second.minPoint().isEqualTo(AcGePoint3d(12, 6, 0)) &&
               preview.entities[0].second.maxPoint().isEqualTo(AcGePoint3d(14, 6, 0));
  EXPECT_EQ(lands, GetParam().previewWhereItLands);
}

const DragRow kDrags[] = {
    {"offsetFromBasePoint", offsetFromBase, true},
    {"absoluteCursor", absoluteCursor, false},
};
// Test names come from the rows' name field.
INSTANTIATE_TEST_SUITE_P(Callbacks, DragPreview, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragRow>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(PickTest, CancelledDragMovesNothing) {
  AcDbObjectId line = add(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  ads_name e, ss;
  acdbGetAdsName(e, line);
  acedSSAdd(e, nullptr, ss);
  answer({"*CANCEL*"});
  ads_point cursor;
  // A cancelled drag returns RTCAN and records no shown preview.
  EXPECT_EQ(acedDragGen(ss, _T("\nPoint: "), 0, offsetFromBase, cursor), RTCAN);
  EXPECT_FALSE(standin::lastDragPreview().shown);
  acedSSFree(ss);
}
}  // namespace
