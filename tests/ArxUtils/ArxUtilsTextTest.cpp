// Text helpers: symbol names, number comparison, point text, splitting and value formatting.
#include "tchar_test.h"
#include "ArxUtils.h"
#include <vector>
#include "standin_dbtext.h"

namespace {

// Table-driven checks of the plain text helpers, with gtest showing each row by its input text.
// Symbol names are tried with each of the thirteen refused characters, and an empty name counts as
// valid. Point rows run through both the point parser and the token reader, each starting from
// (7,8,9) so that unread coordinates show. The token count tells how many tokens were taken. Split
// rows start from an array holding "left over" to prove the array is emptied before parts are
// added.
struct NameRow {
  const char* name;
  int valid;
};
// gtest uses this to print a failing parameter, showing only its quoted text.
void PrintTo(const NameRow& r, std::ostream* os) {
  *os << '"' << r.name << '"';
}
class SymbolName : public ::testing::TestWithParam<NameRow> {};
TEST_P(SymbolName, RejectsTheThirteenCharacters) {
  EXPECT_EQ(isValidSymbolName(T(GetParam().name)), GetParam().valid);
}
// clang-format off
const NameRow kNameRows[] = {
  {"Door-1", 1}, {"Door 1", 1}, {"", 1}, {"a.b_c$d", 1},
  {"a\\b", 0}, {"a<b", 0}, {"a>b", 0}, {"a/b", 0}, {"a?b", 0}, {"a\"b", 0}, {"a:b", 0},
  {"a;b", 0}, {"a*b", 0}, {"a|b", 0}, {"a,b", 0}, {"a=b", 0}, {"a`b", 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(ArxUtils, SymbolName, ::testing::ValuesIn(kNameRows));

TEST(EqualDouble, WithinOneMillionth) {
  // Values 0.999e-6 apart fall within the one-millionth tolerance, while 2e-6 apart fall outside
  // it.
  EXPECT_TRUE(isEqualDouble(1.0, 1.0 + 1e-6 * 0.999));
  EXPECT_TRUE(isEqualDouble(-2.5, -2.5));
  EXPECT_FALSE(isEqualDouble(1.0, 1.0 + 2e-6));
}

struct PointRow {
  const char* text;
  bool read;       // the result of the plug-in's parser
  int count;       // tokens read
  double x, y, z;  // from a point that starts at (7, 8, 9)
};
void PrintTo(const PointRow& r, std::ostream* os) {
  *os << '"' << r.text << '"';
}
class PointText : public ::testing::TestWithParam<PointRow> {};
TEST_P(PointText, ReadsGivenCoordinatesAndKeepsTheRest) {
  const PointRow& row = GetParam();
  AcGePoint3d p(7, 8, 9);
  // Coordinates absent from the text keep their starting values; for example, "(1,2)" leaves z at
  // 9.
  EXPECT_EQ(parsePoint3d(T(row.text), &p), row.read);
  EXPECT_DOUBLE_EQ(p.x, row.x);
  EXPECT_DOUBLE_EQ(p.y, row.y);
  EXPECT_DOUBLE_EQ(p.z, row.z);
  AcGePoint3d q(7, 8, 9);
  int count = -1;
  // Only the token count is checked here, not q.
  readPoint3dTokens(T(row.text), &q, &count);
  EXPECT_EQ(count, row.count);
}
// clang-format off
const PointRow kPointRows[] = {
  {"(1,2)",           true,  2, 1, 2, 9},
  {"(1,2,3)",         true,  3, 1, 2, 3},
  {"((1.5, -2 ,3))",  true,  3, 1.5, -2, 3},
  {"1,2,3,4",         true,  3, 1, 2, 3},
  {" (1,2,3)",        true,  3, 0, 2, 3},   // the parenthesis stays in the first token
  {"(1,,2)",          true,  2, 1, 2, 9},   // no empty tokens
  {"(abc,2,3)",       true,  3, 0, 2, 3},
  {"()",              false, 0, 7, 8, 9},
  {"",                false, 0, 7, 8, 9},
  {"(1,2,3) ",        true,  3, 1, 2, 3},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(ArxUtils, PointText, ::testing::ValuesIn(kPointRows));

struct SplitRow {
  const char* text;
  int result;
  std::vector<const char*> parts;
};
void PrintTo(const SplitRow& r, std::ostream* os) {
  *os << '"' << r.text << '"';
}
class SplitText : public ::testing::TestWithParam<SplitRow> {};
TEST_P(SplitText, KeepsInnerEmptyPartsButNotAnEmptyLastOne) {
  const SplitRow& row = GetParam();
  CStringArray parts;
  parts.Add(_T("left over"));
  // The splitter returns 1 when a '.' was found, and 0 otherwise, in which case the whole text is
  // the single part. "4.6." gives two parts because an empty last part is dropped.
  EXPECT_EQ(splitString(T(row.text), _T('.'), &parts), row.result);
  std::vector<std::string> got;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) got.push_back(U(parts[i]));
  EXPECT_EQ(got, std::vector<std::string>(row.parts.begin(), row.parts.end()));
}
// clang-format off
const SplitRow kSplitRows[] = {
  {"4.6",     1, {"4", "6"}},
  {"4.6.",    1, {"4", "6"}},
  {"4..6",    1, {"4", "", "6"}},
  {".4",      1, {"", "4"}},
  {"4.5.0.0", 1, {"4", "5", "0", "0"}},
  {"46",      0, {"46"}},
  {"",        0, {""}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(ArxUtils, SplitText, ::testing::ValuesIn(kSplitRows));

TEST(FormatValue, UsesTheFieldFormatString) {
  // The helper's text must equal what formatting an AcValue with the same format string produces.
  EXPECT_EQ(U(formatDoubleValue(3.14159, _T("%lu2%pr2"))),
            U(standin::formatValue(AcValue(3.14159), _T("%lu2%pr2"))));
  EXPECT_EQ(U(formatIntValue(42, _T(""))), "42");
}

}  // namespace
