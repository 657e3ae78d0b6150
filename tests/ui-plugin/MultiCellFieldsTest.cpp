// Excel selections made into fields: the selection address split, counted and walked cell by
// cell; and the command driven as a user would, against the stand-in Excel played as the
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

// Every cell the cursor gives, "," joined; at most limit of them.
std::string walked(const std::vector<CSelectionItem>& items, int limit = 100) {
  CSelectionCursor cursor(items);
  std::string out;
  CString reference;
  for (int i = 0; i < limit && cursor.Next(reference); ++i) out += (i ? "," : "") + U(reference);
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
  EXPECT_EQ(walked(items), r.cells);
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

// The first cells of a whole sheet come at once: the cursor never lists the sheet's cells.
TEST(SelectionCursor, AWholeSheetGivesItsFirstCellsAtOnce) {
  EXPECT_EQ(walked(splitSelectionAddress(_T("$A$1:$ZZ$1048575")), 4), "$A$1,$B$1,$C$1,$D$1");
}

TEST(SelectionCursor, PastTheLastCellItStaysAtTheEnd) {
  const std::vector<CSelectionItem> items = splitSelectionAddress(_T("$B$3,$A$1:$A$2"));
  CSelectionCursor cursor(items);
  CString reference;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(cursor.Next(reference));
  EXPECT_FALSE(cursor.Next(reference));
  EXPECT_FALSE(cursor.Next(reference));
}
}  // namespace
