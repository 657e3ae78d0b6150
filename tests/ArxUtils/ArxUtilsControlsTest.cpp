// Combo and list box helpers: item lookup by data, drop-down width.
#include "tchar_test.h"
#include "ArxUtils.h"
#include "standin_gdi.h"

namespace {

TEST(ItemByData, FirstItemWithTheDataOrMinusOne) {
  CComboBox combo;
  CListBox list;
  const DWORD_PTR data[] = {10, 20, 20, 30};
  for (int i = 0; i < 4; ++i) {
    combo.SetItemData(combo.AddString(_T("x")), data[i]);
    list.SetItemData(list.AddString(_T("x")), data[i]);
  }
  EXPECT_EQ(findComboItemByData(&combo, 20), 1);
  EXPECT_EQ(findListItemByData(&list, 20), 1);
  EXPECT_EQ(findComboItemByData(&combo, 30), 3);
  EXPECT_EQ(findListItemByData(&list, 10), 0);
  EXPECT_EQ(findComboItemByData(&combo, 99), -1);
  EXPECT_EQ(findListItemByData(&list, 99), -1);
  CComboBox empty;
  EXPECT_EQ(findComboItemByData(&empty, 0), -1);
}

struct WidthRow {
  const char* name;
  int pointSizeTenths;  // 0: no font of its own (system font, 8 pixels a character)
  std::vector<const char*> items;
  int expected;
};
void PrintTo(const WidthRow& r, std::ostream* os) {
  *os << r.name;
}
class DroppedWidth : public ::testing::TestWithParam<WidthRow> {
 protected:
  void SetUp() override { standin::resetGdiChecks(); }
};
TEST_P(DroppedWidth, WidestItemPlusScrollBarPlusOneBlank) {
  const WidthRow& row = GetParam();
  CFont font;
  CComboBox combo;
  if (row.pointSizeTenths) {
    ASSERT_TRUE(font.CreatePointFont(row.pointSizeTenths, _T("MS Shell Dlg")));
    combo.SetFont(&font);
  }
  for (const char* item : row.items) combo.AddString(T(item));
  combo.SetDroppedWidth(500);  // replaced, not kept as a minimum
  setComboDroppedWidth(&combo);
  EXPECT_EQ(combo.GetDroppedWidth(), row.expected);
  EXPECT_EQ(standin::dcsReleasedHoldingFont(), 0u);
}
// clang-format off
const WidthRow kWidthRows[] = {
  // 8-point font: 7 pixels a character; the scroll bar is GetSystemMetrics(SM_CXVSCROLL).
  {"widest of three", 80, {"ab", "abcdef", "abc"}, 6 * 7 + 17 + 7},
  {"system font",     0,  {"abcd"},                4 * 8 + 17 + 8},
  {"no items",        80, {},                      7},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(ArxUtils, DroppedWidth, ::testing::ValuesIn(kWidthRows));

}  // namespace
