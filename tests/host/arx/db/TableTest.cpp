// AcDbTable: the grid and its limits, cell texts and format options, hit test, sub-selection.
#include "tchar_test.h"
#include "TableBuilder.h"
#include "dbsymtb.h"
#include "standin_dbaccess.h"
#include <cmath>
#include <limits>
#include "standin_dbtext.h"
#include "standin_array.h"

namespace {

class TableTest : public ::testing::Test {
 protected:
  // A table of rows x columns in model space, closed.
  AcDbObjectId addTable(int rows, int columns, const AcGePoint3d& at = AcGePoint3d()) {
    // ASSERT macros only work in functions that return void, so this helper checks with EXPECT and
    // returns the id that appendAcDbEntity filled in; callers reopen the table through that id
    // with open().
    AcDbTable* table = newTable(rows, columns, at);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, table), Acad::eOk);
    space->close();
    table->close();
    return id;
  }
  // Returns the table opened in the given mode, or nullptr if the open failed; the caller must
  // close it.
  AcDbTable* open(const AcDbObjectId& id, AcDb::OpenMode mode) {
    AcDbTable* t = nullptr;
    EXPECT_EQ(acdbOpenObject(t, id, mode), Acad::eOk);
    return t;
  }
  AcDbDatabase db;
};

// A table built with no arguments already holds one row and one column at the class's default
// sizes, and its only cell is an empty text cell.
TEST_F(TableTest, NewTableIsOneEmptyCellOfDefaultSize) {
  AcDbTable t;
  EXPECT_EQ(t.numRows(), 1u);
  EXPECT_EQ(t.numColumns(), 1u);
  EXPECT_DOUBLE_EQ(t.rowHeight(0), AcDbTable::kDefaultRowHeight);
  EXPECT_DOUBLE_EQ(t.columnWidth(0), AcDbTable::kDefaultColumnWidth);
  EXPECT_TRUE(t.isEmpty(0, 0));
  EXPECT_EQ(t.cellType(0, 0), AcDb::kTextCell);
}

// One setSize case: the requested grid and the status setSize must return; name becomes the test's
// name through the generator and PrintTo.
struct SizeRow {
  const char* name;
  int rows, columns;
  Acad::ErrorStatus status;
};
void PrintTo(const SizeRow& r, std::ostream* os) {
  *os << r.name;
}

class TableSizeTest : public ::testing::TestWithParam<SizeRow> {};

// A refused size must leave the table at its 1x1 start, so setSize checks before it changes
// anything. The rows put the limit on the cell count: 1000 x 1000 = 1 000 000 cells is accepted,
// while 1001 x 1000 = 1 001 000 is refused.
TEST_P(TableSizeTest, SetSizeChecksTheGrid) {
  const SizeRow& r = GetParam();
  AcDbTable t;
  EXPECT_EQ(t.setSize(r.rows, r.columns), r.status);
  if (r.status == Acad::eOk) {
    EXPECT_EQ(t.numRows(), static_cast<Adesk::UInt32>(r.rows));
    EXPECT_EQ(t.numColumns(), static_cast<Adesk::UInt32>(r.columns));
  } else {
    EXPECT_EQ(t.numRows(), 1u);
    EXPECT_EQ(t.numColumns(), 1u);
  }
}

// clang-format off
const SizeRow kSizes[] = {
    {"OneByOne", 1, 1, Acad::eOk},
    {"Wide", 1, 700, Acad::eOk},
    {"AtTheCellLimit", 1000, 1000, Acad::eOk},
    {"PastTheCellLimit", 1001, 1000, Acad::eInvalidInput},
    {"NoRows", 0, 3, Acad::eInvalidInput},
    {"NoColumns", 3, 0, Acad::eInvalidInput},
    {"NegativeRows", -2, 3, Acad::eInvalidInput},
    {"HugeProduct", 2000000000, 2000000000, Acad::eInvalidInput},  // would overflow 32 bits
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Grid, TableSizeTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SizeRow>& i) {
                           // The row's name becomes the test's suffix, so each name in kSizes must
                           // be unique and made only of letters, digits and underscores.
                           return std::string(i.param.name);
                         });

// Growing from 2 to 4 rows copies the height of the last existing row (row 1, 12.5) into rows 2
// and 3. Shrinking to one column drops column 1 together with its "d".
TEST_F(TableTest, ResizingKeepsTheCellsThatStayAndNewRowsTakeTheLastHeight) {
  AcDbTable t;
  ASSERT_EQ(t.setSize(2, 2), Acad::eOk);
  t.setTextString(0, 0, _T("a"));
  t.setTextString(1, 1, _T("d"));
  t.setRowHeight(1, 12.5);
  ASSERT_EQ(t.setNumRows(4), Acad::eOk);
  EXPECT_DOUBLE_EQ(t.rowHeight(3), 12.5);
  ASSERT_EQ(t.setNumColumns(1), Acad::eOk);
  AcString s;
  EXPECT_EQ(t.textString(0, 0, s), Acad::eOk);
  EXPECT_EQ(s, _T("a"));
  // Column 1 no longer exists after the shrink, so the index is refused rather than read as empty.
  EXPECT_EQ(t.textString(1, 1, s), Acad::eInvalidIndex);
  ASSERT_EQ(t.setNumColumns(2), Acad::eOk);
  // Growing back to two columns makes a new empty cell; the dropped "d" does not return.
  EXPECT_TRUE(t.isEmpty(1, 1));
}

// Zero, negative, NaN and infinite sizes are each refused for rows and for columns alike.
TEST_F(TableTest, SizesMustBePositiveAndFinite) {
  AcDbTable t;
  for (double bad :
       {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(t.setRowHeight(0, bad), Acad::eInvalidInput);
    EXPECT_EQ(t.setColumnWidth(bad), Acad::eInvalidInput);
  }
  // In a 1x1 table row 1 does not exist, so a valid height still fails, this time on the index.
  EXPECT_EQ(t.setRowHeight(1, 5), Acad::eInvalidIndex);
  EXPECT_EQ(t.setColumnWidth(-1, 5), Acad::eInvalidIndex);
  // Reading the height of a missing row gives 0 instead of an error status.
  EXPECT_DOUBLE_EQ(t.rowHeight(7), 0);
}

// Every setter checks the open mode first, including setRowHeight with only a height and
// setSubSelection.
TEST_F(TableTest, ChangesNeedTheTableOpenForWrite) {
  AcDbObjectId id = addTable(2, 2);
  AcDbTable* t = open(id, AcDb::kForRead);
  EXPECT_EQ(t->setTextString(0, 0, _T("x")), Acad::eNotOpenForWrite);
  EXPECT_EQ(t->setSize(3, 3), Acad::eNotOpenForWrite);
  EXPECT_EQ(t->setSubSelection(0, 0, 0, 0), Acad::eNotOpenForWrite);
  EXPECT_EQ(t->setRowHeight(3), Acad::eNotOpenForWrite);
  t->close();
}

// The ACHAR* form returns a copy that the caller frees with acutDelString. The AcString forms fill
// the string passed in.
TEST_F(TableTest, CellTextAccessorsAgreeAndRefuseCellsOutsideTheTable) {
  AcDbTable t;
  t.setSize(2, 3);
  ASSERT_EQ(t.setTextString(1, 2, _T("Total")), Acad::eOk);
  ACHAR* raw = t.textString(1, 2);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(CString(raw), _T("Total"));
  acutDelString(raw);
  AcString s;
  EXPECT_EQ(t.textString(1, 2, AcValue::kIgnoreMtextFormat, s), Acad::eOk);
  EXPECT_EQ(s, _T("Total"));
  // The pairs cover one past the last row, one past the last column, and a negative row and a
  // negative column.
  for (auto [r, c] : {std::pair<int, int>{2, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
    SCOPED_TRACE(testing::Message() << r << "," << c);
    EXPECT_EQ(t.textString(r, c), nullptr);
    EXPECT_EQ(t.textString(r, c, s), Acad::eInvalidIndex);
    // s still held "Total" from the read above, so a refused read also empties its output string.
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(t.setTextString(r, c, _T("x")), Acad::eInvalidIndex);
    EXPECT_EQ(t.cellType(r, c), AcDb::kUnknownCell);
  }
  EXPECT_EQ(t.setCellType(0, 0, AcDb::kBlockCell), Acad::eOk);
  EXPECT_EQ(t.cellType(0, 0), AcDb::kBlockCell);
  // A type outside the enum can only come from a file (no value of the enum is out of range);
  // the table file test's "CellTypeUnknown" row checks that the reader refuses it.
}

// Text stored in a cell, and what the kIgnoreMtextFormat read must return for it.
struct MTextRow {
  const char* text;
  const char* plain;
};
void PrintTo(const MTextRow& r, std::ostream* os) {
  *os << r.text;
}

class TableMTextTest : public ::testing::TestWithParam<MTextRow> {};

// The plain read strips format codes while the plain read without options returns the stored text
// unchanged. For example, "one\\Ptwo" reads as "one", a newline and "two", "a\\~b" reads as "a b",
// and "\\S1/2;" leaves "1/2".
TEST_P(TableMTextTest, OptionEightDropsMultilineTextFormatting) {
  AcDbTable t;
  t.setTextString(0, 0, T(GetParam().text));
  AcString plain, raw;
  ASSERT_EQ(t.textString(0, 0, AcValue::kIgnoreMtextFormat, plain), Acad::eOk);
  EXPECT_EQ(plain, T(GetParam().plain).GetString());
  t.textString(0, 0, raw);
  EXPECT_EQ(raw, T(GetParam().text).GetString());
}

// clang-format off
const MTextRow kMText[] = {
    {"12.5", "12.5"},
    {"{\\fArial|b1;Bold} text", "Bold text"},
    {"\\H2.5;\\C1;red", "red"},
    {"one\\Ptwo", "one\ntwo"},
    {"a\\~b", "a b"},
    {"\\Lunder\\l and \\Oover\\o", "under and over"},
    {"\\S1/2;\\S3^4;", "1/23/4"},
    {"back\\\\slash \\{braces\\}", "back\\slash {braces}"},
    {"\\Xunknown", "\\Xunknown"},     // unknown codes stay as written
    {"\\fArial", ""},                 // a code without its ';' runs to the end
    {"trailing\\", "trailing\\"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Text, TableMTextTest, ::testing::ValuesIn(kMText));

// One pick. view is the viewing direction, aperture is used for both the width and the height of
// the pick box, and row and column are checked only when hit is true.
struct HitRow {
  const char* name;
  AcGePoint3d point;
  AcGeVector3d view;
  double aperture;
  bool hit;
  int row, column;
};
void PrintTo(const HitRow& r, std::ostream* os) {
  *os << r.name;
}

class TableHitTest : public ::testing::TestWithParam<HitRow> {};

// Columns 10 and 30 wide, rows 5, 5 and 10 high, top-left corner at (100, 200, 0).
TEST_P(TableHitTest, PointFindsItsCell) {
  // The columns span x 100..110 and 110..140, and the rows run down from y 200 to 195, 190 and
  // 180. So (125, 185) lies in column 1 and row 2, and the far corner (140, 180) still counts as
  // inside.
  const HitRow& r = GetParam();
  AcDbTable t;
  t.setSize(3, 2);
  t.setPosition(AcGePoint3d(100, 200, 0));
  t.setColumnWidth(0, 10);
  t.setColumnWidth(1, 30);
  t.setRowHeight(0, 5);
  t.setRowHeight(1, 5);
  t.setRowHeight(2, 10);
  // Both start at 99 so that a miss is seen to write -1 into each of them.
  int row = 99, column = 99;
  EXPECT_EQ(t.hitTest(r.point, r.view, r.aperture, r.aperture, row, column), r.hit);
  if (r.hit) {
    EXPECT_EQ(row, r.row);
    EXPECT_EQ(column, r.column);
  } else {
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -1);
  }
}

// Looking straight down onto the table's plane from above, as in the AbovePlaneLookingDown row.
const AcGeVector3d kDown(0, 0, -1);
// clang-format off
const HitRow kHits[] = {
    {"FirstCell", {101, 199, 0}, AcGeVector3d::kZAxis, 0, true, 0, 0},
    {"SecondColumnThirdRow", {125, 185, 0}, AcGeVector3d::kZAxis, 0, true, 2, 1},
    {"TopLeftCorner", {100, 200, 0}, AcGeVector3d::kZAxis, 0, true, 0, 0},
    {"EdgeBetweenColumnsGoesRight", {110, 199, 0}, AcGeVector3d::kZAxis, 0, true, 0, 1},
    {"FarCornerIsLastCell", {140, 180, 0}, AcGeVector3d::kZAxis, 0, true, 2, 1},
    {"LeftOfTable", {99.9, 199, 0}, AcGeVector3d::kZAxis, 0, false, 0, 0},
    {"BelowTable", {105, 179.9, 0}, AcGeVector3d::kZAxis, 0, false, 0, 0},
    {"ApertureReachesOut", {99.5, 199, 0}, AcGeVector3d::kZAxis, 1, true, 0, 0},
    {"ApertureBelow", {139, 179.5, 0}, AcGeVector3d::kZAxis, 1, true, 2, 1},
    {"AbovePlaneLookingDown", {101, 199, 50}, kDown, 0, true, 0, 0},
    {"SlantedViewMovesPoint", {102, 199, 10}, AcGeVector3d(1, 0, -1), 0, true, 0, 1},
    {"ViewAlongThePlane", {101, 199, 0}, AcGeVector3d::kXAxis, 0, false, 0, 0},
    {"NullViewIsPlan", {101, 199, 0}, AcGeVector3d(0, 0, 0), 0, true, 0, 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Pick, TableHitTest, ::testing::ValuesIn(kHits),
                         [](const ::testing::TestParamInfo<HitRow>& i) { return std::string(i.param.name); });

// A sub-selection is stored as row min, row max, column min and column max. getSubSelection
// answers eNotApplicable while none is set.
TEST_F(TableTest, SubSelectionIsARangeInsideTheTable) {
  AcDbTable t;
  t.setSize(3, 4);
  EXPECT_FALSE(t.hasSubSelection());
  int r0 = -1, r1 = -1, c0 = -1, c1 = -1;
  EXPECT_EQ(t.getSubSelection(r0, r1, c0, c1), Acad::eNotApplicable);
  ASSERT_EQ(t.setSubSelection(1, 2, 0, 3), Acad::eOk);
  EXPECT_TRUE(t.hasSubSelection());
  EXPECT_TRUE(t.isSubSelectionVisible());
  EXPECT_EQ(t.getSubSelection(r0, r1, c0, c1), Acad::eOk);
  EXPECT_EQ(std::vector<int>({r0, r1, c0, c1}), std::vector<int>({1, 2, 0, 3}));
  // Reversed or outside ranges leave the selection as it was.
  EXPECT_EQ(t.setSubSelection(2, 1, 0, 0), Acad::eInvalidIndex);
  // Row 3 is past the last row of the 3-row table.
  EXPECT_EQ(t.setSubSelection(0, 3, 0, 0), Acad::eInvalidIndex);
  EXPECT_EQ(t.setSubSelection(0, 0, -1, 0), Acad::eInvalidIndex);
  EXPECT_EQ(t.getSubSelection(r0, r1, c0, c1), Acad::eOk);
  EXPECT_EQ(r0, 1);
  // A smaller table drops a selection that no longer fits.
  t.setSize(2, 4);
  EXPECT_FALSE(t.hasSubSelection());
  t.setSubSelection(0, 0, 0, 0);
  EXPECT_EQ(t.clearSubSelection(), Acad::eOk);
  EXPECT_FALSE(t.hasSubSelection());
}

// Each table added to model space gets its own anonymous block. The names are numbered in the
// order the tables were added (*T1, then *T2), and the block lists only that table as its
// reference.
TEST_F(TableTest, ClosedTableGetsAnAnonymousBlockThatNamesItAsItsOnlyReference) {
  AcDbObjectId first = addTable(1, 1);
  AcDbObjectId second = addTable(1, 1);
  AcDbObjectId blocks[2];
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i ? "second table" : "first table");
    AcDbTable* t = open(i ? second : first, AcDb::kForRead);
    blocks[i] = t->blockTableRecord();
    t->close();
    AcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, blocks[i], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(rec->isAnonymous());
    EXPECT_FALSE(rec->isLayout());
    EXPECT_EQ(CString(standin::recordName(rec)), i ? _T("*T2") : _T("*T1"));
    AcDbObjectIdArray refs;
    EXPECT_EQ(rec->getBlockReferenceIds(refs), Acad::eOk);
    ASSERT_EQ(refs.length(), 1);
    EXPECT_EQ(refs[0], i ? second : first);
    rec->close();
  }
  EXPECT_NE(blocks[0], blocks[1]);
}

// Erasing the table erases its block too. Reopening the erased table with the fourth argument true
// allows erase(false), which brings the block back under the same id.
TEST_F(TableTest, ErasingTheTableErasesItsBlockAndUnerasingBringsItBack) {
  AcDbObjectId id = addTable(1, 1);
  AcDbTable* t = open(id, AcDb::kForWrite);
  AcDbObjectId block = t->blockTableRecord();
  ASSERT_EQ(t->erase(), Acad::eOk);
  t->close();
  EXPECT_TRUE(block.isErased());
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite, true), Acad::eOk);
  o->erase(false);
  o->close();
  EXPECT_FALSE(block.isErased());
  t = open(id, AcDb::kForRead);
  EXPECT_EQ(t->blockTableRecord(), block);
  t->close();
}

// The position is the top-left corner: 2 rows of the default height go down in y, 3 columns of the
// default width go right in x, and z stays at 2. The table also counts as a block reference.
TEST_F(TableTest, ExtentsAreTheGridBelowAndRightOfThePosition) {
  AcDbTable t;
  t.setSize(2, 3);
  t.setPosition(AcGePoint3d(10, 50, 2));
  AcDbExtents ext;
  ASSERT_EQ(t.getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(10, 50 - 2 * AcDbTable::kDefaultRowHeight, 2)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(10 + 3 * AcDbTable::kDefaultColumnWidth, 50, 2)));
  EXPECT_TRUE(t.isKindOf(AcDbBlockReference::desc()));
}

// "rows" gives the row count as a kLong, and "Width" gives the sum of the column widths, here 2 of
// the default width. A name the table does not know, such as "Radius", returns false.
TEST_F(TableTest, PropertiesForObjectPropertyFields) {
  AcDbTable t;
  t.setSize(3, 2);
  AcValue v;
  ASSERT_TRUE(standin::DbAccess::property(&t, _T("rows"), v));
  EXPECT_EQ(v.dataType(), AcValue::kLong);
  EXPECT_EQ(static_cast<double>(v), 3);
  ASSERT_TRUE(standin::DbAccess::property(&t, _T("Width"), v));
  EXPECT_DOUBLE_EQ(static_cast<double>(v), 2 * AcDbTable::kDefaultColumnWidth);
  EXPECT_FALSE(standin::DbAccess::property(&t, _T("Radius"), v));
}

}  // namespace
