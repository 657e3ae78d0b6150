// Displayed text of cell values under Excel's number formats.
#include <gtest/gtest.h>
#include "xlnumformat.h"

namespace {

struct FormatRow {
  double value;
  const char* code;
  const char* shown;
};

void PrintTo(const FormatRow& r, std::ostream* os) {
  *os << r.value << " as \"" << r.code << "\"";
}

class NumberFormat : public testing::TestWithParam<FormatRow> {};

TEST_P(NumberFormat, ShowsTheNumberAsExcelDoes) {
  const FormatRow& r = GetParam();
  EXPECT_EQ(xl::displayText(xl::CellValue::number_(r.value), r.code), r.shown);
}

// clang-format off
const FormatRow kRows[] = {
    {42, "General", "42"},
    {1234.5, "General", "1234.5"},
    {-0.125, "General", "-0.125"},
    {1.0 / 3, "General", "0.333333333"},
    {123456789012.0, "General", "1.23457E+11"},
    {0.000000000123, "General", "1.23E-10"},
    {2.5, "0", "3"},                          // half away from zero
    {-2.5, "0", "-3"},
    {3.14159, "0.00", "3.14"},
    {1234567.891, "#,##0.00", "1,234,567.89"},
    {999.5, "#,##0", "1,000"},
    {0.125, "0%", "13%"},
    {0.125, "0.0%", "12.5%"},
    {12345, "0.00E+00", "1.23E+04"},
    {-5, "#,##0;(#,##0)", "(5)"},
    {0, "0.00;-0.00;\"zero\"", "zero"},
    {-0.001, "0.00", "0.00"},                  // rounds to zero: no sign
    {1234.5, "\"$\"#,##0.00", "$1,234.50"},
    {12, "0 \"kg\"", "12 kg"},
    {1500000, "#,##0,", "1,500"},
    {45291, "m/d/yyyy", "12/31/2023"},
    {45291.5451388889, "yyyy-mm-dd hh:mm", "2023-12-31 13:05"},
    {45291.5451388889, "h:mm AM/PM", "1:05 PM"},
    {45291, "d-mmm-yy", "31-Dec-23"},
    {45291, "dddd, mmmm d", "Sunday, December 31"},
    {1.5, "[h]:mm:ss", "36:00:00"},
    {0.000694444, "mm:ss", "01:00"},
    {60, "m/d/yyyy", "2/29/1900"},            // Excel's own leap day
    {59, "m/d/yyyy", "2/28/1900"},
    {61, "m/d/yyyy", "3/1/1900"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Codes, NumberFormat, testing::ValuesIn(kRows));

TEST(NumberFormatText, OtherValuesShowTheirOwnForm) {
  EXPECT_EQ(xl::displayText(xl::CellValue::text_("abc"), "0.00"), "abc");
  EXPECT_EQ(xl::displayText(xl::CellValue::text_("abc"), "\"Name: \"@"), "Name: abc");
  EXPECT_EQ(xl::displayText(xl::CellValue::bool_(true), "General"), "TRUE");
  EXPECT_EQ(xl::displayText(xl::CellValue::error_("#DIV/0!"), "0.00"), "#DIV/0!");
  EXPECT_EQ(xl::displayText(xl::CellValue(), "0.00"), "");
}

TEST(NumberFormatText, KnowsDateCodesAndBuiltInIds) {
  EXPECT_TRUE(xl::isDateFormat("m/d/yyyy"));
  EXPECT_TRUE(xl::isDateFormat("[h]:mm"));
  EXPECT_FALSE(xl::isDateFormat("#,##0.00"));
  EXPECT_FALSE(xl::isDateFormat("\"d\"0"));  // a quoted d is text
  EXPECT_EQ(xl::builtinFormat(14), "m/d/yyyy");
  EXPECT_EQ(xl::builtinFormatId("0.00%"), 10);
  EXPECT_EQ(xl::builtinFormatId("0.000"), -1);
  EXPECT_DOUBLE_EQ(xl::serialDate(2023, 12, 31, 13, 5), 45291 + (13 * 60 + 5) / 1440.0);
  EXPECT_DOUBLE_EQ(xl::serialDate(1900, 1, 1), 1);
}

}  // namespace
