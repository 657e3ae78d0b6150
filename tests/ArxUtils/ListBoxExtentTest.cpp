// setListBoxHorizontalExtent: the widest item measured in the box's own font, plus four border
// widths; the DC gets its own font back.
#include "tchar_test.h"
#include "ListBoxExtent.h"
#include "standin_gdi.h"
#include <string>
#include <vector>

namespace {

struct ExtentRow {
  const char* name;
  int pointSizeTenths;  // the box's font; 0: none, the system font (8 pixels a character)
  std::vector<const char*> items;
  int expected;
};

void PrintTo(const ExtentRow& row, std::ostream* os) {
  *os << row.name;
}

class ListBoxExtent : public testing::TestWithParam<ExtentRow> {
 protected:
  void SetUp() override { standin::resetGdiChecks(); }
};

TEST_P(ListBoxExtent, WidestItemPlusBorders) {
  const ExtentRow& row = GetParam();
  CFont font;
  CListBox box;
  if (row.pointSizeTenths) {
    ASSERT_TRUE(font.CreatePointFont(row.pointSizeTenths, _T("MS Shell Dlg")));
    box.SetFont(&font);
  }
  for (const char* item : row.items) box.AddString(T(item));
  box.SetHorizontalExtent(999);  // replaced, not kept as a minimum
  setListBoxHorizontalExtent(&box);
  EXPECT_EQ(box.GetHorizontalExtent(), row.expected);
  EXPECT_EQ(standin::dcsReleasedHoldingFont(), 0u);
}

// clang-format off
const ExtentRow kExtentRows[] = {
  {"EmptyBox",          80, {},                             4},
  {"WidestWins",        80, {"ab", "abcdefghij", ""},      74},  // 10 x 7 + 4
  {"BoxFontIsUsed",    100, {"abcdefghij"},                94},  // 10-point font: 9 pixels a character
  {"NoFontSystemFont",   0, {"abcd"},                      36},
  {"Characters",        80, {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"}, 25},  // three characters in both builds
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, ListBoxExtent, testing::ValuesIn(kExtentRows),
                         [](const testing::TestParamInfo<ExtentRow>& info) {
                           return std::string(info.param.name);
                         });

// Without a box nothing is measured: another box keeps its extent and no DC keeps a font.
TEST(ListBoxExtentNull, NoBoxIsNoCrash) {
  standin::resetGdiChecks();
  CListBox other;
  other.AddString(_T("abcdefghij"));
  other.SetHorizontalExtent(999);
  setListBoxHorizontalExtent(nullptr);
  EXPECT_EQ(other.GetHorizontalExtent(), 999);
  EXPECT_EQ(standin::dcsReleasedHoldingFont(), 0u);
}

}  // namespace
