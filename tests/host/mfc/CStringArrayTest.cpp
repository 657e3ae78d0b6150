// CStringArray growth: elements survive every growth, also an element added to its own array.
#include "tchar_test.h"
#include "standin_cstring.h"

struct GrowthRow {
  const char* name;
  INT_PTR growBy;  // -1: left as it is
  int count;
};

class CStringArrayGrowth : public ::testing::TestWithParam<GrowthRow> {};

TEST_P(CStringArrayGrowth, KeepsEveryElement) {
  const GrowthRow& row = GetParam();
  CStringArray array;
  if (row.growBy >= 0) array.SetSize(0, row.growBy);
  array.Add(CString(_T("a long first element")));
  for (int i = 1; i < row.count; ++i) {
    // Half the additions copy an element of the array itself, which growing moves.
    if (i % 2)
      array.Add(array[i - 1]);
    else {
      CString text;
      text.Format(_T("element number %d"), i);
      array.Add(text);
    }
  }
  ASSERT_EQ(array.GetSize(), row.count);
  for (int i = 0; i < row.count; ++i) {
    const int source = i % 2 ? i - 1 : i;
    CString expected = _T("a long first element");
    if (source > 0) expected.Format(_T("element number %d"), source);
    EXPECT_EQ(U(array[i]), U(expected)) << i;
  }
  // SetSize keeps the first elements and adds empty ones.
  array.SetSize(row.count + 3);
  EXPECT_EQ(U(array[0]), "a long first element");
  EXPECT_TRUE(array[row.count + 2].IsEmpty());
  array.SetSize(1);
  EXPECT_EQ(array.GetSize(), 1);
  EXPECT_EQ(U(array[0]), "a long first element");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CStringArrayGrowth,
                         ::testing::Values(GrowthRow{"default", -1, 70}, GrowthRow{"byOne", 1, 9},
                                           GrowthRow{"byEighth", 0, 300}, GrowthRow{"byBlock", 16, 50}),
                         [](const ::testing::TestParamInfo<GrowthRow>& info) { return info.param.name; });
