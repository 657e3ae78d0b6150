// Whole numbers written as the engine's text: "%d", a numeric text that reads back as the same
// number, and the same text the number writer gives for that value.
#include "ExpressionText.h"
#include "tchar_test.h"
#include <gtest/gtest.h>
#include <climits>

namespace {

struct IntegerRow {
  int value;
  const char* text;
};
void PrintTo(const IntegerRow& row, std::ostream* os) {
  *os << row.value;
}
class FormatIntegerTest : public testing::TestWithParam<IntegerRow> {};

TEST_P(FormatIntegerTest, WritesNumericTextThatReadsBack) {
  const CString text = formatIntegerText(GetParam().value);
  EXPECT_EQ(U(text), GetParam().text);
  EXPECT_TRUE(isNumericText(text));
  EXPECT_EQ(parseIntegerText(text), GetParam().value);
  EXPECT_EQ(parseNumericText(text), static_cast<double>(GetParam().value));
  EXPECT_EQ(U(formatNumberText(GetParam().value)), GetParam().text) << "one text for one number";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, FormatIntegerTest, testing::Values(
    IntegerRow{0, "0"}, IntegerRow{7, "7"}, IntegerRow{-1, "-1"}, IntegerRow{65, "65"},
    IntegerRow{1000000, "1000000"}, IntegerRow{INT_MAX, "2147483647"}, IntegerRow{INT_MIN, "-2147483648"}
));
// clang-format on

}  // namespace
