// Expression engine, token questions: the function table and its lookup, token classes and
// precedences, the operator lists, and the text forms of values.
#include "ExpressionText.h"
#include "ExpressionTokens.h"
#include "ExpressionError.h"
#include "StringStack.h"
#include "tchar_test.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// A name's index is its place in this list, which is not alphabetical: AVG comes before ABS, and
// SUM comes after UCASE. Code that works by index depends on this exact order.
TEST(ExprFunctionTable, HoldsTheNamesInTheirOrder) {
  const char* expected[] = {"AVG",   "ABS", "ACOS",    "ASC",       "ASIN",       "ATAN",      "COS",
                            "FIXED", "HEX", "IF",      "LCASE",     "LEFT",       "LOG",       "MAX",
                            "MID",   "MIN", "RIGHT",   "ROUND",     "SIN",        "SQRT",      "TAN",
                            "UCASE", "SUM", "ROUNDUP", "ROUNDDOWN", "SUBSTITUTE", "ACAD_FIELD"};
  // The loop below and the check for the closing entry both depend on this count.
  ASSERT_EQ(kFunctionCount, 27);
  for (int i = 0; i < kFunctionCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(U(ExpressionFunctionTable[i].m_name), expected[i]);
    // The lookup finds every name, in any case, at its own index.
    EXPECT_EQ(getFunctionIndex(T(expected[i])), i);
    CString lower(T(expected[i]));
    EXPECT_EQ(getFunctionIndex(lower.MakeLower()), i);
  }
  // One more entry with an empty name follows the last function, at index kFunctionCount.
  EXPECT_EQ(U(ExpressionFunctionTable[kFunctionCount].m_name), "");
}

TEST(ExprFunctionTable, KnowsNoOtherName) {
  // Only whole names match, so prefixes, extensions and a blank in place of "_" are all rejected.
  // "" also gives -1, although the closing entry has an empty name.
  for (const char* name : {"", "SUMS", "SU", "A", "ZZZ", "ROUNDUPX", "acad field", "_"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(getFunctionIndex(T(name)), -1);
    EXPECT_FALSE(isFunctionName(T(name)));
  }
}

struct ClassRow {
  const char* token;
  int tokenClass;
  int precedence;
};

void PrintTo(const ClassRow& row, std::ostream* os) {
  *os << '"' << row.token << '"';
}

class TokenClassTest : public testing::TestWithParam<ClassRow> {};

// Class and precedence are separate lookups. Function names have no class (-1) but precedence 9.
// "(" has 99 and non-operators have 0. "+" and "-" share 5, "*", "/" and "%" share 6, and "^" has
// 7.
TEST_P(TokenClassTest, ClassAndPrecedence) {
  EXPECT_EQ(getTokenClass(T(GetParam().token)), GetParam().tokenClass);
  EXPECT_EQ(getOperatorPrecedence(T(GetParam().token)), GetParam().precedence);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, TokenClassTest, testing::Values(
    ClassRow{"(", 0, 99}, ClassRow{")", 1, 0}, ClassRow{",", 2, 0}, ClassRow{"-", 4, 5},
    ClassRow{"^", 5, 7}, ClassRow{"*", 6, 6}, ClassRow{"/", 7, 6}, ClassRow{"+", 8, 5},
    ClassRow{"%", 9, 6}, ClassRow{"&&", 10, 3}, ClassRow{"||", 11, 3}, ClassRow{">", 12, 4},
    ClassRow{"<", 13, 4}, ClassRow{"=", 14, 4}, ClassRow{">=", 15, 4}, ClassRow{"<=", 16, 4},
    ClassRow{"<>", 17, 4}, ClassRow{"\x01", 18, 10}, ClassRow{"\x1b", 19, 0},
    ClassRow{"SUM", -1, 9}, ClassRow{"sqrt", -1, 9}, ClassRow{"A1", -1, 0}, ClassRow{"&", -1, 0},
    ClassRow{"=>", -1, 0}, ClassRow{"", -1, 0}
));
// clang-format on

TEST(ExprOperatorLists, ListedMeansContainedInTheListText) {
  // isOperatorToken tests whether the token appears in the operator list text, so ":" and the pair
  // "*:/" pass.
  EXPECT_TRUE(isOperatorToken(_T("+")));
  EXPECT_TRUE(isOperatorToken(_T("<=")));
  EXPECT_TRUE(isOperatorToken(_T(":")));  // the separator is in the text too
  EXPECT_TRUE(isOperatorToken(_T("*:/")));
  EXPECT_FALSE(isOperatorToken(_T("&&")));  // the logical list is not asked
  EXPECT_FALSE(isOperatorToken(_T("A1")));
  // These are the tokens after which a sign is read as part of the next number, as "(-5)" and
  // "MAX(1,-2)" tokenize.
  EXPECT_TRUE(isSignPosition(_T("(")));
  EXPECT_TRUE(isSignPosition(_T(",")));
  EXPECT_TRUE(isSignPosition(_T("||")));
  EXPECT_FALSE(isSignPosition(_T(")")));
  EXPECT_FALSE(isSignPosition(_T("5")));
}

struct FormRow {
  const char* text;
  bool numeric;
  bool boolean;
};

void PrintTo(const FormRow& row, std::ostream* os) {
  *os << '"' << row.text << '"';
}

class TextFormTest : public testing::TestWithParam<FormRow> {};

TEST_P(TextFormTest, Classifies) {
  // isNumericText accepts an empty text, a lone sign, a lone dot and a trailing dot. It rejects
  // exponents, leading blanks, group commas and doubled signs. isBooleanText matches only TRUE or
  // FALSE exactly, in any case.
  EXPECT_EQ(isNumericText(T(GetParam().text)) != FALSE, GetParam().numeric);
  EXPECT_EQ(isBooleanText(T(GetParam().text)) != FALSE, GetParam().boolean);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, TextFormTest, testing::Values(
    FormRow{"", true, false}, FormRow{"12", true, false}, FormRow{"-1.5", true, false},
    FormRow{"+.5", true, false}, FormRow{"+", true, false}, FormRow{"-", true, false},
    FormRow{".", true, false}, FormRow{"1.", true, false}, FormRow{"1.2.3", false, false},
    FormRow{"1e5", false, false}, FormRow{" 1", false, false}, FormRow{"1,000", false, false},
    FormRow{"--1", false, false}, FormRow{"TRUE", false, true}, FormRow{"false", false, true},
    FormRow{"TRUE ", false, false}, FormRow{"yes", false, false}
));
// clang-format on

TEST(ExprText, ReadsNumbersAndBooleans) {
  // An empty text or a lone sign reads as 0, matching what isNumericText accepts.
  EXPECT_EQ(parseNumericText(_T("")), 0);
  EXPECT_EQ(parseNumericText(_T("-")), 0);
  EXPECT_EQ(parseNumericText(_T("+2.5")), 2.5);
  EXPECT_EQ(parseNumericText(_T("-.25")), -0.25);
  // Longer than any cell's number: read all the same.
  EXPECT_EQ(parseNumericText(T(("-" + std::string(80, '0') + "12.5" + std::string(80, '0')).c_str())), -12.5);
  EXPECT_EQ(parseBooleanText(_T("true")), 1);
  EXPECT_EQ(parseBooleanText(_T("FALSE")), 0);
  // A text that is neither TRUE nor FALSE is read for its leading whole number, so "7x" gives 7.
  EXPECT_EQ(parseBooleanText(_T("7x")), 7);
  // Leading blanks are skipped, reading stops at the first non-digit, and results are clamped to
  // the int range.
  EXPECT_EQ(parseIntegerText(_T(" -12abc")), -12);
  EXPECT_EQ(parseIntegerText(_T("99999999999")), 2147483647);
  EXPECT_EQ(parseIntegerText(_T("-99999999999")), -2147483647 - 1);
  // This truncates toward zero (-2.9 -> -2) and clamps out-of-range values.
  EXPECT_EQ(truncateToInt(1e300), 2147483647);
  EXPECT_EQ(truncateToInt(-2.9), -2);
}

// Short decimals are read by a quick path, others in full: both give the double nearest the
// text, as the C runtime reads it.
class NearestDoubleTest : public testing::TestWithParam<const char*> {};

// This is exact equality with strtod, so the quick path must not drift even by one unit.
TEST_P(NearestDoubleTest, ReadsAsTheRuntime) {
  EXPECT_EQ(parseNumericText(T(GetParam())), std::strtod(GetParam(), nullptr));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, NearestDoubleTest, testing::Values(
    "0.1", "-0.3", "12.5", "+7", "1.", "9007199254740992", "9007199254740993", "-9007199254740995",
    "1234567890123456789", "12345678901234567890", "0.1234567890123456789", "1.0000000000000000000001",
    "0.0000000000000000000001", "0.00000000000000000000001", "123456789.987654321", "4.35", "0.000001"
));
// clang-format on

struct FormatRow {
  double value;
  std::string text;
};

void PrintTo(const FormatRow& row, std::ostream* os) {
  *os << row.value;
}

class FormatNumberTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatNumberTest, WritesNumericText) {
  // The writer never uses an exponent. Zero of either sign writes "0". Values keep at most 15
  // significant digits (123456789012345678 -> 123456789012346000), and infinities and NaN write as
  // INF, -INF and NAN.
  CString text = formatNumberText(GetParam().value);
  EXPECT_EQ(U(text), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, FormatNumberTest, testing::Values(
    FormatRow{0, "0"}, FormatRow{-0.0, "0"}, FormatRow{1, "1"}, FormatRow{-2.5, "-2.5"},
    FormatRow{1234567, "1234567"}, FormatRow{123456.78, "123456.78"}, FormatRow{0.1 + 0.2, "0.3"},
    FormatRow{1e-7, "0.0000001"}, FormatRow{1.5e15, "1500000000000000"},
    FormatRow{123456789012345678.0, "123456789012346000"}, FormatRow{2.0 / 3, "0.666666666666667"},
    FormatRow{1.0 / 0.0, "INF"}, FormatRow{-1.0 / 0.0, "-INF"}, FormatRow{0.0 / 0.0, "NAN"},
    FormatRow{-42, "-42"}, FormatRow{999999999999999.0, "999999999999999"},
    FormatRow{-1e15, "-1000000000000000"}, FormatRow{1e15 - 0.5, "1000000000000000"},
    FormatRow{1e-300, "0." + std::string(299, '0') + "1"}
));
// clang-format on

TEST(ExprText, WrittenNumbersReadBack) {
  // Read-back is compared within EXPECT_DOUBLE_EQ's tolerance, because 15 digits cannot always
  // restore the exact value.
  for (double value : {123456.78, -0.001, 1e20, 3.14159265358979, 1e-12}) {
    SCOPED_TRACE(value);
    CString text = formatNumberText(value);
    ASSERT_TRUE(isNumericText(text));
    EXPECT_DOUBLE_EQ(parseNumericText(text), value);
  }
}

struct CellRow {
  const char* text;
  bool cell;
  int row;
  int column;
};

void PrintTo(const CellRow& row, std::ostream* os) {
  *os << '"' << row.text << '"';
}

class CellNameTest : public testing::TestWithParam<CellRow> {};

// A name is one or two letters, each part optionally preceded by "$", then digits. Text after the
// first digits is ignored ("A$7x"), a missing or zero row gives 0, and the row is clamped to
// INT_MAX. Columns count from A = 1, so AB = 26*1 + 2 = 28.
TEST_P(CellNameTest, SplitsRowAndColumn) {
  int row = -1, column = -1;
  ASSERT_EQ(parseCellName(T(GetParam().text), &row, &column) != FALSE, GetParam().cell);
  if (GetParam().cell) {
    EXPECT_EQ(row, GetParam().row);
    EXPECT_EQ(column, GetParam().column);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, CellNameTest, testing::Values(
    CellRow{"A1", true, 1, 1}, CellRow{"B12", true, 12, 2}, CellRow{"Z3", true, 3, 26},
    CellRow{"AA1", true, 1, 27}, CellRow{"AB12", true, 12, 28}, CellRow{"$A$1", true, 1, 1},
    CellRow{"$C5", true, 5, 3}, CellRow{"C$5", true, 5, 3}, CellRow{"A$7x", true, 7, 1},
    CellRow{"A$", true, 0, 1}, CellRow{"A0", true, 0, 1},
    CellRow{"A99999999999", true, 2147483647, 1},
    CellRow{"A", false, 0, 0}, CellRow{"$A", false, 0, 0}, CellRow{"AB", false, 0, 0},
    CellRow{"ABC1", false, 0, 0}, CellRow{"1A", false, 0, 0}, CellRow{"A1B", false, 0, 0},
    CellRow{"A-1", false, 0, 0}, CellRow{"", false, 0, 0}, CellRow{"\x13" "A1", false, 0, 0}
));
// clang-format on

struct RoundRow {
  double value;
  int digits;
  double round;
  double down;
  double up;
};

void PrintTo(const RoundRow& row, std::ostream* os) {
  *os << row.value << ", " << row.digits;
}

class RoundTest : public testing::TestWithParam<RoundRow> {};

// All three functions take the same digits argument, where a negative count rounds to the left of
// the point: 1234 at -2 gives 1200 down and 1300 up. A value within tolerance of a whole step
// stays on it, so 2.000001 rounds up to 2.
TEST_P(RoundTest, Rounds) {
  const RoundRow& row = GetParam();
  EXPECT_DOUBLE_EQ(roundToDigits(row.value, row.digits), row.round);
  EXPECT_DOUBLE_EQ(roundDownToDigits(row.value, row.digits), row.down);
  EXPECT_DOUBLE_EQ(roundUpToDigits(row.value, row.digits), row.up);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, RoundTest, testing::Values(
    RoundRow{2.346, 2, 2.35, 2.34, 2.35},
    RoundRow{-2.5, 0, -3, -2, -3},
    RoundRow{1234, -2, 1200, 1200, 1300},
    RoundRow{2.000001, 0, 2, 2, 2},            // within the tolerance of a whole step
    RoundRow{0.000004, 6, 0.000004, 0.000004, 0.000004},
    RoundRow{0.0000004, 6, 0, 0, 0.000001},
    RoundRow{0, 3, 0, 0, 0},
    RoundRow{3e9 + 0.6, 0, 3e9 + 1, 3e9, 3e9 + 1},
    RoundRow{1e300, 10, 1e300, 1e300, 1e300}, // the scaled value overflows: left as it is
    RoundRow{7, -400, 0, 0, 0}
));
// clang-format on

TEST(ExprStack, PushesAndPopsFromTheTop) {
  // Top on an empty stack gives empty text. ToString lists from the top down, separated by ", ".
  CStringStack stack;
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_EQ(U(stack.Top()), "");
  stack.Push(_T("a"));
  stack.Push(_T("b"));
  stack.Push(_T("c"));
  EXPECT_EQ(U(stack.ToString()), "c, b, a");
  EXPECT_EQ(U(stack.Pop()), "c");
  EXPECT_EQ(U(stack.Top()), "b");
  EXPECT_EQ(stack.GetCount(), 2);
}

// Set stores a code, a position and a token, and the message puts the token into the code's text.
// Clear makes IsError false again.
TEST(ExprMessages, NameTheirToken) {
  CExprError error;
  error.Set(kExprErrStackEmpty, 3, _T("%"));
  EXPECT_EQ(U(error.GetMessage()), "Stack is empty, can not perform [%]");
  error.Set(kExprErrNumericLength, 0, _T("LEFT"));
  EXPECT_EQ(U(error.GetMessage()), "LEFT oprator requires numaric length.");
  error.Clear();
  EXPECT_FALSE(error.IsError());
}

}  // namespace
