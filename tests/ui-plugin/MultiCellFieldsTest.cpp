// Excel selections made into fields: the selection address split, counted and expanded into
// cells; and the command driven as a user would, against the stand-in Excel played as the
// user's own: codes with full and relative paths, cells by name with and without the
// question, the dialog's checks on OK in order, large selections, cancelled drags and Excel
// going away before the names are read.
#include "fielddialog/FieldDialogFixture.h"
#include "HostFixture.h"
#include "SelectionCells.h"
#include "TempPath.h"
#include <filesystem>

namespace {

struct ExpansionRow {
  const char* what;
  const char* selection;
  long long count;
  const char* cells;  // as "," joined
  const char* unreadable;
};
void PrintTo(const ExpansionRow& r, std::ostream* os) {
  *os << r.what;
}
class SelectionExpansion : public ::testing::TestWithParam<ExpansionRow> {};

std::string joined(const CStringArray& cells) {
  std::string out;
  for (INT_PTR i = 0; i < cells.GetSize(); ++i) out += (i ? "," : "") + U(cells[i]);
  return out;
}

TEST_P(SelectionExpansion, CellsInOrder) {
  const ExpansionRow& r = GetParam();
  const std::vector<CSelectionItem> items = splitSelectionAddress(T(r.selection));
  EXPECT_EQ(countSelectionCells(items), r.count);
  std::string unreadable;
  for (const CSelectionItem& item : items)
    if (!item.readable) unreadable += (unreadable.empty() ? "" : " ") + U(item.text);
  EXPECT_EQ(unreadable, r.unreadable);
  CStringArrayEx cells;
  expandSelection(
      items, [](const CString& reference) { return reference; }, cells);
  EXPECT_EQ(joined(cells), r.cells);
}

// clang-format off
const ExpansionRow kExpansionRows[] = {
    {"one cell",               "$F$2",              1, "$F$2", ""},
    {"range rows outer",       "$B$3:$C$4",         4, "$B$3,$C$3,$B$4,$C$4", ""},
    {"range then cell",        "$B$3:$C$4,$F$2",    5, "$B$3,$C$3,$B$4,$C$4,$F$2", ""},
    {"cell then range",        "$A$1,$B$2:$B$3",    3, "$A$1,$B$2,$B$3", ""},
    {"two-letter columns",     "$Z$1:$AB$1",        3, "$Z$1,$AA$1,$AB$1", ""},
    {"empty items skipped",    ",$A$1,,",           1, "$A$1", ""},
    {"corners reversed",       "$C$4:$B$3,$A$1",    1, "$A$1", "$C$4:$B$3"},
    {"whole columns",          "$A:$XFD",           0, "", "$A:$XFD"},
    {"whole rows",             "$1:$5",             0, "", "$1:$5"},
    {"three-letter column",    "$AAA$1:$AAB$2",     0, "", "$AAA$1:$AAB$2"},
    {"below the last row",     "$A$1:$A$1048577",   0, "", "$A$1:$A$1048577"},
    {"end without a dollar",   "$A$1:B2",           0, "", "$A$1:B2"},
    {"colon first is a cell",  ":X",                1, ":X", ""},
    {"nothing",                "",                  0, "", ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Addresses, SelectionExpansion, ::testing::ValuesIn(kExpansionRows));

TEST(SelectionCount, AWholeSheetIsCountedWithoutBeingExpanded) {
  EXPECT_EQ(countSelectionCells(splitSelectionAddress(_T("$A$1:$ZZ$1048576,$B$2"))), 702LL * 1048576 + 1);
}

TEST(SelectionExpand, CellsTheChooserLeavesOutAreNotAdded) {
  CStringArrayEx cells;
  expandSelection(
      splitSelectionAddress(_T("$B$3:$C$4,Total")),
      [](const CString& reference) { return reference == _T("$C$3") ? CString() : reference; }, cells);
  EXPECT_EQ(joined(cells), "$B$3,$B$4,$C$4,Total");
}
}  // namespace
