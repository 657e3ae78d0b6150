// Option text of field codes: keys found by prefix and without case, values unquoted and
// trimmed, lists split at ";", and a missing option leaving the caller's value alone.
#include "tchar_test.h"
#include "FieldOptions.h"
#include <string>
#include <vector>

namespace {

const char* const kUnchanged = "<unchanged>";

struct ValueRow {
  const char* name;
  const char* text;
  const char* key;
  const char* expected;  // kUnchanged: the option is not found
};

void PrintTo(const ValueRow& row, std::ostream* os) {
  *os << row.name;
}

class FieldOptionValue : public testing::TestWithParam<ValueRow> {};

TEST_P(FieldOptionValue, ReadsOrLeavesValue) {
  const ValueRow& row = GetParam();
  CString value = T(kUnchanged);
  getFieldOptionValue(T(row.text), T(row.key), value);
  EXPECT_EQ(U(value), row.expected);
}

// clang-format off
const ValueRow kValueRows[] = {
  {"QuotedLayerList",      R"("Block A;Block B"\layer"0;1"\nested)",  "layer",     "0;1"},
  {"KeyWithBackslash",     R"("Block A;Block B"\layer"0;1"\nested)",  R"(\layer)", "0;1"},
  {"KeyWithBackslashes",   R"("Block A;Block B"\layer "0;1"\nested)", R"(\\layer)", "0;1"},
  {"SegmentEqualsKey",     R"("Block A"\layer"0"\nested)",            "nested",    kUnchanged},
  {"KeyThenBlank",         R"("Block A"\layer"0"\nested )",           "nested",    ""},
  {"PrefixMatch",          R"(\options 3)",                           "op",        "tions 3"},
  {"KeyWithoutCase",       R"(\Window 1\Space 2)",                    "space",     "2"},
  {"FirstSegmentCounts",   R"(layer2\op 1)",                          "layer",     "2"},
  {"FirstMatchWins",       R"(\op1\op2)",                             "op",        "1"},
  {"InnerBlanksInQuotes",  R"(\value" A ")",                          "value",     " A "},
  {"InnerQuotesStay",      R"(\value A "b" C)",                       "value",     R"(A "b" C)"},
  {"QuoteRunsRemoved",     R"(\tag ""x"" )",                          "tag",       "x"},
  {"EmptyQuotedValue",     R"(\tag"")",                               "tag",       ""},
  {"Missing",              R"(\layer 0\op 1)",                        "tag",       kUnchanged},
  {"EmptyText",            "",                                        "layer",     kUnchanged},
  {"EmptyKey",             R"(\layer 0)",                             "",          kUnchanged},
  {"KeyOfBackslashesOnly", R"(\layer 0)",                             R"(\)",      kUnchanged},  // would match any segment
};

// Quoted values as field codes write them: \" a double quote, \n a line break, any other
// backslash itself; the closing quote is the one before the next option or the end.
const ValueRow kQuotedRows[] = {
  {"EscapedQuote",          R"(\value "36\"" \nested)",            "value",  R"(36")"},
  {"FootInch",              R"(\tag "L" \value "3'-0\"")",         "value",  R"(3'-0")"},
  {"BackslashItself",       R"(\value "A\B" \nested)",             "value",  R"(A\B)"},
  {"BackslashThenQuote",    R"(\value "A\\"B")",                   "value",  R"(A\"B)"},
  {"LineBreak",             R"(\value "a\nb")",                     "value",  "a\nb"},
  {"OptionWordInsideValue", R"(\value "x\tag" \tag "T")",          "tag",    "T"},
  {"FormatKeepsBackslashes", R"(\f "%ps[a\\,b]" \tag "T")",       "f",      R"(%ps[a\\,b])"},
  {"AfterTheFormat",        R"(\f "%ps[a\\,\tag]" \tag "T")",     "tag",    "T"},
  {"InnerQuoteOfOlderCode", R"(\value "a"b" \nested)",              "value",  R"(a"b)"},
  {"QuotedBlanksKept",      R"(\value " \" ")",                     "value",  R"( " )"},
  {"UnclosedRunsToBackslash", R"(\value "A\" \nested)",            "value",  "A"},
  {"NamesQuoteOpensNothing", R"(A;B" \layer "0;1")",                 "layer",  "0;1"},  // the names' closing quote
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, FieldOptionValue, testing::ValuesIn(kValueRows),
                         [](const testing::TestParamInfo<ValueRow>& info) {
                           return std::string(info.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(Quoted, FieldOptionValue, testing::ValuesIn(kQuotedRows),
                         [](const testing::TestParamInfo<ValueRow>& info) {
                           return std::string(info.param.name);
                         });

struct ListRow {
  const char* name;
  const char* text;
  const char* key;
  std::vector<std::string> expected;  // after the item "X" already in the array
};

void PrintTo(const ListRow& row, std::ostream* os) {
  *os << row.name;
}

class FieldOptionList : public testing::TestWithParam<ListRow> {};

TEST_P(FieldOptionList, AppendsItems) {
  const ListRow& row = GetParam();
  CStringArray items;
  items.Add(_T("X"));
  getFieldOptionList(T(row.text), T(row.key), &items);
  std::vector<std::string> actual;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) actual.push_back(U(items[i]));
  EXPECT_EQ(actual, row.expected);
}

// clang-format off
const ListRow kListRows[] = {
  {"QuotedList",        R"("B1"\layer"0;1"\nested)", "layer", {"X", "0", "1"}},
  {"EmptyItemsSkipped", R"(\layer;;A;;B;)",          "layer", {"X", "A", "B"}},
  {"LeadingBlanksKept", R"(\layer" A; B")",          "layer", {"X", " A", " B"}},
  {"ValueTrimmedFirst", R"(\layer A; B)",            "layer", {"X", "A", " B"}},  // the blank before A is the value's
  {"Missing",           R"(\op 1)",                  "layer", {"X"}},
  {"EmptyValue",        R"(\layer "")",              "layer", {"X"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, FieldOptionList, testing::ValuesIn(kListRows),
                         [](const testing::TestParamInfo<ListRow>& info) {
                           return std::string(info.param.name);
                         });

// Without an array the option is not read; the same text still gives its list to an array.
TEST(FieldOptionListNull, NoArrayIsNoCrash) {
  getFieldOptionList(_T("\\layer 0"), _T("layer"), nullptr);
  CStringArray items;
  items.Add(_T("kept"));
  getFieldOptionList(_T("\\layer 0"), _T("layer"), &items);
  ASSERT_EQ(items.GetSize(), 2);
  EXPECT_EQ(U(items[0]), "kept");
  EXPECT_EQ(U(items[1]), "0");
}

struct FlagRow {
  const char* text;
  bool found;  // "nested"
};
void PrintTo(const FlagRow& row, std::ostream* os) {
  *os << row.text;
}
class FieldOptionFlag : public testing::TestWithParam<FlagRow> {};

TEST_P(FieldOptionFlag, IsFoundOutsideQuotedValues) {
  EXPECT_EQ(hasFieldOptionFlag(T(GetParam().text), _T("nested")), GetParam().found);
}

// clang-format off
const FlagRow kFlagRows[] = {
  {R"("A" \layer "0" \nested)",   true},
  {R"("A"\\nested)",             true},
  {R"("A" \nested \tag "T")",     true},
  {R"("A" \Nested)",              false},  // exact letters
  {R"(nested)",                   false},  // no backslash before it
  {R"("A" \value "a\nested")",    false},  // a line break and "ested"
  {R"("A" \value "a\" \nested)",  true},   // never closed: read as before
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, FieldOptionFlag, testing::ValuesIn(kFlagRows));

class QuotedOptionValue : public testing::TestWithParam<const char*> {};

// What the writer quotes, the reader gives back, and the options after it stay options.
TEST_P(QuotedOptionValue, ReadsBackAsWritten) {
  const CString text = T(GetParam());
  ASSERT_TRUE(canQuoteFieldOptionValue(text));
  const CString code = _T("\"A\" \\value ") + quoteFieldOptionValue(text) + _T(" \\tag \"T\" \\nested");
  CString value, tag;
  getFieldOptionValue(code, _T("value"), value);
  getFieldOptionValue(code, _T("tag"), tag);
  EXPECT_EQ(U(value), GetParam()) << U(code);
  EXPECT_EQ(U(tag), "T");
  EXPECT_TRUE(hasFieldOptionFlag(code, _T("nested")));
}

// clang-format off
const char* const kQuotableTexts[] = {
  "", "10", " A ", R"(36")", R"(3'-0")", R"(A\B)", R"(A\"B)", R"("x")", R"(\\server\share)",
  "two\nlines", "\\\n", R"(a" \tag "b)",
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Texts, QuotedOptionValue, testing::ValuesIn(kQuotableTexts));

TEST(QuotedOptionValueRefused, BackslashesThatWouldReadOtherwise) {
  EXPECT_FALSE(canQuoteFieldOptionValue(_T("A\\")));      // would escape the closing quote
  EXPECT_FALSE(canQuoteFieldOptionValue(_T("C:\\new")));  // would be a line break
  EXPECT_FALSE(canQuoteFieldOptionValue(_T("x\\f ")));    // would start the field's format
  EXPECT_TRUE(canQuoteFieldOptionValue(_T("x\\f")));
}

}  // namespace
