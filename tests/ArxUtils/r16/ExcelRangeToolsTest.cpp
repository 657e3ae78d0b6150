// The release-16 Excel routines against the stand-in Excel: formatting collected and applied
// in groups, merging, block writes and reads, cells, comments, sheets, navigation, and what
// each answers when Excel refuses.
#include "ExcelTestSheet.h"
#include "r16/ExcelRangeCalls.h"
#include "TempPath.h"
#include <algorithm>

using namespace excelsheet;
using namespace ExcelRangeCalls;

namespace {

// Excel constants for alignment and for the shift direction of inserted cells.
constexpr int kCenter = -4108, kTop = -4160, kRight = -4152, kShiftDown = -4121;

// The reference texts the worksheet was asked for, in order.
std::vector<std::string> rangeTexts() {
  std::vector<std::string> out;
  // Each recorded Range call keeps its first argument with a five-character "BSTR:" prefix.
  // substr(5) drops the prefix and leaves the reference text.
  for (auto& c : callsOf("Worksheet", ExcelDispId::kRange)) out.push_back(c.args.at(0).substr(5));  // "BSTR:"
  return out;
}

// A group holds one more reference than it has commas.
size_t countOf(const std::string& text, char c) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), c));
}

using PendingFormats = AttachedSheet;

// 45 one-cell references of one colour go out in groups of 20, 20 and 5, with one Range call per
// group.
TEST_F(PendingFormats, FortyFiveReferencesOfOneColourTakeThreeCalls) {
  for (int row = 1; row <= 45; ++row) ASSERT_EQ(ExcelUtils::AddPendingColor(row, 2, row, 2, 6), 1);
  // Adding only stores the references. No Range call happens until ApplyPendingColors.
  EXPECT_TRUE(callsOf("Worksheet", ExcelDispId::kRange).empty());  // collecting calls nothing
  ASSERT_EQ(ExcelUtils::ApplyPendingColors(), 1);
  std::vector<std::string> groups = rangeTexts();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(countOf(groups[0], ',') + 1, 20u);
  EXPECT_EQ(countOf(groups[1], ',') + 1, 20u);
  EXPECT_EQ(countOf(groups[2], ',') + 1, 5u);
  // References keep the order in which they were added, within each group and across groups.
  EXPECT_EQ(groups[0].substr(0, 10), "$B$1,$B$2,");
  EXPECT_EQ(groups[2], "$B$41,$B$42,$B$43,$B$44,$B$45");
  for (const char* cell : {"$B$1", "$B$20", "$B$21", "$B$45"})
    EXPECT_EQ(numberAt(cell, {kInterior}, kColorIndex), 6) << cell;
  // $B$46 was never added, so it keeps -4142 (no fill).
  EXPECT_EQ(numberAt("$B$46", {kInterior}, kColorIndex), -4142);
  // Applied once: the store is empty afterwards.
  standin::recordExcelCalls(true);
  EXPECT_EQ(ExcelUtils::ApplyPendingColors(), 1);
  EXPECT_TRUE(rangeTexts().empty());
}

TEST_F(PendingFormats, LongAddressesAreCutBelowWhatExcelTakes) {
  // Far rectangles have long references: 20 of them would pass 255 characters.
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(ExcelUtils::AddPendingWrapText(1048000 + i, 16000, 1048000 + i, 16384), 1);
  ASSERT_EQ(ExcelUtils::ApplyPendingWrapText(), 1);
  std::vector<std::string> groups = rangeTexts();
  // More than one group proves that the split comes from the length of the text, since 20
  // references alone would fit one group by count.
  ASSERT_GT(groups.size(), 1u);
  size_t references = 0;
  for (const std::string& g : groups) {
    EXPECT_LE(g.size(), 255u) << g;
    references += countOf(g, ',') + 1;
  }
  EXPECT_EQ(references, 20u);
  // The last rectangle's far corner is wrapped, so no reference was lost when the groups were cut.
  EXPECT_EQ(numberAt("$XFD$1048019", {}, kWrapText), -1);  // TRUE
}

// Each distinct value gets its own list and its own Range call: centre and right alignment, bold
// and italic.
TEST_F(PendingFormats, EachMapKeyIsAppliedWithItsOwnValue) {
  ASSERT_EQ(ExcelUtils::AddPendingHorizontalAlignment(1, 1, 2, 2, kCenter), 1);
  ASSERT_EQ(ExcelUtils::AddPendingHorizontalAlignment(3, 1, 3, 1, kRight), 1);
  ASSERT_EQ(ExcelUtils::AddPendingVerticalAlignment(1, 1, 1, 1, kTop), 1);
  // From the checks: the arguments are the corners, then bold, then italic. Bold covers $A$1:$C$1
  // and $A$2, and italic covers only $A$2.
  ASSERT_EQ(ExcelUtils::AddPendingFontStyle(1, 1, 1, 3, 1, 0), 1);
  ASSERT_EQ(ExcelUtils::AddPendingFontStyle(2, 1, 2, 1, 1, 1), 1);
  ASSERT_EQ(ExcelUtils::AddPendingFontStyle(5, 5, 5, 5, 0, 0), 1);  // nothing asked: nothing kept
  ASSERT_EQ(ExcelUtils::ApplyPendingHorizontalAlignments(), 1);
  ASSERT_EQ(ExcelUtils::ApplyPendingVerticalAlignments(), 1);
  ASSERT_EQ(ExcelUtils::ApplyPendingFontStyles(), 1);
  EXPECT_EQ(numberAt("$B$2", {}, kHorizontalAlignment), kCenter);
  EXPECT_EQ(numberAt("$A$3", {}, kHorizontalAlignment), kRight);
  EXPECT_EQ(numberAt("$A$1", {}, kVerticalAlignment), kTop);
  EXPECT_EQ(numberAt("$C$1", {kFont}, kBold), -1);
  EXPECT_EQ(numberAt("$C$1", {kFont}, kItalic), 0);
  EXPECT_EQ(numberAt("$A$2", {kFont}, kItalic), -1);
  EXPECT_EQ(numberAt("$E$5", {kFont}, kBold), 0);
  std::vector<std::string> groups = rangeTexts();
  // A rectangle of several cells is written as two corners joined by ':', and a list's references
  // are joined by commas.
  EXPECT_NE(std::find(groups.begin(), groups.end(), "$A$1:$C$1,$A$2"), groups.end());
  EXPECT_NE(std::find(groups.begin(), groups.end(), "$A$2"), groups.end());  // the italic list
}

// The pending wrap of (2,2,2,2) sends "$B$2", while the merge of the same kind of rectangle sends
// "$C$3:$C$3".
TEST_F(PendingFormats, AOneCellRectangleIsTheCellAloneButAMergeAlwaysNamesTwoCorners) {
  ASSERT_EQ(ExcelUtils::AddPendingWrapText(2, 2, 2, 2), 1);
  ASSERT_EQ(ExcelUtils::ApplyPendingWrapText(), 1);
  ASSERT_EQ(ExcelUtils::MergeCells(3, 3, 3, 3), 1);
  EXPECT_EQ(rangeTexts(), (std::vector<std::string>{"$B$2", "$C$3:$C$3"}));
}

// Releasing s_worksheet makes the apply fail. The pending bold for $A$4:$B$4 must survive, so the
// retry on the restored worksheet still applies it.
TEST_F(PendingFormats, AFailedApplyKeepsTheStoreForTheNextTry) {
  ASSERT_EQ(ExcelUtils::AddPendingFontStyle(4, 1, 4, 2, 1, 0), 1);
  // This copy holds the worksheet so it can be put back after the release.
  COleDispatchDriver sheet = ExcelUtils::s_worksheet;
  ExcelUtils::s_worksheet.ReleaseDispatch();
  EXPECT_EQ(ExcelUtils::ApplyPendingFontStyles(), 0);
  EXPECT_EQ(boxes().size(), 1u);  // reported
  ExcelUtils::s_worksheet = sheet;
  EXPECT_EQ(ExcelUtils::ApplyPendingFontStyles(), 1);
  EXPECT_EQ(numberAt("$B$4", {kFont}, kBold), -1);
}

// Row, column and corner numbers below 1 are refused before anything is built or called.
struct CornerRow {
  const char* name;
  // Takes the first row, first column, second row and second column, in the order the collectors
  // pass them.
  int (*collect)(int, int, int, int);
};
void PrintTo(const CornerRow& r, std::ostream* os) {
  *os << r.name;
}

class CornersBelowOne : public AttachedSheet, public testing::WithParamInterface<CornerRow> {};

TEST_P(CornersBelowOne, AreRefusedWithoutACall) {
  // Each set has one coordinate below 1, once in each of the four positions. The -1 checks
  // negatives as well as 0.
  const int corners[][4] = {{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, -1, 1}, {1, 1, 1, 0}};
  for (auto& c : corners) EXPECT_EQ(GetParam().collect(c[0], c[1], c[2], c[3]), 0);
  // A refusal neither calls Excel nor reports anything.
  EXPECT_TRUE(standin::excelCalls().empty());
  EXPECT_TRUE(boxes().empty());
}

// clang-format off
const CornerRow kCollectors[] = {
    {"Colour", [](int a, int b, int c, int d) { return ExcelUtils::AddPendingColor(a, b, c, d, 3); }},
    {"FontStyle", [](int a, int b, int c, int d) { return ExcelUtils::AddPendingFontStyle(a, b, c, d, 1, 1); }},
    {"Horizontal", [](int a, int b, int c, int d) { return ExcelUtils::AddPendingHorizontalAlignment(a, b, c, d, kCenter); }},
    {"Vertical", [](int a, int b, int c, int d) { return ExcelUtils::AddPendingVerticalAlignment(a, b, c, d, kTop); }},
    {"Wrap", [](int a, int b, int c, int d) { return ExcelUtils::AddPendingWrapText(a, b, c, d); }},
    {"Merge", [](int a, int b, int c, int d) { return ExcelUtils::MergeCells(a, b, c, d); }},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Collect, CornersBelowOne, testing::ValuesIn(kCollectors),
                         [](const testing::TestParamInfo<CornerRow>& i) {
                           // The row name becomes the test name suffix, so names must stay
                           // letters, digits or underscores.
                           return std::string(i.param.name);
                         });

// The routines that answer 1 or 0: 1 when Excel took the call, 0 (after one report) when the
// worksheet it works on is gone.
struct ResultRow {
  const char* name;
  int (*call)();
};
void PrintTo(const ResultRow& r, std::ostream* os) {
  *os << r.name;
}

class RoutineResults : public AttachedSheet, public testing::WithParamInterface<ResultRow> {};

// Each routine runs twice: first attached to a worksheet, then after s_worksheet is released.
TEST_P(RoutineResults, AreOneWhenDoneAndZeroWithAReportWhenExcelRefuses) {
  EXPECT_EQ(GetParam().call(), 1);
  EXPECT_TRUE(boxes().empty());
  ExcelUtils::s_worksheet.ReleaseDispatch();
  EXPECT_EQ(GetParam().call(), 0);
  EXPECT_EQ(boxes().size(), 1u);
}

// clang-format off
const ResultRow kResults[] = {
    {"Font", [] { return ExcelUtils::SetRangeFont(_T("$A$1"), 1, 1); }},
    {"Horizontal", [] { return ExcelUtils::SetRangeHorizontalAlignment(_T("$A$1"), kCenter); }},
    {"Vertical", [] { return ExcelUtils::SetRangeVerticalAlignment(_T("$A$1"), kTop); }},
    {"Colour", [] { return ExcelUtils::SetRangeColorIndex(_T("$A$1:$B$2"), 4); }},
    {"Border", [] { return ExcelUtils::SetRangeBorder(_T("$A$1"), 9, -4138, 1, 3); }},
    {"Wrap", [] { return ExcelUtils::SetRangeWrapText(_T("$A$1")); }},
    {"Merge", [] { return ExcelUtils::MergeCells(1, 1, 2, 2); }},
    {"Comment", [] { return ExcelUtils::SetCellComment(_T("$A$1"), _T("note")); }},
    {"Insert", [] { return ExcelUtils::InsertCells(1, 1, kShiftDown); }},
    {"AutoFitColumns", [] { return ExcelUtils::AutoFitColumns(); }},
    {"AutoFitRows", [] { return ExcelUtils::AutoFitRows(); }},
    {"CellValue", [] { COleVariant v(2.5); return ExcelUtils::SetCellValue(1, 1, v); }},
    {"ApplyFontStyles", [] { ExcelUtils::AddPendingFontStyle(1, 1, 1, 1, 1, 0); return ExcelUtils::ApplyPendingFontStyles(); }},
    {"ApplyColours", [] { ExcelUtils::AddPendingColor(1, 1, 1, 1, 5); return ExcelUtils::ApplyPendingColors(); }},
    {"WriteTextArray", [] { ExcelUtils::CreateTextArray(1, 1); return ExcelUtils::WriteTextArray(_T("$A$1")); }},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Routines, RoutineResults, testing::ValuesIn(kResults),
                         [](const testing::TestParamInfo<ResultRow>& i) {
                           return std::string(i.param.name);
                         });

// What a failed call reports: a refusal by Excel (a dispatch exception) with Excel's own status,
// any other automation error with the status it carries.
struct RefusalRow {
  const char* name;
  // When true, s_worksheet is released before the call.
  bool releaseSheet;
  int (*call)();
  // The exact text of the single message box expected.
  const char* box;
};
void PrintTo(const RefusalRow& r, std::ostream* os) {
  *os << r.name;
}
class RefusalReports : public AttachedSheet, public testing::WithParamInterface<RefusalRow> {};

TEST_P(RefusalReports, NameTheStatusOfTheError) {
  if (GetParam().releaseSheet) ExcelUtils::s_worksheet.ReleaseDispatch();
  EXPECT_EQ(GetParam().call(), 0);
  // Exactly one message box, holding that text.
  EXPECT_EQ(boxes(), std::vector<std::string>{GetParam().box});
}

// clang-format off
const RefusalRow kRefusals[] = {
    {"ExcelRefusesTheFont", false, [] { return ExcelUtils::SetRangeFont(_T("no such range"), 1, 0); },
     "\nExcelUtils(483): OLE Execption caught: SCODE = 800a03ec"},
    {"ExcelRefusesTheComment", false, [] { return ExcelUtils::SetCellComment(_T("$A$0"), _T("note")); },
     "\nExcelUtils(483): OLE Execption caught: SCODE = 800a03ec"},
    {"NoWorksheet", true, [] { return ExcelUtils::SetRangeFont(_T("$A$1"), 1, 0); },
     "Invalid pointer\r\n"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Calls, RefusalReports, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalRow>& i) {
                           return std::string(i.param.name);
                         });

// Empty references are refused with no message. A zero row in InsertCells is refused with one
// message. Neither case calls Excel.
TEST_F(AttachedSheet, EmptyReferencesAndCellsWithoutAReferenceCallNothing) {
  EXPECT_EQ(ExcelUtils::SetRangeFont(_T(""), 1, 1), 0);
  EXPECT_EQ(ExcelUtils::SetRangeBorder(_T(""), 9, 2, 1, 3), 0);
  EXPECT_EQ(ExcelUtils::GetRangeWidth(_T("")), 0.0);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(ExcelUtils::InsertCells(0, 2, kShiftDown), 0);
  EXPECT_EQ(boxes(),
            (std::vector<std::string>{"The row index and column index should be a positive number."}));
  EXPECT_TRUE(standin::excelCalls().empty());
}

TEST_F(AttachedSheet, BordersTakeWeightAndStyleAndTheColourUnlessItIsAutomatic) {
  // Border 9 is the bottom edge, kBottomEdge in the formatted-workbook test.
  ASSERT_EQ(ExcelUtils::SetRangeBorder(_T("$B$2"), 9, -4138, 1, 3), 1);
  EXPECT_EQ(numberAt("$B$2", {kBorders}, kWeight, 9), -4138);
  EXPECT_EQ(numberAt("$B$2", {kBorders}, kLineStyle, 9), 1);
  EXPECT_EQ(numberAt("$B$2", {kBorders}, kColorIndex, 9), 3);
  // kAutomaticColor skips the colour, so the red 3 set before stays on the edge.
  ASSERT_EQ(ExcelUtils::SetRangeBorder(_T("$B$2"), 9, 2, -4115, kAutomaticColor), 1);
  EXPECT_EQ(numberAt("$B$2", {kBorders}, kWeight, 9), 2);
  EXPECT_EQ(numberAt("$B$2", {kBorders}, kLineStyle, 9), -4115);
  EXPECT_EQ(numberAt("$B$2", {kBorders}, kColorIndex, 9), 3);  // left as it was
}

// Merging a block with several filled cells would make Excel ask before discarding values. The
// routine turns DisplayAlerts off around the merge and then sets it back.
TEST_F(AttachedSheet, MergingHidesExcelsQuestionAndBringsTheAlertsSettingBack) {
  excel({"SET", "$A$1:$B$2", "full"});
  // Recording starts over, so only the merge's own writes to DisplayAlerts are counted.
  standin::recordExcelCalls(true);
  ASSERT_EQ(ExcelUtils::MergeCells(1, 1, 2, 2), 1);
  EXPECT_TRUE(boxes().empty());  // Excel asked nothing
  BOOL alerts = FALSE;
  ExcelUtils::s_application.GetProperty(ExcelDispId::kDisplayAlerts, VT_BOOL, &alerts);
  EXPECT_TRUE(alerts);
  std::vector<std::string> puts;
  // Only entries with a nonempty put are property writes. Reads of DisplayAlerts are left out.
  for (auto& c : callsOf("Application", ExcelDispId::kDisplayAlerts))
    if (!c.put.empty()) puts.push_back(c.put);
  EXPECT_EQ(puts, (std::vector<std::string>{"BOOL:False", "BOOL:True"}));
}

// The setting goes back to the value read before the merge, not to TRUE. Even a failed merge
// leaves it as the test set it.
TEST_F(AttachedSheet, AFailedMergeBringsTheAlertsSettingBackToo) {
  ExcelUtils::s_worksheet.ReleaseDispatch();
  EXPECT_EQ(ExcelUtils::MergeCells(1, 1, 2, 2), 0);
  BOOL alerts = FALSE;
  ExcelUtils::s_application.GetProperty(ExcelDispId::kDisplayAlerts, VT_BOOL, &alerts);
  EXPECT_TRUE(alerts);
  // A user who had turned them off keeps them off.
  ExcelUtils::s_application.SetProperty(ExcelDispId::kDisplayAlerts, VT_BOOL, FALSE);
  EXPECT_EQ(ExcelUtils::MergeCells(1, 1, 2, 2), 0);
  ExcelUtils::s_application.GetProperty(ExcelDispId::kDisplayAlerts, VT_BOOL, &alerts);
  EXPECT_FALSE(alerts);
}

TEST_F(AttachedSheet, ATextArrayWritesItsBlockAndKeepsNothingOutsideItsBounds) {
  // Two rows by three columns, indexed from 0. Texts outside these bounds are dropped without a
  // message.
  ASSERT_EQ(ExcelUtils::CreateTextArray(2, 3), 1);
  ExcelUtils::SetArrayText(_T("first"), 0, 0);
  ExcelUtils::SetArrayText(_T("last"), 1, 2);
  // Row 2 and column 3 are one past the last index, and -1 is one below the first.
  for (auto [row, column] : {std::pair{2, 0}, std::pair{0, 3}, std::pair{-1, 0}, std::pair{0, -1}})
    ExcelUtils::SetArrayText(_T("outside"), row, column);
  ASSERT_EQ(ExcelUtils::WriteTextArray(_T("$B$2")), 1);
  EXPECT_EQ(textAt("$B$2", {}, ExcelDispId::kText), "first");
  EXPECT_EQ(textAt("$D$3", {}, ExcelDispId::kText), "last");
  EXPECT_EQ(textAt("$C$2", {}, ExcelDispId::kText), "");
  // The cells just outside the block $B$2:$D$3 stay empty.
  for (const char* cell : {"$A$2", "$E$2", "$B$4", "$B$1"})
    EXPECT_EQ(textAt(cell, {}, ExcelDispId::kText), "") << cell;
  // The array is gone: a second write calls nothing, and a text has nowhere to go.
  standin::recordExcelCalls(true);
  EXPECT_EQ(ExcelUtils::WriteTextArray(_T("$B$2")), 1);
  EXPECT_TRUE(standin::excelCalls().empty());
  // SetArrayText with no array throws an MFC CException pointer, which the catch must Delete.
  try {
    ExcelUtils::SetArrayText(_T("x"), 0, 0);
    ADD_FAILURE() << "no exception without an array";
  } catch (CException* e) {
    e->Delete();
  }
  // A zero row count is refused with 0.
  EXPECT_EQ(ExcelUtils::CreateTextArray(0, 3), 0);
}

TEST_F(AttachedSheet, LabelsFillTheirBlock) {
  // Each cell gets "r<row>c<column>", counted from 0 at $C$3. $E$4 is row 1, column 2, and $F$3
  // stays empty, so the block is three columns wide.
  ExcelUtils::FillRowColumnLabels(_T("$C$3"), 3, 2);
  EXPECT_EQ(textAt("$C$3", {}, ExcelDispId::kText), "r0c0");
  EXPECT_EQ(textAt("$E$4", {}, ExcelDispId::kText), "r1c2");
  EXPECT_EQ(textAt("$F$3", {}, ExcelDispId::kText), "");
  ExcelUtils::s_worksheet.ReleaseDispatch();
  ExcelUtils::FillRowColumnLabels(_T("$C$3"), 3, 2);
  // With no worksheet, the routine only reports this message and writes nothing.
  EXPECT_EQ(boxes(), (std::vector<std::string>{"Please specific a worksheet."}));
}

TEST_F(AttachedSheet, ReadingARangeGivesEveryCellItsText) {
  excel({"SET", "$A$1", "1.5"});
  excel({"SET", "$B$1", "abc"});
  excel({"SET", "$C$1", "TRUE"});
  excel({"SET", "$D$1", "5/1/2024"});
  excel({"FORMAT", "$D$1", "m/d/yyyy"});
  excel({"SET", "$A$2", "2"});
  excel({"SET", "$E$2", "last"});
  CRangeTextRows rows;
  ASSERT_EQ(ExcelUtils::ReadRangeTexts(rows, _T("$A$1:$E$2")), 1);
  ASSERT_EQ(rows.size(), 2u);
  // Each row holds one text per column of the range, including empty cells.
  ASSERT_EQ(rows[0]->GetSize(), 5);
  EXPECT_EQ(U(rows[0]->GetAt(0)), "1.5");
  EXPECT_EQ(U(rows[0]->GetAt(1)), "abc");
  EXPECT_EQ(U(rows[0]->GetAt(2)), "TRUE");
  // A date's text depends on the format, so the check only requires that it is not empty.
  EXPECT_NE(U(rows[0]->GetAt(3)), "");
  EXPECT_EQ(U(rows[0]->GetAt(4)), "");
  ASSERT_EQ(rows[1]->GetSize(), 5);
  EXPECT_EQ(U(rows[1]->GetAt(0)), "2");
  // The empty cells $B$2 to $D$2 keep their places, so "last" stays at index 4.
  EXPECT_EQ(U(rows[1]->GetAt(4)), "last");  // still in its own column
  // Rows are added to what the table holds.
  ASSERT_EQ(ExcelUtils::ReadRangeTexts(rows, _T("$A$2:$B$2")), 1);
  EXPECT_EQ(rows.size(), 3u);
}

TEST_F(AttachedSheet, CellsCommentsAndInsertedCells) {
  COleVariant value(T("moved"));
  ASSERT_EQ(ExcelUtils::SetCellValue(2, 3, value), 1);
  // SetCellValue takes the variant's content, leaving the caller's variant VT_EMPTY.
  EXPECT_EQ(value.vt, VT_EMPTY);  // handed over
  // Inserting at row 2, column 3 with a downward shift moves the value of $C$2 to $C$3.
  ASSERT_EQ(ExcelUtils::InsertCells(2, 3, kShiftDown), 1);
  EXPECT_EQ(textAt("$C$3", {}, ExcelDispId::kText), "moved");
  ASSERT_EQ(ExcelUtils::SetCellComment(_T("$C$3"), _T("first")), 1);
  ASSERT_EQ(ExcelUtils::SetCellComment(_T("$C$3"), _T("second")), 1);  // replaces
  EXPECT_EQ(textAt("$C$3", {kComment}, ExcelDispId::kText), "second");
  COleDispatchDriver range(rangeOf("$C$3"));
  COleDispatchDriver comment(objectOf(range, kComment)), parent;
  // GetCommentRange gives the range that holds the comment, here $C$3 with the text "moved".
  ASSERT_EQ(ExcelUtils::GetCommentRange(comment, parent), 1);
  EXPECT_EQ(U(getTextProperty(parent, ExcelDispId::kText)), "moved");
}

TEST_F(AttachedSheet, PositionsAreInPoints) {
  EXPECT_EQ(ExcelUtils::GetRangeLeft(_T("$A$1")), 0.0);
  EXPECT_GT(ExcelUtils::GetRangeLeft(_T("$C$1")), 0.0);
  // Positions and sizes are in points. Two default columns are twice one column wide, and a top
  // edge is the sum of the row heights above it.
  EXPECT_EQ(ExcelUtils::GetRangeWidth(_T("$A$1:$B$1")), 2 * ExcelUtils::GetRangeWidth(_T("$A$1")));
  EXPECT_EQ(ExcelUtils::GetRangeTop(_T("$A$3")), 2 * ExcelUtils::GetRangeHeight(_T("$A$1")));
  ExcelUtils::s_worksheet.ReleaseDispatch();
  // With no worksheet, the result is 0.0 after one report.
  EXPECT_EQ(ExcelUtils::GetRangeHeight(_T("$A$1")), 0.0);
  EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(AttachedSheet, NewSheetsAndGoingToACellOfAnotherWorkbook) {
  ASSERT_EQ(ExcelUtils::AddWorksheet(_T("Costs")), 1);
  EXPECT_EQ(U(getTextProperty(ExcelUtils::s_worksheet, ExcelDispId::kName)), "Costs");
  ScopedTempDir dir("xl-goto");
  const std::string path = dir.path() + "/goto.xlsx";
  excel({"ADDSHEET", "Second"});
  excel({"SAVEAS", path});
  excel({"CLOSE"});
  excel({"NEW"});
  // With an empty sheet name, the state shows "Second", the sheet added last before the file was
  // saved and closed.
  ASSERT_EQ(ExcelUtils::GotoRange(T(path.c_str()), _T(""), _T("$C$4"), 1, 0), 1);
  EXPECT_EQ(standin::excelUserState(), "goto.xlsx Second $C$4");
  // An empty file name keeps to the workbook already shown. "sheet1" matches Sheet1 without regard
  // to case.
  ASSERT_EQ(ExcelUtils::GotoRange(_T(""), _T("sheet1"), _T("$B$2:$B$3"), 1, 0), 1);
  EXPECT_EQ(standin::excelUserState(), "goto.xlsx Sheet1 $B$2:$B$3");
  // A sheet the workbook lacks is refused with 0.
  EXPECT_EQ(ExcelUtils::GotoRange(_T(""), _T("NoSuchSheet"), _T("$B$2"), 1, 0), 0);
}

TEST_F(AttachedSheet, InformationFromTheApplicationAndTheWorkbook) {
  // 0 turns EditDirectlyInCell off, which the property read below confirms.
  EXPECT_EQ(ExcelUtils::SetEditDirectlyInCell(0), 1);
  BOOL direct = TRUE;
  ExcelUtils::s_application.GetProperty(kEditDirectlyInCell, VT_BOOL, &direct);
  EXPECT_FALSE(direct);
  HWND window = ExcelUtils::FindExcelMainWindow();
  EXPECT_NE(window, nullptr);
  EXPECT_EQ(U(getTextProperty(ExcelUtils::s_application, ExcelDispId::kCaption)), "Microsoft Excel");
  COleVariant title;
  EXPECT_EQ(ExcelUtils::GetDocumentProperty(_T("No Such Property"), title), 0);
  EXPECT_TRUE(boxes().empty());
  // A workbook never saved: its last save time is now.
  COleDateTime before = COleDateTime::GetCurrentTime(), saved;
  ExcelUtils::GetLastSaveTime(ExcelUtils::s_workbook, saved);
  EXPECT_GE(static_cast<DATE>(saved), static_cast<DATE>(before) - 1.0 / 86400);
}

// A plain TEST with no attached sheet. GetExcelVersion with no Excel running starts one, and
// Release ends it. Release leaves an Excel the user started running.
TEST(ExcelVersion, IsAskedOfARunningExcelOrOfOneStartedAndEndedForIt) {
  EXPECT_EQ(U(ExcelUtils::GetExcelVersion()), "16.0");
  ExcelUtils::Release();
  EXPECT_EQ(standin::excelInstanceCount(), 0u);  // the one started is gone
  excel({"START"});
  EXPECT_EQ(U(ExcelUtils::GetExcelVersion()), "16.0");
  ExcelUtils::Release();
  EXPECT_EQ(standin::excelInstanceCount(), 1u);  // the user's stays
  // Ends the Excel started above, so later tests begin with none running.
  standin::endAllExcel();
}

}  // namespace
