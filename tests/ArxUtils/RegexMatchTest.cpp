// regexMatch: each pattern the field-code parsers use, the pattern language's elements, greedy
// backtracking, leftmost matching, and patterns that do not parse.
#include "tchar_test.h"
#include "RegexMatch.h"
#include <string>
#include <vector>

namespace {

// One table row: the expected groups are compared only when the row expects a match.
struct MatchRow {
  const char* name;
  const char* text;
  const char* pattern;
  bool matches;
  std::vector<std::string> groups;  // when it matches
};

// gtest uses this to name a failing row by its pattern and text instead of dumping raw bytes.
void PrintTo(const MatchRow& row, std::ostream* os) {
  *os << row.name << ": " << row.pattern << " on " << row.text;
}

std::vector<std::string> toVector(const CStringArray& a) {
  std::vector<std::string> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(U(a[i]));
  return v;
}

class RegexMatchRows : public testing::TestWithParam<MatchRow> {};

TEST_P(RegexMatchRows, MatchesAndCaptures) {
  const MatchRow& row = GetParam();
  CStringArray groups;
  // The expected groups never include "stale", so regexMatch must empty the array before adding
  // captures.
  groups.Add(_T("stale"));
  BOOL matched = regexMatch(T(row.text), T(row.pattern), &groups);
  // This is an ASSERT so that a wrong match answer stops the row before the groups are compared.
  ASSERT_EQ(matched != FALSE, row.matches);
  if (row.matches) {
    EXPECT_EQ(toVector(groups), row.groups);
  }
}

// Trace on "=TABLE(<<2A5>>).Sum(A1:A3)": no match can start at '=', so matching starts at 'T'.
// [<]* takes "<<", group 0 takes "2A5", [>]* takes ">>", then "\)" and "\." match literally, and
// group 1 takes "Sum(A1:A3)".
const char* const kTablePattern = R"(TABLE\([<]*{[A-Z0-9a-z]+}[>]*\)\.{.*})";

// clang-format off
const MatchRow kSystemPatterns[] = {
  {"Units",             "%lu2%pr3",                          "%lu{[0-9]+}",  true,  {"2"}},
  {"Precision",         "%lu2%pr3",                          "%pr{[0-9]+}",  true,  {"3"}},
  {"PrecisionTwoDigit", "%pr12%zs8",                         "%pr{[0-9]+}",  true,  {"12"}},
  {"ZeroSuppression",   "%lu2%pr12%zs8",                     "%zs{[0-9]+}",  true,  {"8"}},
  {"NoDigits",          "%lu%pr3",                           "%lu{[0-9]+}",  false, {}},
  {"ConversionLast",    "%lu2%ps[Area: ,m2]%ct8[2.5]",       R"(%ct8\[{.*}\])", true, {"2.5"}},
  {"ConversionFirst",   "%lu2%ct8[2]%ps[A,B]",               R"(%ct8\[{.*}\])", true, {"2]%ps[A,B"}},  // greedy: to the last ]
  {"ObjId",             R"(%<\_ObjId 2130567176>%)",         R"(%<\\_ObjId {[0-9]+}>%)", true, {"2130567176"}},
  {"ObjIdInFormula",    R"(1+%<\_ObjId 42>%*2)",             R"(%<\\_ObjId {[0-9]+}>%)", true, {"42"}},
  {"ObjIdNeedsBackslash", R"(%<_ObjId 42>%)",                R"(%<\\_ObjId {[0-9]+}>%)", false, {}},
  {"ObjHandle",         R"(%<\_ObjHandle 1F3a>%)",           R"(%<\\_ObjHandle {[0-9a-zA-Z]+}>%)", true, {"1F3a"}},
  {"TableAngled",       "TABLE(<2A5>).B3",                   kTablePattern,  true,  {"2A5", "B3"}},
  {"TablePlain",        "TABLE(2A5).A1:B2",                  kTablePattern,  true,  {"2A5", "A1:B2"}},
  {"TableInsideText",   "=TABLE(<<2A5>>).Sum(A1:A3)",        kTablePattern,  true,  {"2A5", "Sum(A1:A3)"}},
  {"TableEmptyRest",    "TABLE(2A5).",                       kTablePattern,  true,  {"2A5", ""}},
  {"TableCaseSensitive", "table(2A5).B3",                    kTablePattern,  false, {}},
  {"TableNeedsDot",     "TABLE(2A5)B3",                      kTablePattern,  false, {}},
};

// Captures are numbered by their opening brace: "{a{b+}}c" on "abbc" gives outer "abb", then inner
// "bb". A group that took no part yields "". A repeated group keeps its last round, so "{ab}+c" on
// "ababc" gives "ab".
const MatchRow kLanguage[] = {
  {"PlainCharacters",   "xabcx",   "abc",          true,  {}},
  {"CaseSensitive",     "ABC",     "abc",          false, {}},
  {"AnyCharacter",      "axb",     "{a.b}",        true,  {"axb"}},
  {"EscapedDot",        "axb",     R"(a\.b)",      false, {}},
  {"EscapedDotMatches", "a.b",     R"({a\.b})",    true,  {"a.b"}},
  {"EscapedBackslash",  R"(a\b)",  R"({a\\b})",    true,  {R"(a\b)"}},
  {"EscapedBrace",      "{x}",     R"(\{{x}\})",   true,  {"x"}},
  {"EscapedStar",       "a*",      R"({a\*})",     true,  {"a*"}},
  {"ClassRanges",       "--Q7z--", "{[A-Z0-9a-z]+}", true, {"Q7z"}},
  {"ClassLiteralMetas", "1+-*2",   "{[+*-]+}",     true,  {"+-*"}},
  {"ClassEscapedClose", "a]]b",    R"({[\]]+})",   true,  {"]]"}},
  {"StarMayBeEmpty",    "b",       "{a*}b",        true,  {""}},
  {"PlusNeedsOne",      "b",       "a+b",          false, {}},
  {"StarGivesBack",     "aaab",    "{a*}ab",       true,  {"aa"}},
  {"PlusGivesBack",     "aaaa",    "{a+}{a+}",     true,  {"aaa", "a"}},
  {"DotStarToLastMatch", "a1b2c",  "{.*}[0-9]",    true,  {"a1b"}},
  {"Leftmost",          "xx12yy34", "{[0-9]+}",    true,  {"12"}},
  {"NeedNotReachEnd",   "12ab",    "{[0-9]+}",     true,  {"12"}},
  {"NestedGroups",      "abbc",    "{a{b+}}c",     true,  {"abb", "bb"}},
  {"GroupTookNoPart",   "y",       "{x}*y",        true,  {""}},
  {"RepeatedGroupLast", "ababc",   "{ab}+c",       true,  {"ab"}},
  {"RepeatedGroupBack", "ababab",  "{{ab}+}ab",    true,  {"abab", "ab"}},
  {"EmptyGroup",        "ab",      "a{}b",         true,  {""}},
  {"ParenthesesPlain",  "f(x)",    "{f(x)}",       true,  {"f(x)"}},
  {"WholeCharacters",   "\xe6\x97\xa5\xe6\x9c\xac", "{.}\xe6\x9c\xac", true, {"\xe6\x97\xa5"}},  // one character, both builds
  {"NoMatch",           "abc",     "d",            false, {}},
};
// clang-format on

auto rowName = [](const testing::TestParamInfo<MatchRow>& info) { return std::string(info.param.name); };
// Both tables run through the same MatchesAndCaptures test, and each case is named after its row.
INSTANTIATE_TEST_SUITE_P(SystemPatterns, RegexMatchRows, testing::ValuesIn(kSystemPatterns), rowName);
INSTANTIATE_TEST_SUITE_P(Language, RegexMatchRows, testing::ValuesIn(kLanguage), rowName);

// Patterns that do not parse: FALSE, and the groups emptied before parsing stay empty.
TEST(RegexMatchBadPattern, ReturnsFalse) {
  const char* const patterns[] = {
      "{[0-9]+",  // unclosed group
      "[0-9]+}",  // stray closing brace
      "[0-9",     // unclosed class
      "[]",       // empty class
      "[z-a]",    // reversed range
      "*a",       // nothing to repeat
      "a**",      // repeat of a repeat
      "a{+}",     // nothing to repeat inside a group
      R"(abc\)",  // lone backslash at the end
  };
  // Every pattern must fail to parse, and "stale" must be gone afterwards. That shows groups are
  // emptied before parsing, not only after a match.
  for (const char* pattern : patterns) {
    SCOPED_TRACE(pattern);
    CStringArray groups;
    groups.Add(_T("stale"));
    EXPECT_FALSE(regexMatch(_T("abc*+{}[]0-9"), T(pattern), &groups));
    EXPECT_EQ(groups.GetSize(), 0);
  }
}

// Empty text or pattern: FALSE before anything is touched.
TEST(RegexMatchEmpty, LeavesGroupsAsTheyWere) {
  CStringArray groups;
  groups.Add(_T("kept"));
  // Either empty input returns FALSE before the groups are cleared, so "kept" survives both calls.
  EXPECT_FALSE(regexMatch(_T("%lu2"), _T(""), &groups));
  EXPECT_FALSE(regexMatch(_T(""), _T("%lu{[0-9]+}"), &groups));
  ASSERT_EQ(groups.GetSize(), 1);
  EXPECT_EQ(U(groups[0]), "kept");
}

TEST(RegexMatchNoGroups, NullArrayStillMatches) {
  // A null array skips capture output but not matching: "%lu2" matches, and "%lu" without a digit
  // does not.
  EXPECT_TRUE(regexMatch(_T("%lu2"), _T("%lu{[0-9]+}"), nullptr));
  EXPECT_FALSE(regexMatch(_T("%lu"), _T("%lu{[0-9]+}"), nullptr));
}

// A long cell text must not exhaust the stack: single-character repeats do not recurse.
TEST(RegexMatchLongText, GreedyRunOverLongText) {
  // Group 1 ({.*}) must take all 200000 'x's after "TABLE(<2A5>).". Only the length is compared,
  // so the long capture is never converted to a std::string.
  CString text = _T("TABLE(<2A5>).") + CString(_T('x'), 200000);
  CStringArray groups;
  ASSERT_TRUE(regexMatch(text, T(kTablePattern), &groups));
  ASSERT_EQ(groups.GetSize(), 2);
  EXPECT_EQ(groups[1].GetLength(), 200000);
}

}  // namespace
