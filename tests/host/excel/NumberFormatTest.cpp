// Displayed text of cell values under Excel's number formats (en-US conventions, a column of
// standard width where the display depends on it). Checked against LibreOffice's rendering of
// the same codes (CSV export of the shown text); rows where it differs from Excel say so.
#include <gtest/gtest.h>
#include <string>
#include "xlnumformat.h"

namespace {

const std::string kHashes(11, '#');  // a value the column cannot show

struct FormatRow {
  double value;
  const char* code;
  std::string shown;
};

void PrintTo(const FormatRow& r, std::ostream* os) {
  *os << r.value << " as \"" << r.code << "\"";
}

class NumberFormat : public testing::TestWithParam<FormatRow> {};

TEST_P(NumberFormat, ShowsTheNumberAsExcelDoes) {
  const FormatRow& r = GetParam();
  EXPECT_EQ(xl::displayText(xl::CellValue::number_(r.value), r.code), r.shown);
}

// Time of day as a serial fraction.
constexpr double at(int h, int m, double s) {
  return (h * 3600 + m * 60 + s) / 86400.0;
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
    {0.000694444, "mm:ss", "01:00"},          // LibreOffice cuts the seconds: 00:59
    {60, "m/d/yyyy", "2/29/1900"},            // Excel's own leap day (LibreOffice has none)
    {59, "m/d/yyyy", "2/28/1900"},
    {61, "m/d/yyyy", "3/1/1900"},
};

// General in a standard column: 11 characters at most. LibreOffice's General shows up to 15
// digits whatever the width, and no scientific form for 1E-05.
const FormatRow kGeneral[] = {
    {0.0001, "General", "0.0001"},
    {0.00001, "General", "1E-05"},
    {12345678901, "General", "12345678901"},
    {99999999999.5, "General", "1E+11"},       // rounding adds a digit the column lacks
    {-123456789012.0, "General", "-1.2346E+11"},
    {1.23456789012345e100, "General", "1.2346E+100"},
    {-0.1234567891, "General", "-0.12345679"},
    {-5, "general", "-5"},
};

// Up to four sections, empty ones, conditions, colours and locale tags.
const FormatRow kSections[] = {
    {5, "\"Pos\";\"Neg\";\"Zero\"", "Pos"},
    {-5, "\"Pos\";\"Neg\";\"Zero\"", "Neg"},
    {0, "\"Pos\";\"Neg\";\"Zero\"", "Zero"},
    {-5, "\"X\"", "-X"},                       // one section: the sign goes in front (LibreOffice: X)
    {-5, "0.0;0.0", "5.0"},                    // the negative section shows no sign
    {-5, "0;;", ""},                           // an empty section hides the value
    {0, "0;-0;", ""},
    {5, ";;;", ""},
    {-5, ";;;", ""},
    {0, "0;-0", "0"},                          // two sections: zero takes the first
    {1500, "[>=1000]#,##0,\"K\";0", "2K"},
    {999, "[>=1000]#,##0,\"K\";0", "999"},
    {-5, "[>=1000]#,##0,\"K\";0", "-5"},      // the other section keeps the sign (LibreOffice: 5)
    {50, "[<100]\"small\";[>=100]\"big\"", "small"},
    {150, "[<100]\"small\";[>=100]\"big\"", "big"},
    {5, "[>10]0;[<0]0", kHashes},              // no section takes it (LibreOffice: 5)
    {-5, "[>10]0;[<0]0", "5"},                 // a section for negatives only shows no sign
    {5, "[>100]\"hi\";[<-100]\"lo\";0.0", "5.0"},
    {-500, "[>100]\"hi\";[<-100]\"lo\";0.0", "lo"},
    {5, "[<>5]\"other\";\"five\"", "five"},
    {5, "[=5]\"five\";\"other\"", "five"},
    {5, "[Blue]0.0", "5.0"},
    {-5, "[Red]0;[Color10]-0", "-5"},
    {5, "[$-409]0.00", "5.00"},
    {1234.5, "[$€-407] #,##0.00", "€ 1,234.50"},  // the symbol shows, the locale does not
    {1234.5, "#,##0.00 [$USD]", "1,234.50 USD"},
    {45291, "[$-F800]dddd, mmmm dd, yyyy", "Sunday, December 31, 2023"},
    {-5, "General;(General)", "(5)"},
    {1.5, "\"Total: \"General", "Total: 1.5"},
    {-1.5, "[Red]General", "-1.5"},
    {5, "0;0;0;@;0", "5"},                     // a fifth section is never used
};

// Placeholders 0 # ?, separators, scaling, percent, rounding, scientific and engineering.
const FormatRow kPlaceholders[] = {
    {0.5, "#.00", ".50"},
    {0.5, "?.00", " .50"},
    {0, "#", ""},
    {1, "0.#", "1."},                          // LibreOffice drops the point
    {1.25, "0.0#", "1.25"},
    {1.2, "0.0#", "1.2"},
    {1.5, "0.0?", "1.5 "},
    {12.5, "???.??", " 12.5 "},
    {7, "000", "007"},
    {1.5, ".00", "1.50"},                      // integer digits show without a placeholder
    {1234567, "#,##0", "1,234,567"},
    {1234, "#,###", "1,234"},
    {0, "#,###", ""},
    {5, "0,000", "0,005"},
    {1234567, "0.0,,", "1.2"},                 // each trailing comma divides by a thousand
    {1500000, "0.0,,\"M\"", "1.5M"},
    {1234567, "#,##0,", "1,235"},
    {12345678, "#,##0.00,,", "12.35"},
    {0.5, "0%", "50%"},
    {0.0123, "0.0%", "1.2%"},
    {0.5, "%0", "%50"},
    {0.01, "0%%", "100%%"},                    // each % scales (LibreOffice: once)
    {2.675, "0.00", "2.68"},                   // from 15 significant digits, not the binary value
    {1.005, "0.00", "1.01"},
    {12345678901234567890.0, "0", "12345678901234600000"},
    {12345, "0.00E+00", "1.23E+04"},
    {0.00012345, "0.00E+00", "1.23E-04"},
    {12345, "0.00E-00", "1.23E04"},
    {0.00012345, "0.00E-00", "1.23E-04"},
    {0, "0.00E+00", "0.00E+00"},
    {9.999, "0.00E+00", "1.00E+01"},           // the mantissa rounds up to the next exponent
    {-12345, "0.0E+0", "-1.2E+4"},
    {12345, "0.0e+0", "1.2e+4"},
    {12345, "##0.0E+0", "12.3E+3"},            // engineering: exponents in threes
    {123456, "##0.0E+0", "123.5E+3"},
    {1234567, "##0.0E+0", "1.2E+6"},
    {0.0012345, "##0.0E+0", "1.2E-3"},
    {0.012345, "##0.0E+0", "12.3E-3"},
    {999.96, "##0.0E+0", "1.0E+3"},
    {1e300, "0%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%", kHashes},
};

// Fractions: closest, fixed and improper.
const FormatRow kFractions[] = {
    {1.5, "# ?/?", "1 1/2"},
    {0.5, "# ?/?", " 1/2"},
    {-1.5, "# ?/?", "-1 1/2"},
    {3, "# ?/?", "3    "},                     // a whole number keeps the fraction's width
    {0, "# ?/?", "0    "},
    {0.999, "# ?/?", "1    "},                 // rounds up into the integer
    {2.25, "0 ?/?", "2 1/4"},
    {0.333, "# ?\?/?\?", "  1/3 "},
    {3.14159, "# ?\?/100", "3 14/100"},         // a fixed denominator is never reduced
    {2.5, "# ?/4", "2 2/4"},
    {3, "# ?/4", "3    "},                     // LibreOffice drops one space
    {0.125, "# ?/8", " 1/8"},
    {1.75, "?/4", "7/4"},
    {0.3, "?/4", "1/4"},
    {1.5, "?/?", "3/2"},
    {0.1, "?/?", "1/9"},
    {0, "?/?", "0/1"},
    {3.14159265, "# ??\?/??\?", "3  16/113"},
    {1e14, "?/100000000", "###########"},  // no 64-bit numerator: no fraction shown
};

// Literals: quoted, escaped (a multi-byte character is one), between placeholders, spacing
// and fill.
const FormatRow kLiterals[] = {
    {5, "\\$0", "$5"},
    {5, "0\\€", "5€"},
    {5, "0\\日", "5日"},
    {5, "0 \"kg\"", "5 kg"},
    {5, "+0", "+5"},
    {123456789, "000-00-0000", "123-45-6789"},
    {5551234567, "(###) ###-####", "(555) 123-4567"},
    {1234567, "(###) ###-####", "() 123-4567"},
    {5, "_(0_)", " 5 "},
    {5, "_€0", " 5"},
    {5, "**0", "5"},                           // fill: no column width, nothing repeated
    {5, "0*-", "5"},
    {5, "*€0", "5"},
    {-5, "0 \\C\\R;0 \\D\\R", "5 DR"},
    {5, "\"unclosed", "unclosed"},
    {5, "[Blu0", "[Blu5"},                     // an unclosed bracket is text
};

// Dates and times: every code, AM/PM forms, fractions of a second, elapsed time, rounding.
const FormatRow kDates[] = {
    {45291, "yy", "23"},
    {45291, "y", "23"},                        // LibreOffice: y, and 23y for yyy
    {45291, "yyy", "2023"},
    {45291, "m", "12"},
    {45292, "mm", "01"},
    {45291, "mmm", "Dec"},
    {45291, "mmmm", "December"},
    {45291, "mmmmm", "D"},
    {45292, "d", "1"},
    {45292, "dd", "01"},
    {45291, "ddd", "Sun"},
    {45291, "dddd", "Sunday"},
    {0, "m/d/yyyy", "1/0/1900"},               // Excel's day zero (LibreOffice: 12/30/1899)
    {0, "dddd", "Saturday"},
    {-1, "m/d/yyyy", kHashes},
    {2958466, "m/d/yyyy", kHashes},            // past 31 December 9999
    {at(13, 5, 0), "h:m", "13:5"},
    {45291 + at(13, 5, 0), "mm/dd hh:mm", "12/31 13:05"},
    {at(13, 5, 7), "m:s", "5:7"},              // m before s is minutes
    {at(18, 0, 0), "h AM/PM", "6 PM"},
    {0, "h:mm am/pm", "12:00 AM"},
    {0.5, "hh a/p", "12 p"},
    {0.25, "h A/P", "6 A"},                    // as written (LibreOffice: a)
    {at(0, 0, 1.5), "mm:ss.0", "00:01.5"},
    {at(0, 0, 1.234), "ss.000", "01.234"},
    {at(0, 0, 1.26), "ss.0", "01.3"},
    {at(0, 0, 59.96), "mm:ss.0", "01:00.0"},   // rounding carries into the minutes (LibreOffice cuts)
    {at(10, 29, 59.6), "h:mm", "10:30"},       // rounded to the second, then cut
    {at(10, 29, 40), "h:mm", "10:29"},
    {45291.999999, "m/d/yyyy h:mm:ss", "1/1/2024 0:00:00"},
    {0.99999999, "[h]:mm:ss", "24:00:00"},
    {1.5, "[mm]:ss", "2160:00"},
    {0.5, "[ss]", "43200"},
    {at(2, 0, 0), "[hh]", "02"},
    {1.5 + at(0, 30, 0), "[h]:mm", "36:30"},
    {-0.5, "h:mm;-h:mm", "-12:00"},            // the negative section shows the magnitude
    {-0.5, "h:mm", kHashes},                   // no negative times (LibreOffice: 12:00)
    {45291, "yyyy\\年m\\月d\\日", "2023年12月31日"},
    {45291, "yyyy年m月d日", "2023年12月31日"},
    {45291, "d\"th\" mmmm", "31th December"},
};

// Era, Buddhist year and weekday codes. Without a Japanese locale the era is the common one:
// e is the year and g shows nothing; [$-411] (any calendar byte) and ja-JP tags count eras
// from their first days.
const FormatRow kEraCodes[] = {
    {45291, "e", "2023"},
    {45291, "ggge", "2023"},
    {45291, "[$-409]g e", " 2023"},
    {45291, "bbbb", "2566"},
    {45291, "bb", "66"},
    {36526, "bb", "43"},
    {45292, "aaa", "Mon"},
    {45292, "aaaa", "Monday"},
    {45292, "[$-411]aaa", "月"},
    {45292, "[$-411]aaaa", "月曜日"},
    {45291, "[$-411]aaa", "日"},
    {45291, "[$-411]ggge\"年\"m\"月\"d\"日\"", "令和5年12月31日"},
    {45291, "[$-411]ge.m.d", "R5.12.31"},
    {45291, "[$-411]gg ee", "令 05"},
    {45291, "[$-30411]ggge", "令和5"},
    {45291, "[$-411]yyyy", "2023"},          // y stays the common year
    {1, "[$-411]ggge", "明治33"},
    {4594, "[$-411]ggge", "明治45"},          // 29 July 1912
    {4595, "[$-411]ggge", "大正1"},
    {9855, "[$-411]ggge", "大正15"},          // 24 December 1926
    {9856, "[$-411]ggge", "昭和1"},
    {32515, "[$-411]ggge", "昭和64"},         // 7 January 1989
    {32516, "[$-411]gge", "平1"},
    {43585, "[$-411]ge", "H31"},              // 30 April 2019
    {43586, "[$-411]ge", "R1"},
    {43586, "[$-ja-JP-x-gannen]ggge\"年\"", "令和元年"},
    {43585, "[$-ja-JP-x-gannen]ggge\"年\"", "平成31年"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Codes, NumberFormat, testing::ValuesIn(kRows));
INSTANTIATE_TEST_SUITE_P(General, NumberFormat, testing::ValuesIn(kGeneral));
INSTANTIATE_TEST_SUITE_P(Sections, NumberFormat, testing::ValuesIn(kSections));
INSTANTIATE_TEST_SUITE_P(Placeholders, NumberFormat, testing::ValuesIn(kPlaceholders));
INSTANTIATE_TEST_SUITE_P(Fractions, NumberFormat, testing::ValuesIn(kFractions));
INSTANTIATE_TEST_SUITE_P(Literals, NumberFormat, testing::ValuesIn(kLiterals));
INSTANTIATE_TEST_SUITE_P(Dates, NumberFormat, testing::ValuesIn(kDates));
INSTANTIATE_TEST_SUITE_P(EraCodes, NumberFormat, testing::ValuesIn(kEraCodes));

// The formats Excel applies by id alone, rendered.
struct BuiltinRow {
  int id;
  double value;
  std::string shown;
};

void PrintTo(const BuiltinRow& r, std::ostream* os) {
  *os << r.value << " as built-in " << r.id;
}

class BuiltinFormat : public testing::TestWithParam<BuiltinRow> {};

TEST_P(BuiltinFormat, ShowsTheNumberAsEnUsExcelDoes) {
  const BuiltinRow& r = GetParam();
  EXPECT_EQ(xl::displayText(xl::CellValue::number_(r.value), xl::builtinFormat(r.id)), r.shown);
}

// clang-format off
const BuiltinRow kBuiltins[] = {
    {0, 1234.5, "1234.5"},
    {1, 1234.5, "1235"},
    {2, 1234.5, "1234.50"},
    {3, 1234.5, "1,235"},
    {4, 1234.5, "1,234.50"},
    {5, 1234.5, "$1,235 "},
    {5, -1234.5, "($1,235)"},
    {6, -1234.5, "($1,235)"},
    {7, 1234.5, "$1,234.50 "},
    {8, -1234.5, "($1,234.50)"},
    {9, 0.125, "13%"},
    {10, 0.125, "12.50%"},
    {11, 12345, "1.23E+04"},
    {12, 1.25, "1 1/4"},
    {13, 1.333, "1  1/3 "},
    {14, 45291, "12/31/2023"},
    {15, 45291, "31-Dec-23"},
    {16, 45291, "31-Dec"},
    {17, 45291, "Dec-23"},
    {18, 45291 + at(13, 5, 0), "1:05 PM"},
    {19, 45291 + at(13, 5, 0), "1:05:00 PM"},
    {20, 45291 + at(13, 5, 0), "13:05"},
    {21, 45291 + at(13, 5, 0), "13:05:00"},
    {22, 45291 + at(13, 5, 0), "12/31/2023 13:05"},
    {37, -1234.5, "(1,235)"},
    {38, -1234.5, "(1,235)"},
    {39, 1234.5, "1,234.50 "},
    {40, -1234.5, "(1,234.50)"},
    {41, 1234, " 1,234 "},
    {41, 0, " - "},
    {42, 1234.5, " $1,235 "},
    {43, -1234.5, " (1,234.50)"},
    {44, 1234.5, " $1,234.50 "},
    {44, -1234.5, " $(1,234.50)"},
    {44, 0, " $-   "},
    {45, at(0, 1, 5), "01:05"},
    {46, 1.5, "36:00:00"},
    {47, at(0, 1, 5.26), "01:05.3"},
    {48, 12345, "12.3E+3"},
    {49, 5, "5"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Ids, BuiltinFormat, testing::ValuesIn(kBuiltins));

TEST(NumberFormatText, OtherValuesShowTheirOwnForm) {
  EXPECT_EQ(xl::displayText(xl::CellValue::text_("abc"), "0.00"), "abc");
  EXPECT_EQ(xl::displayText(xl::CellValue::text_("abc"), "\"Name: \"@"), "Name: abc");
  EXPECT_EQ(xl::displayText(xl::CellValue::bool_(true), "General"), "TRUE");
  EXPECT_EQ(xl::displayText(xl::CellValue::error_("#DIV/0!"), "0.00"), "#DIV/0!");
  EXPECT_EQ(xl::displayText(xl::CellValue(), "0.00"), "");
}

TEST(NumberFormatText, TextTakesTheTextSection) {
  struct Row {
    const char* code;
    const char* shown;
  };
  const Row rows[] = {
      {"0;-0;0;\"[\"@\"]\"", "[abc]"},
      {";;;", ""},
      {"0;-0;0;", ""},
      {"@", "abc"},
      {"0.00;\"text: \"@", "text: abc"},  // a last section with @ is the text section
      {"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", " abc "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(xl::displayText(xl::CellValue::text_("abc"), r.code), r.shown);
  }
  // Numbers under a text-only format stay General; the text section is not theirs.
  EXPECT_EQ(xl::displayText(xl::CellValue::number_(1.5), "@"), "1.5");
  EXPECT_EQ(xl::displayText(xl::CellValue::number_(1.5), "\"Name: \"@"), "1.5");
  EXPECT_EQ(xl::displayText(xl::CellValue::number_(-1.5), "0.00;\"text: \"@"), "-1.50");
}

TEST(NumberFormatText, KnowsDateCodesAndBuiltInIds) {
  EXPECT_TRUE(xl::isDateFormat("m/d/yyyy"));
  EXPECT_TRUE(xl::isDateFormat("[h]:mm"));
  EXPECT_TRUE(xl::isDateFormat("[$-F800]dddd, mmmm dd, yyyy"));
  EXPECT_TRUE(xl::isDateFormat("[$-411]ggge"));
  EXPECT_TRUE(xl::isDateFormat("bbbb/mm/dd"));
  EXPECT_FALSE(xl::isDateFormat("#,##0.00"));
  EXPECT_FALSE(xl::isDateFormat("\"d\"0"));  // a quoted d is text
  EXPECT_FALSE(xl::isDateFormat("[Red]0.00"));
  EXPECT_FALSE(xl::isDateFormat("0.00E+00"));
  EXPECT_EQ(xl::builtinFormat(14), "m/d/yyyy");
  EXPECT_EQ(xl::builtinFormat(47), "mm:ss.0");
  EXPECT_EQ(xl::builtinFormat(23), "");  // other locales' ids: General
  EXPECT_EQ(xl::builtinFormat(50), "");
  EXPECT_EQ(xl::builtinFormat(-1), "");
  EXPECT_EQ(xl::builtinFormatId("0.00%"), 10);
  EXPECT_EQ(xl::builtinFormatId("general"), 0);
  EXPECT_EQ(xl::builtinFormatId("0.000"), -1);
  EXPECT_EQ(xl::builtinFormatId(""), -1);
  for (int id = 0; id < 50; ++id)
    if (!xl::builtinFormat(id).empty()) {
      EXPECT_EQ(xl::builtinFormatId(xl::builtinFormat(id)), id) << id;
    }
  EXPECT_DOUBLE_EQ(xl::serialDate(2023, 12, 31, 13, 5), 45291 + (13 * 60 + 5) / 1440.0);
  EXPECT_DOUBLE_EQ(xl::serialDate(1900, 1, 1), 1);
}

// Malformed codes of 128 KB each render to a text no longer than the code allows (a hang
// stops the suite at its timeout; bench/xltext.cpp measures the time per length).
TEST(NumberFormatText, MalformedCodesRenderWithBoundedOutput) {
  const size_t kSize = 1 << 17;
  auto repeat = [&](const std::string& piece) {
    std::string s;
    while (s.size() < kSize) s += piece;
    return s;
  };
  const std::string codes[] = {
      repeat("\\日"),  // an escaped multi-byte character in a date
      "yyyy" + repeat("\\日"),
      repeat("["),
      repeat("[h"),
      repeat("\""),
      repeat(","),
      repeat("0,"),
      repeat("%"),
      repeat("E+"),
      repeat("?/"),
      "0." + repeat("0"),
      "# " + repeat("?") + "/" + repeat("?"),
      repeat("m"),
      repeat("h:m"),
      repeat("[>1]"),
      repeat(";"),
      repeat("_"),
      repeat("*"),
      repeat("\xE6"),
      repeat("AM/PM"),
      repeat("s.0"),
      repeat("0/"),
      repeat("General"),
      repeat("ge"),
      repeat("aaa"),
      repeat("[$-411]g"),
  };
  for (const std::string& code : codes) {
    SCOPED_TRACE(code.substr(0, 12));
    for (double v : {1234.5678, -0.5, 0.0, 45291.75}) {
      std::string shown = xl::displayText(xl::CellValue::number_(v), code);
      EXPECT_LE(shown.size(), 4 * code.size() + 64);
    }
    std::string text = xl::displayText(xl::CellValue::text_("abc"), code);
    EXPECT_LE(text.size(), 4 * code.size() + 64);
  }
}

}  // namespace
