// Formatting a range of several cells in the stand-in Excel as Excel does it: a border on one
// edge reaches only the cells of that edge, inside borders part the cells, merged areas never
// overlap, values Excel has no meaning for are refused, and an empty text leaves a cell empty.
#include <gtest/gtest.h>
#include "ExcelWorkbookFixture.h"
#include "xlrange.h"
#include <functional>

using namespace exceltest;

namespace {

// The dispatch ids these tests call by late binding on ranges, borders and interiors. A wrong id
// reaches a different member without any compile error.
enum : DISPID { kValue = 0x6, kColorIndex = 0x61, kLineStyle = 0x77, kWeight = 0x78, kInterior = 0x81 };
enum : DISPID { kHorizontal = 0x88, kVertical = 0x89, kBorders = 0x1B3, kMerge = 0x234 };
// kNone is what LineStyle answers for a side with no line, and linesOf compares against its text.
// kContinuous is the only style these tests draw.
constexpr LONG kContinuous = 1, kNone = -4142;

// Each test gets a freshly added workbook. book holds that workbook and sheet holds its first
// sheet, both released in TearDown.
class RangeFormats : public ExcelWorkbooks {
 protected:
  void SetUp() override {
    ExcelWorkbooks::SetUp();
    static BYTE params[] = VTS_VARIANT;
    LPDISPATCH added = nullptr;
    // The add method is called with its one argument missing (kMissing). The returned dispatch is
    // attached to book, which then owns that reference.
    workbooks.InvokeHelper(0xB5, DISPATCH_METHOD, VT_DISPATCH, &added, params,
                           static_cast<const VARIANT*>(&kMissing));
    book.AttachDispatch(added);
    sheet.AttachDispatch(sheetOf(book, 1));
  }
  void TearDown() override {
    // The sheet is released before the book, and both before the base fixture's TearDown runs, so
    // no reference to either is still held then.
    sheet.ReleaseDispatch();
    book.ReleaseDispatch();
    ExcelWorkbooks::TearDown();
  }
  // The model behind the sheet, to see what a file would be written from.
  xl::Sheet& model() {
    // A1 is used only to reach its sheet. The dynamic_cast on a reference throws std::bad_cast if
    // the dispatch is not an xl::XlRange, so the test fails instead of reading the wrong object.
    COleDispatchDriver r(range(sheet, "A1"));
    return *dynamic_cast<xl::XlRange&>(*r.m_lpDispatch).sheet();
  }
  // Returns Borders(index) of the range, owned by the caller. The range and Borders drivers
  // release their own references when they leave scope.
  LPDISPATCH border(const char* reference, LONG index) {
    COleDispatchDriver r(range(sheet, reference));
    COleDispatchDriver borders(object(r, kBorders));
    return item(borders, index);
  }
  // A border member of a range as Excel answers it; "null" when its lines differ.
  std::string borderValue(const char* reference, LONG index, DISPID member) {
    COleDispatchDriver b(border(reference, index));
    COleVariant v;
    // Any answer other than VT_NULL is read from lVal, so this assumes an I4 answer. For example,
    // a continuous line gives "1".
    b.InvokeHelper(member, DISPATCH_PROPERTYGET, VT_VARIANT, &v, VTS_NONE);
    return v.vt == VT_NULL ? "null" : std::to_string(v.lVal);
  }
  // The lines a cell has: L, T, B, R for its sides, D and U for its diagonals.
  std::string linesOf(const char* reference) {
    std::string out;
    static const struct {
      LONG index;
      char letter;
    } kLines[] = {{7, 'L'}, {8, 'T'}, {9, 'B'}, {10, 'R'}, {5, 'D'}, {6, 'U'}};
    for (auto [index, letter] : kLines)
      if (borderValue(reference, index, kLineStyle) != std::to_string(kNone)) out += letter;
    return out;
  }
  // Reads merged areas from the model rather than through automation, in the model's own order, as
  // addresses such as "A1:C3".
  std::vector<std::string> merges() {
    std::vector<std::string> out;
    for (const xl::Area& a : model().merges) out.push_back(xl::areaAddress(a, false, false));
    return out;
  }
  // Calls Merge with its argument missing.
  void merge(const char* reference) {
    COleDispatchDriver r(range(sheet, reference));
    static BYTE params[] = VTS_VARIANT;
    r.InvokeHelper(kMerge, DISPATCH_METHOD, VT_EMPTY, nullptr, params,
                   static_cast<const VARIANT*>(&kMissing));
  }
  COleDispatchDriver book, sheet;
};

// lines holds the expected linesOf answer for each of the nine cells of B2:D4.
struct EdgeRow {
  const char* name;
  LONG index;
  const char* lines[9];  // B2:D4 row by row
};
// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const EdgeRow& r, std::ostream* os) {
  *os << r.name;
}

class BorderIndexes : public RangeFormats, public testing::WithParamInterface<EdgeRow> {};

// Draws one border index on B2:D4 and then reads every cell back. In InsideVertical, C2 answers
// "LR" because the B|C and C|D lines both bound it, while B2 gets only R.
TEST_P(BorderIndexes, ReachTheCellsOfTheirEdgeOrBetweenTheCells) {
  const EdgeRow& row = GetParam();
  {
    // The scope releases the Border dispatch before any cell is read.
    COleDispatchDriver b(border("B2:D4", row.index));
    b.SetProperty(kLineStyle, VT_I4, kContinuous);
  }
  const char* cells[] = {"B2", "C2", "D2", "B3", "C3", "D3", "B4", "C4", "D4"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(linesOf(cells[i]), row.lines[i]) << cells[i];
  // Cells around the range must stay bare, so a line stays off the neighbouring cell on its far
  // side.
  for (const char* outside : {"A1", "C1", "E1", "A3", "E3", "A5", "C5", "E5"})
    EXPECT_EQ(linesOf(outside), "") << outside;
  // The range answers with the lines the border drew.
  EXPECT_EQ(borderValue("B2:D4", row.index, kLineStyle), std::to_string(kContinuous));
}

// clang-format off
const EdgeRow kEdges[] = {
    {"EdgeLeft", 7, {"L", "", "", "L", "", "", "L", "", ""}},
    {"EdgeTop", 8, {"T", "T", "T", "", "", "", "", "", ""}},
    {"EdgeBottom", 9, {"", "", "", "", "", "", "B", "B", "B"}},
    {"EdgeRight", 10, {"", "", "R", "", "", "R", "", "", "R"}},
    {"InsideVertical", 11, {"R", "LR", "L", "R", "LR", "L", "R", "LR", "L"}},
    {"InsideHorizontal", 12, {"B", "B", "B", "TB", "TB", "TB", "T", "T", "T"}},
    {"DiagonalDown", 5, {"D", "D", "D", "D", "D", "D", "D", "D", "D"}},
    {"DiagonalUp", 6, {"U", "U", "U", "U", "U", "U", "U", "U", "U"}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Borders, BorderIndexes, testing::ValuesIn(kEdges),
                         [](const testing::TestParamInfo<EdgeRow>& i) { return std::string(i.param.name); });

// A bottom line on C4 alone leaves B4 and D4 without one, so the bottom edge of B2:D4 is mixed and
// answers "null". The top edge is uniformly empty and answers kNone.
TEST_F(RangeFormats, ARangesBorderIsNullWhenItsLinesDifferAndTheCollectionDrawsAGrid) {
  {
    COleDispatchDriver bottom(border("C4", 9));
    bottom.SetProperty(kWeight, VT_I4, -4138L);
    bottom.SetProperty(kLineStyle, VT_I4, kContinuous);
  }
  EXPECT_EQ(borderValue("B2:D4", 9, kLineStyle), "null");
  EXPECT_EQ(borderValue("B2:D4", 8, kLineStyle), std::to_string(kNone));
  // A single cell has nothing between its cells, so its inside index answers kNone.
  EXPECT_EQ(borderValue("C4", 11, kLineStyle), std::to_string(kNone));  // one cell has no inside
  {
    COleDispatchDriver r(range(sheet, "B2:C3"));
    COleDispatchDriver all(object(r, kBorders));
    // Setting LineStyle on the Borders collection itself draws all four sides of every cell,
    // including the lines between B2:C3's cells.
    all.SetProperty(kLineStyle, VT_I4, kContinuous);
  }
  for (const char* cell : {"B2", "C2", "B3", "C3"}) EXPECT_EQ(linesOf(cell), "LTBR") << cell;
}

// merged is applied left to right, and areas is compared against merges() in the model's order.
struct MergeRow {
  const char* name;
  std::vector<const char*> merged;  // in order
  std::vector<std::string> areas;   // the merged areas afterwards
};
void PrintTo(const MergeRow& r, std::ostream* os) {
  *os << r.name;
}

class MergedAreas : public RangeFormats, public testing::WithParamInterface<MergeRow> {};

// In Overlapping, A1:B2 then B2:C3 share B2 and become the bounding A1:C3. In GrownIntoAThird,
// B1:C2 touches both earlier areas and all three become A1:D3. OneCell leaves no area.
TEST_P(MergedAreas, NeverOverlap) {
  for (const char* reference : GetParam().merged) merge(reference);
  EXPECT_EQ(merges(), GetParam().areas);
}

// clang-format off
const MergeRow kMerges[] = {
    {"TheSameAreaTwice", {"A1:B2", "A1:B2"}, {"A1:B2"}},
    {"InsideAMergedArea", {"A1:C3", "B2:C3"}, {"A1:C3"}},
    {"AroundAMergedArea", {"B2:C3", "A1:D4"}, {"A1:D4"}},
    {"Overlapping", {"A1:B2", "B2:C3"}, {"A1:C3"}},
    {"GrownIntoAThird", {"A1:B1", "C2:D3", "B1:C2"}, {"A1:D3"}},
    {"Apart", {"A1:B1", "A3:B3"}, {"A1:B1", "A3:B3"}},
    {"OneCell", {"C3"}, {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Merges, MergedAreas, testing::ValuesIn(kMerges),
                         [](const testing::TestParamInfo<MergeRow>& i) { return std::string(i.param.name); });

// Alerts are switched off before merging over a second value. Merging A1:B2 into the existing
// B2:C3 grows the area to A1:C3, keeping only A1's text and emptying B2.
TEST_F(RangeFormats, AMergeThatTakesInAnotherKeepsOnlyTheUpperLeftValue) {
  app.SetProperty(0x157, VT_BOOL, FALSE);  // DisplayAlerts
  put(sheet, "A1", COleVariant(T("kept")));
  put(sheet, "B2", COleVariant(T("dropped")));
  merge("B2:C3");
  merge("A1:B2");
  EXPECT_EQ(merges(), std::vector<std::string>{"A1:C3"});
  EXPECT_EQ(shown(sheet, "A1"), "kept");
  EXPECT_EQ(shown(sheet, "B2"), "");
}

// set performs a single assignment on B2:C3. error is the expected automation error text, or empty
// when the value is accepted.
struct RefusalRow {
  const char* name;
  std::function<void(COleDispatchDriver& range)> set;
  const char* error;  // empty: Excel takes the value
};
void PrintTo(const RefusalRow& r, std::ostream* os) {
  *os << r.name;
}

// The caller owns the returned Border dispatch. The index 4 and 13 rows release it themselves.
LPDISPATCH borderItem(COleDispatchDriver& range, LONG index) {
  COleDispatchDriver borders(object(range, kBorders));
  return item(borders, index);
}

// A member of the range (no step) or of its Interior or Borders (one step).
void setOn(COleDispatchDriver& range, std::vector<DISPID> path, DISPID member, LONG value) {
  if (path.empty()) {
    range.SetProperty(member, VT_I4, value);
    return;
  }
  COleDispatchDriver below(object(range, path.front()));
  below.SetProperty(member, VT_I4, value);
}

void setBorder(COleDispatchDriver& range, LONG index, DISPID member, LONG value) {
  COleDispatchDriver b(borderItem(range, index));
  b.SetProperty(member, VT_I4, value);
}

class RefusedValues : public RangeFormats, public testing::WithParamInterface<RefusalRow> {};

// The error must match exactly. The model must have no cells exactly when an error is expected, so
// every accepted row has to create cell entries, while a refused one leaves the sheet untouched.
// For example, ColorIndex 56 passes and 57 fails.
TEST_P(RefusedValues, RaiseExcelsErrorAndChangeNoCell) {
  COleDispatchDriver r(range(sheet, "B2:C3"));
  EXPECT_EQ(errorOf([&] { GetParam().set(r); }), GetParam().error);
  EXPECT_EQ(model().cells.empty(), *GetParam().error != 0);
}

// clang-format off
const RefusalRow kRefusals[] = {
    {"BorderIndexBelow", [](COleDispatchDriver& r) { borderItem(r, 4)->Release(); }, "Unable to get the Item property of the Borders class"},
    {"BorderIndexAbove", [](COleDispatchDriver& r) { borderItem(r, 13)->Release(); }, "Unable to get the Item property of the Borders class"},
    {"BorderColourOutsideThePalette", [](COleDispatchDriver& r) { setBorder(r, 9, kColorIndex, 57); }, "Unable to set the ColorIndex property of the Border class"},
    {"BorderColourZero", [](COleDispatchDriver& r) { setBorder(r, 9, kColorIndex, 0); }, "Unable to set the ColorIndex property of the Border class"},
    {"BorderLineStyle", [](COleDispatchDriver& r) { setBorder(r, 9, kLineStyle, 3); }, "Unable to set the LineStyle property of the Border class"},
    {"BorderWeight", [](COleDispatchDriver& r) { setBorder(r, 9, kWeight, 3); }, "Unable to set the Weight property of the Border class"},
    {"BordersColour", [](COleDispatchDriver& r) { setOn(r, {kBorders}, kColorIndex, 99); }, "Unable to set the ColorIndex property of the Borders class"},
    {"InteriorColour", [](COleDispatchDriver& r) { setOn(r, {kInterior}, kColorIndex, 57); }, "Unable to set the ColorIndex property of the Interior class"},
    {"HorizontalAlignment", [](COleDispatchDriver& r) { setOn(r, {}, kHorizontal, 99); }, "Unable to set the HorizontalAlignment property of the Range class"},
    {"VerticalAlignment", [](COleDispatchDriver& r) { setOn(r, {}, kVertical, 1); }, "Unable to set the VerticalAlignment property of the Range class"},
    {"LastPaletteColour", [](COleDispatchDriver& r) { setOn(r, {kInterior}, kColorIndex, 56); }, ""},
    {"NoFill", [](COleDispatchDriver& r) { setOn(r, {kInterior}, kColorIndex, -4142); }, ""},
    {"AutomaticBorderColour", [](COleDispatchDriver& r) { setBorder(r, 12, kColorIndex, -4105); }, ""},
    {"Hairline", [](COleDispatchDriver& r) { setBorder(r, 7, kWeight, 1); }, ""},
    {"SlantDashDot", [](COleDispatchDriver& r) { setBorder(r, 8, kLineStyle, 13); }, ""},
    {"GeneralAlignment", [](COleDispatchDriver& r) { setOn(r, {}, kHorizontal, 1); }, ""},
    {"BottomAlignment", [](COleDispatchDriver& r) { setOn(r, {}, kVertical, -4107); }, ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Values, RefusedValues, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalRow>& i) {
                           // Test names come from each row's name.
                           return std::string(i.param.name);
                         });

// Writing "" over "before" reads back VT_EMPTY.
TEST_F(RangeFormats, AnEmptyTextLeavesTheCellEmpty) {
  put(sheet, "A1", COleVariant(T("before")));
  put(sheet, "A1", COleVariant(T("")));
  COleDispatchDriver r(range(sheet, "A1"));
  COleVariant v;
  r.InvokeHelper(kValue, DISPATCH_PROPERTYGET, VT_VARIANT, &v, VTS_NONE);
  EXPECT_EQ(v.vt, VT_EMPTY);
  // ASSERT stops the test before find's result is dereferenced if the cell is missing. The cell
  // stays in the model with Empty as its kind.
  ASSERT_NE(model().find(1, 1), nullptr);  // the cell is there, holding nothing
  EXPECT_EQ(model().find(1, 1)->value.kind, xl::CellValue::Empty);
}

}  // namespace
