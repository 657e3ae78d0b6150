// CStringArrayEx::Find: the two-ended order decides which of several equal elements is found.
#include "tchar_test.h"
#include "StringArrayEx.h"
#include <string>
#include <vector>

namespace {

// A row holds the array's items, the text to find, whether case is ignored, and the expected
// index, with -1 meaning not found.
struct FindRow {
  const char* name;
  std::vector<const char*> items;
  const char* text;
  BOOL noCase;
  int expected;
};

void PrintTo(const FindRow& row, std::ostream* os) {
  *os << row.name;
}

class StringArrayExFind : public testing::TestWithParam<FindRow> {};

TEST_P(StringArrayExFind, ReturnsIndexNearestAnEnd) {
  const FindRow& row = GetParam();
  CStringArrayEx array;
  for (const char* item : row.items) array.Add(T(item));
  // The rows expect the match found first when the array is scanned from both ends at once, with
  // the front winning a tie. In DuplicatesAt2And5 the second step compares 1 and 5 and finds 5
  // before 2 is reached. In DuplicatesMeetInEven, 3 and 4 both lie three steps from an end, so 3
  // wins.
  EXPECT_EQ(array.Find(T(row.text), row.noCase), row.expected);
}

// clang-format off
const FindRow kFindRows[] = {
  {"EmptyArray",            {},                                    "a",   FALSE, -1},
  {"NotThere",              {"a", "b", "c"},                       "d",   FALSE, -1},
  {"OnlyElement",           {"a"},                                 "a",   FALSE,  0},
  {"MiddleOfOdd",           {"a", "b", "c", "d", "e", "f", "g"},   "d",   FALSE,  3},
  {"LastElement",           {"a", "b", "c", "d", "e", "f", "g"},   "g",   FALSE,  6},
  {"DuplicatesAt2And5",     {"a", "b", "x", "c", "d", "x", "e"},   "x",   FALSE,  5},  // 5 is nearer the back
  {"DuplicatesAt1And5",     {"a", "x", "b", "c", "d", "x", "e"},   "x",   FALSE,  1},  // 1 is nearer the front
  {"DuplicatesAtBothEnds",  {"x", "a", "b", "c", "d", "e", "x"},   "x",   FALSE,  0},  // equal distance: front
  {"DuplicatesMeetInEven",  {"a", "b", "c", "x", "x", "d", "e", "f"}, "x", FALSE, 3},
  {"ExactCaseMisses",       {"Layer", "LAYER"},                    "layer", FALSE, -1},
  {"NoCaseFindsFront",      {"Layer", "b", "c", "LAYER"},          "layer", TRUE,   0},
  {"NoCaseFindsBack",       {"a", "Layer", "b", "c", "LAYER"},     "layer", TRUE,   4},
  {"EmptyText",             {"a", "", "b"},                        "",    FALSE,  1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, StringArrayExFind, testing::ValuesIn(kFindRows),
                         [](const testing::TestParamInfo<FindRow>& info) {
                           // gtest takes each row's name as the test name, so names must be unique
                           // and use only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(StringArrayEx, IsStillAStringArray) {
  // The object is made as a CStringArrayEx, so casting the base pointer back below is valid.
  CStringArray* base = new CStringArrayEx;
  base->Add(_T("a"));
  EXPECT_EQ(static_cast<CStringArrayEx*>(base)->Find(_T("a"), FALSE), 0);
  delete base;  // through the base: the array's virtual destructor
}

}  // namespace
