// CStringTokenizer: runs of delimiters and delimiters at either end never give empty tokens.
#include "tchar_test.h"
#include "StringTokenizer.h"
#include <string>
#include <vector>

namespace {

// A row gives the text, the delimiter set given to the constructor, a set added later, and the
// tokens expected in order.
struct TokenRow {
  const char* name;
  const char* text;
  const char* delimiters;
  const char* addedDelimiters;  // given to SetDelimiters before the first token
  std::vector<std::string> tokens;
};

void PrintTo(const TokenRow& row, std::ostream* os) {
  *os << row.name;
}

class StringTokenizerSplit : public testing::TestWithParam<TokenRow> {};

TEST_P(StringTokenizerSplit, GivesTokensThenFalse) {
  const TokenRow& row = GetParam();
  CStringTokenizer tokenizer(T(row.text), T(row.delimiters));
  // Every row calls SetDelimiters, most with "". SetGrows shows that it adds to the set: " " then
  // "," splits at both.
  tokenizer.SetDelimiters(T(row.addedDelimiters));
  std::vector<std::string> tokens;
  CString token;
  while (tokenizer.NextToken(token)) tokens.push_back(U(token));
  EXPECT_EQ(tokens, row.tokens);
  // The false call that ends the loop leaves the token empty.
  EXPECT_TRUE(token.IsEmpty());
  EXPECT_FALSE(tokenizer.NextToken(token));  // stays at the end
}

// clang-format off
const TokenRow kTokenRows[] = {
  {"BackslashRuns",     "a\\\\b\\",   "\\", "",  {"a", "b"}},
  {"LeadingAndTrailing", ";;a;b;;c;", ";",  "",  {"a", "b", "c"}},
  {"EmptyText",         "",           ";",  "",  {}},
  {"OnlyDelimiters",    "\\\\\\",     "\\", "",  {}},
  {"NoDelimiters",      "a b",        "",   "",  {"a b"}},
  {"SetOfSeveral",      "a b,c, d",   " ,", "",  {"a", "b", "c", "d"}},
  {"SetGrows",          "a b,c",      " ",  ",", {"a", "b", "c"}},
  {"InnerBlanksStay",   " A; B",      ";",  "",  {" A", " B"}},
  {"MultiByteText",     "\xe6\x97\xa5;\xe6\x9c\xac", ";", "", {"\xe6\x97\xa5", "\xe6\x9c\xac"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, StringTokenizerSplit, testing::ValuesIn(kTokenRows),
                         [](const testing::TestParamInfo<TokenRow>& info) {
                           // gtest takes each row's name as the test name, so names must be unique
                           // and use only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(StringTokenizer, CopiesTheTextAtConstruction) {
  CString text(_T("a;b"));
  CStringTokenizer tokenizer(text, _T(";"));
  // The tokenizer keeps its own copy, so changing text after construction changes no token.
  text = _T("x;y");
  CString token;
  ASSERT_TRUE(tokenizer.NextToken(token));
  EXPECT_EQ(U(token), "a");
}

}  // namespace
