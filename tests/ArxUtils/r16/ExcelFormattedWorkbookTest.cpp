// A workbook formatted through the release-16 routines, saved by Excel and opened again: the
// fonts, fills, borders, alignment, wrapping, merged cells, comments, document properties and
// texts holding control characters come back, in the stand-in Excel and in another program's
// reader (openpyxl); values Excel refuses leave nothing behind.
#include "ExcelTestSheet.h"
#include "r16/ExcelRangeCalls.h"
#include "TempPath.h"
#include <array>
#include <cstdio>
#include <memory>

using namespace excelsheet;
using namespace ExcelRangeCalls;

namespace {

// Member ids used directly through SetProperty and InvokeHelper, in addition to those from
// ExcelRangeCalls.
const DISPID kFontName = 0x6E, kFontSize = 0x68, kFontColor = 0x63, kSaveAs = 0x11C, kMergeCells = 0xD0;
// Excel constants passed to the routines and expected back from numberAt in the tables below.
constexpr int kCenter = -4108, kTop = -4160, kMedium = -4138, kThin = 2, kContinuous = 1, kDash = -4115;
constexpr int kLeftEdge = 7, kTopEdge = 8, kBottomEdge = 9, kRightEdge = 10, kInsideVertical = 11;
constexpr int kRed = 3, kYellow = 6, kBlue = 5, kNoLine = -4142;

// Holds BEL and vertical tab, which an xlsx file cannot store as raw characters. Saving and
// reopening must still give this exact text in a cell, a comment and an array-written cell.
const char* const kBellText = "ring\a and\vtab";
// Looks like Excel's own escape for a control character. It must come back exactly as typed, not
// be read as an escape.
const char* const kEscapeText = "_x0041_ as typed";

// Eight properties that formatBook sets on Book1. expectFormatted reads each one back through
// GetDocumentProperty, both before saving and after reopening.
const std::pair<const char*, const char*> kProperties[] = {
    {"Title", "Quarterly costs"}, {"Subject", "Costs"},    {"Author", "R. Vane"},
    {"Keywords", "costs; plant"}, {"Comments", "Checked"}, {"Category", "Estimates"},
    {"Company", "Norvane"},       {"Manager", "J. Doe"}};

// Same lookup as for a title: the collection's default member, keyed by name, gives the property
// object. That object's default member then takes the text. It always works on s_workbook.
void setProperty(const char* name, const char* value) {
  COleDispatchDriver properties(objectOf(ExcelUtils::s_workbook, ExcelDispId::kBuiltinDocumentProperties));
  static BYTE params[] = VTS_VARIANT;
  COleVariant key(T(name));
  LPDISPATCH p = nullptr;
  // DISPID 0 is the COM default member, invoked here as a method or a property get with one
  // VARIANT key.
  properties.InvokeHelper(0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, VT_DISPATCH, &p, params,
                          static_cast<const VARIANT*>(&key));
  COleDispatchDriver property(p);
  property.SetProperty(0, VT_BSTR, T(value).GetString());
}

// What the routines and a few direct calls make of Book1.
void formatBook() {
  // Content is written before formatting, so the formatted and merged cells are not empty.
  excel({"SET", "$A$1", "Costs"});
  excel({"SET", "$B$2", "12.5"});
  excel({"SET", "$C$3", "a text long enough to wrap"});
  excel({"SET", "$A$5", "merged"});
  // The two flags turn on bold and italic. kFormats expects both as -1 (Excel's TRUE) on $A$1.
  ASSERT_EQ(ExcelUtils::SetRangeFont(_T("$A$1"), 1, 1), 1);
  {
    COleDispatchDriver range(rangeOf("$A$1"));
    COleDispatchDriver font(objectOf(range, kFont));
    font.SetProperty(kFontName, VT_BSTR, _T("Arial"));
    font.SetProperty(kFontSize, VT_R8, 14.0);
    font.SetProperty(kFontColor, VT_I4, static_cast<LONG>(0xFF0000));  // blue (0xBBGGRR)
  }
  // $B$2 gets no font call, so kFormats expects its bold to stay 0.
  ASSERT_EQ(ExcelUtils::SetRangeColorIndex(_T("$B$2"), kYellow), 1);
  ASSERT_EQ(ExcelUtils::SetRangeBorder(_T("$B$2"), kBottomEdge, kMedium, kContinuous, kRed), 1);
  // kAutomaticColor skips the colour, as the BordersTake test shows. kFormats therefore checks
  // only the weight and style of the left edge.
  ASSERT_EQ(ExcelUtils::SetRangeBorder(_T("$B$2"), kLeftEdge, kThin, kDash, kAutomaticColor), 1);
  ASSERT_EQ(ExcelUtils::SetRangeHorizontalAlignment(_T("$C$3"), kCenter), 1);
  ASSERT_EQ(ExcelUtils::SetRangeVerticalAlignment(_T("$C$3"), kTop), 1);
  ASSERT_EQ(ExcelUtils::SetRangeWrapText(_T("$C$3")), 1);
  // Rows 5 to 6 and columns 1 to 3, which is $A$5:$C$6. expectFormatted checks that $B$5 is merged
  // and $D$5 is not.
  ASSERT_EQ(ExcelUtils::MergeCells(5, 1, 6, 3), 1);
  ASSERT_EQ(ExcelUtils::SetCellComment(_T("$D$4"), _T("Check this")), 1);
  // A blue fill on $A$8:$B$8 and bold only on $A$8. Nothing reaches Excel until the two Apply
  // calls below.
  ASSERT_EQ(ExcelUtils::AddPendingColor(8, 1, 8, 2, kBlue), 1);
  ASSERT_EQ(ExcelUtils::AddPendingFontStyle(8, 1, 8, 1, 1, 0), 1);
  ASSERT_EQ(ExcelUtils::ApplyPendingColors(), 1);
  ASSERT_EQ(ExcelUtils::ApplyPendingFontStyles(), 1);
  for (auto& [name, value] : kProperties) setProperty(name, value);

  // Texts with control characters, one that looks like Excel's escape of one, and empty texts.
  COleVariant bell(T(kBellText)), escape(T(kEscapeText)), empty(_T(""));
  // SetCellValue takes (row, column), so (10, 1) is $A$10.
  ASSERT_EQ(ExcelUtils::SetCellValue(10, 1, bell), 1);
  ASSERT_EQ(ExcelUtils::SetCellValue(10, 2, escape), 1);
  ASSERT_EQ(ExcelUtils::SetCellComment(_T("$C$10"), T(kBellText)), 1);
  excel({"SET", "$D$10", "was here"});
  // Writing an empty text over "was here" must leave $D$10 VT_EMPTY, not holding an empty string.
  ASSERT_EQ(ExcelUtils::SetCellValue(10, 4, empty), 1);
  // One row by two columns, indexed from 0 by SetArrayText(text, row, column).
  ASSERT_EQ(ExcelUtils::CreateTextArray(1, 2), 1);
  ExcelUtils::SetArrayText(T(kBellText), 0, 0);  // (0, 1) stays an empty text
  // The block starts at $A$11, so $B$11 receives the element that was never set and must read back
  // as empty.
  ASSERT_EQ(ExcelUtils::WriteTextArray(_T("$A$11")), 1);
  // An outline with a line between the columns, not a grid.
  ASSERT_EQ(ExcelUtils::SetRangeBorder(_T("$B$13:$D$15"), kTopEdge, kMedium, kContinuous, kRed), 1);
  ASSERT_EQ(ExcelUtils::SetRangeBorder(_T("$B$13:$D$15"), kRightEdge, kThin, kContinuous, kBlue), 1);
  // kFormats expects the top line only on row 13 ($C$14 has none), nothing on row 15's bottom
  // edge, and the blue right line on column D. It also expects dashed lines between columns, seen
  // on both sides of $C$14, and no line at $B$14's left.
  ASSERT_EQ(ExcelUtils::SetRangeBorder(_T("$B$13:$D$15"), kInsideVertical, kThin, kDash, kAutomaticColor), 1);
  // Merged again, and merged over a merged area.
  ASSERT_EQ(ExcelUtils::MergeCells(5, 1, 6, 3), 1);
  ASSERT_EQ(ExcelUtils::MergeCells(17, 1, 18, 2), 1);
  // This overlaps the previous merge at $B$18. expectFormatted expects $A$17:$C$19 as a whole to
  // report merged.
  ASSERT_EQ(ExcelUtils::MergeCells(18, 2, 19, 3), 1);
  // Refused: no such border, no such colour; a refused colour comes after weight and style.
  standin::clearMessageBoxLog();
  EXPECT_EQ(ExcelUtils::SetRangeBorder(_T("$F$2"), 13, kThin, kContinuous, kRed), 0);
  EXPECT_EQ(ExcelUtils::SetRangeColorIndex(_T("$F$3"), 57), 0);
  // Colour 99 is refused, yet kFormats expects $F$4's bottom edge to have kThin weight. The weight
  // and style were therefore applied before the colour failed.
  EXPECT_EQ(ExcelUtils::SetRangeBorder(_T("$F$4"), kBottomEdge, kThin, kContinuous, 99), 0);
  EXPECT_EQ(boxes().size(), 3u);  // each refusal reported
  // Cleared again, so the tests that expect no message boxes afterwards see none of these three.
  standin::clearMessageBoxLog();
}

// Calls SaveAs on Book1 with only the file name argument.
void saveBook(const std::string& path) {
  static BYTE params[] = VTS_VARIANT;
  COleVariant file(T(path.c_str()));
  ExcelUtils::s_workbook.InvokeHelper(kSaveAs, DISPATCH_METHOD, VT_EMPTY, nullptr, params,
                                      static_cast<const VARIANT*>(&file));
}

// One expected number. path lists the objects walked from the range (Font, Interior or Borders),
// id is the member read, and border indexes Borders when it is nonzero.
struct Expected {
  const char* reference;
  std::vector<DISPID> path;
  DISPID id;
  LONG border;
  // A double, so -1 (TRUE), colour indexes and 0xFF0000 all compare through the same EXPECT_EQ.
  double value;
};

// clang-format off
const Expected kFormats[] = {
    {"$A$1", {kFont}, kBold, 0, -1},
    {"$A$1", {kFont}, kItalic, 0, -1},
    {"$A$1", {kFont}, kFontSize, 0, 14},
    {"$A$1", {kFont}, kFontColor, 0, 0xFF0000},
    {"$B$2", {kFont}, kBold, 0, 0},
    {"$B$2", {kInterior}, kColorIndex, 0, kYellow},
    {"$B$2", {kBorders}, kWeight, kBottomEdge, kMedium},
    {"$B$2", {kBorders}, kLineStyle, kBottomEdge, kContinuous},
    {"$B$2", {kBorders}, kColorIndex, kBottomEdge, kRed},
    {"$B$2", {kBorders}, kLineStyle, kLeftEdge, kDash},
    {"$B$2", {kBorders}, kWeight, kLeftEdge, kThin},
    {"$C$3", {}, kHorizontalAlignment, 0, kCenter},
    {"$C$3", {}, kVerticalAlignment, 0, kTop},
    {"$C$3", {}, kWrapText, 0, -1},
    {"$A$8", {kInterior}, kColorIndex, 0, kBlue},
    {"$B$8", {kInterior}, kColorIndex, 0, kBlue},
    {"$A$8", {kFont}, kBold, 0, -1},
    {"$B$8", {kFont}, kBold, 0, 0},
    {"$B$13", {kBorders}, kWeight, kTopEdge, kMedium},
    {"$D$13", {kBorders}, kColorIndex, kTopEdge, kRed},
    {"$C$14", {kBorders}, kLineStyle, kTopEdge, kNoLine},
    {"$C$15", {kBorders}, kLineStyle, kBottomEdge, kNoLine},
    {"$D$14", {kBorders}, kColorIndex, kRightEdge, kBlue},
    {"$C$14", {kBorders}, kLineStyle, kRightEdge, kDash},
    {"$C$14", {kBorders}, kLineStyle, kLeftEdge, kDash},
    {"$B$14", {kBorders}, kLineStyle, kLeftEdge, kNoLine},
    {"$F$3", {kInterior}, kColorIndex, 0, kNoLine},
    {"$F$4", {kBorders}, kWeight, kBottomEdge, kThin},
    {"$F$4", {kBorders}, kColorIndex, kBottomEdge, kAutomaticColor},
};
// clang-format on

void expectFormatted(const char* when) {
  // Tags every failure with "before saving" or "opened again", since the same checks run both
  // times.
  SCOPED_TRACE(when);
  for (const Expected& e : kFormats) {
    // A border of 0 means no item of Borders is selected, so the member is read from the object at
    // the end of the path.
    double got =
        e.border ? numberAt(e.reference, e.path, e.id, e.border) : numberAt(e.reference, e.path, e.id);
    EXPECT_EQ(got, e.value) << e.reference << " member " << e.id << " border " << e.border;
  }
  EXPECT_EQ(textAt("$A$1", {kFont}, kFontName), "Arial");
  EXPECT_EQ(textAt("$D$4", {kComment}, ExcelDispId::kText), "Check this");
  EXPECT_EQ(numberAt("$B$5", {}, kMergeCells), -1);
  EXPECT_EQ(numberAt("$D$5", {}, kMergeCells), 0);
  // MergeCells over the whole of $A$17:$C$19 reads -1, so the two overlapping merges became one
  // area.
  EXPECT_EQ(numberAt("$A$17:$C$19", {}, kMergeCells), -1);
  EXPECT_EQ(textAt("$A$10", {}, ExcelDispId::kText), kBellText);
  EXPECT_EQ(textAt("$B$10", {}, ExcelDispId::kText), kEscapeText);
  EXPECT_EQ(textAt("$C$10", {kComment}, ExcelDispId::kText), kBellText);
  EXPECT_EQ(textAt("$A$11", {}, ExcelDispId::kText), kBellText);
  // These cells must read back as VT_EMPTY through the range value, not as empty strings.
  for (const char* empty : {"$D$10", "$B$11"}) {
    COleDispatchDriver cell(rangeOf(empty));
    COleVariant value;
    cell.InvokeHelper(ExcelDispId::kRangeValue, DISPATCH_PROPERTYGET, VT_VARIANT, &value, VTS_NONE);
    EXPECT_EQ(value.vt, VT_EMPTY) << empty;
  }
  for (auto& [name, value] : kProperties) {
    COleVariant got;
    // ASSERT stops at the first property that cannot be read, so the later properties are not
    // reported against a missing value.
    ASSERT_EQ(ExcelUtils::GetDocumentProperty(T(name), got), 1) << name;
    EXPECT_EQ(got.vt, VT_BSTR) << name;
    if (got.vt == VT_BSTR) {
      EXPECT_EQ(U(CString(got.bstrVal)), value) << name;
    }
  }
}

// A Python that reads workbooks with openpyxl: Debian's own first, then the one on the path.
std::string pythonWithOpenpyxl() {
  // Tries /usr/bin/python3 first and then "python3" from PATH. The probe's output is discarded and
  // only exit status 0 counts.
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    std::string probe = std::string(python) + " -c 'import openpyxl' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return python;
  }
  // An empty result means no interpreter imports openpyxl, and the test using it is skipped.
  return std::string();
}

using FormattedWorkbook = AttachedSheet;

TEST_F(FormattedWorkbook, ComesBackAsFormattedWhenOpenedAgain) {
  ScopedTempDir dir("xl-formatted");
  const std::string path = dir.path() + "/formatted.xlsx";
  formatBook();
  expectFormatted("before saving");
  saveBook(path);
  // Release and endAllExcel before START, so the file is read by a fresh Excel that has nothing
  // else open.
  ExcelUtils::Release();
  standin::endAllExcel();
  excel({"START", "EMPTY"});
  excel({"OPEN", path});
  ASSERT_EQ(ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0), 1);
  expectFormatted("opened again");
  COleDateTime saved;
  // The last save time must equal the "Last Save Time" property exactly, as a DATE.
  ExcelUtils::GetLastSaveTime(ExcelUtils::s_workbook, saved);
  COleVariant property;
  ASSERT_EQ(ExcelUtils::GetDocumentProperty(_T("Last Save Time"), property), 1);
  EXPECT_EQ(static_cast<DATE>(saved), property.date);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(FormattedWorkbook, OpensAsFormattedInOpenpyxl) {
  std::string python = pythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "no python3 with openpyxl";
  ScopedTempDir dir("xl-openpyxl");
  const std::string path = dir.path() + "/formatted.xlsx";
  formatBook();
  saveBook(path);
  // The path is single-quoted for the shell. 2>&1 sends the script's error text into output, which
  // is printed if the status is nonzero.
  std::string command =
      python + " " + TEST_SOURCE_DIR + "/ArxUtils/r16/check_formatted_workbook.py '" + path + "' 2>&1";
  // pclose is the deleter, so the pipe is closed even when an ASSERT leaves the test early.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) output += buffer.data();
  // release() hands the FILE to this pclose so the deleter does not close it a second time. Status
  // 0 means every check in the script passed.
  int status = pclose(pipe.release());
  EXPECT_EQ(status, 0) << output;
}

}  // namespace
