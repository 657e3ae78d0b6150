// Displayed text of cell values under Excel's number formats (en-US conventions) in a column
// of a given width, in characters as Excel's ColumnWidth shows it. Checked against LibreOffice's
// rendering of the same codes (CSV export of the shown text); rows where it differs from Excel
// say so.
#include <gtest/gtest.h>
#include <string>
#include "xlcolumns.h"
#include "xlnumformat.h"

namespace {

constexpr double kStandard = 8.43;  // a standard column: 8 characters
constexpr double kWide = 30;        // a column wide enough for every text of the rows
const std::string kHashes(8, '#');  // a value a standard column cannot show

struct FormatRow {
  double value;
  const char* code;
  double width;  // characters
  std::string shown;
};

void PrintTo(const FormatRow& r, std::ostream* os) {
  *os << r.value << " as \"" << r.code << "\" in " << r.width << " characters";
}

class NumberFormat : public testing::TestWithParam<FormatRow> {};

TEST_P(NumberFormat, ShowsTheNumberAsExcelDoes) {
  const FormatRow& r = GetParam();
  EXPECT_EQ(xl::displayText(xl::CellValue::number_(r.value), r.code, xl::roomOfChars(r.width)), r.shown);
}

// Time of day as a serial fraction.
constexpr double at(int h, int m, double s) {
  return (h * 3600 + m * 60 + s) / 86400.0;
}

// clang-format off
const FormatRow kRows[] = {
    {42, "General", kWide, "42"},
    {1234.5, "General", kWide, "1234.5"},
    {-0.125, "General", kWide, "-0.125"},
    {1.0 / 3, "General", kWide, "0.333333333"},
    {123456789012.0, "General", kWide, "1.23457E+11"},
    {0.000000000123, "General", kWide, "1.23E-10"},
    {2.5, "0", kWide, "3"},                          // half away from zero
    {-2.5, "0", kWide, "-3"},
    {3.14159, "0.00", kWide, "3.14"},
    {1234567.891, "#,##0.00", kWide, "1,234,567.89"},
    {999.5, "#,##0", kWide, "1,000"},
    {0.125, "0%", kWide, "13%"},
    {0.125, "0.0%", kWide, "12.5%"},
    {12345, "0.00E+00", kWide, "1.23E+04"},
    {-5, "#,##0;(#,##0)", kWide, "(5)"},
    {0, "0.00;-0.00;\"zero\"", kWide, "zero"},
    {-0.001, "0.00", kWide, "0.00"},                  // rounds to zero: no sign
    {1234.5, "\"$\"#,##0.00", kWide, "$1,234.50"},
    {12, "0 \"kg\"", kWide, "12 kg"},
    {1500000, "#,##0,", kWide, "1,500"},
    {45291, "m/d/yyyy", kWide, "12/31/2023"},
    {45291.5451388889, "yyyy-mm-dd hh:mm", kWide, "2023-12-31 13:05"},
    {45291.5451388889, "h:mm AM/PM", kWide, "1:05 PM"},
    {45291, "d-mmm-yy", kWide, "31-Dec-23"},
    {45291, "dddd, mmmm d", kWide, "Sunday, December 31"},
    {1.5, "[h]:mm:ss", kWide, "36:00:00"},
    {0.000694444, "mm:ss", kWide, "01:00"},          // LibreOffice cuts the seconds: 00:59
    {60, "m/d/yyyy", kWide, "2/29/1900"},            // Excel's own leap day (LibreOffice has none)
    {59, "m/d/yyyy", kWide, "2/28/1900"},
    {61, "m/d/yyyy", kWide, "3/1/1900"},
};

// General: the number's own digits when they fit in 11 characters (the sign aside), else
// rounded to 11, else the scientific form with as many digits as fit. LibreOffice's General
// shows up to 15 significant digits (0.0000123456789, -123456789012, 4294967296.5).
const FormatRow kGeneral[] = {
    {0.0001, "General", kWide, "0.0001"},
    {0.00001, "General", kWide, "0.00001"},
    {0.000001, "General", kWide, "0.000001"},
    {0.000012, "General", kWide, "0.000012"},
    {0.0000123456789, "General", kWide, "1.23457E-05"},  // its digits do not fit
    {0.000123456789, "General", kWide, "0.000123457"},   // as many digits as the scientific form
    {12345678901, "General", kWide, "12345678901"},
    {-12345678901, "General", kWide, "-12345678901"},     // the sign is not counted
    {4294967296.5, "General", kWide, "4294967297"},       // halves away from zero
    {-4294967296.5, "General", kWide, "-4294967297"},
    {99999999999.5, "General", kWide, "1E+11"},           // rounding adds a digit the 11 lack
    {-123456789012.0, "General", kWide, "-1.23457E+11"},
    {-1.23456789e-14, "General", kWide, "-1.23457E-14"},
    {1.23456789012345e100, "General", kWide, "1.2346E+100"},
    {-0.1234567891, "General", kWide, "-0.123456789"},
    {-5, "general", kWide, "-5"},
};

// The column's width: a number that does not fit shows # across it (a standard column holds
// 8 characters); General shortens to fit, fewer decimals first, then the scientific form; a
// fill repeats its character over the room left. LibreOffice's CSV export knows no width.
const FormatRow kWidths[] = {
    {1234567890123, "0", 2, "##"},
    {1234567890123, "General", 2, "##"},
    {1234567890123, "General", kStandard, "1.23E+12"},
    {1234567890123, "General", 13, "1.23457E+12"},        // never more than 11
    {1.0 / 3, "General", kStandard, "0.333333"},
    {3.14159265358979, "General", kStandard, "3.141593"},
    {-3.14159265358979, "General", kStandard, "-3.14159"},
    {12345678, "General", kStandard, "12345678"},
    {123456789, "General", kStandard, "1.23E+08"},
    {99999999.6, "General", kStandard, "1E+08"},          // rounds to nine digits
    {0.000123456, "General", kStandard, "0.000123"},
    {0.0000123456, "General", kStandard, "1.23E-05"},
    {1234.5678, "General", 3, "###"},                     // not even 1E+03 fits
    {1234.5678, "General", 5, "1235"},
    {1234.5, "#,##0.00", kStandard, "1,234.50"},
    {12345.5, "#,##0.00", kStandard, kHashes},
    {-1234.5, "#,##0.00", kStandard, kHashes},            // the sign takes room too
    {45291, "m/d/yyyy", kStandard, kHashes},
    {45291, "m/d/yyyy", 10, "12/31/2023"},
    {0.5, "0%", 2, "##"},
    {5, "0", 0, ""},                                      // a column of no width shows nothing
    {5, "General", 0.5, ""},
    {5, "\\日0", 2, "##"},                                // a wide character takes two
    {5, "\\日0", 3, "日5"},
    {5, "[>10]0;[<0]0", 3, "###"},                        // no section: # across the column
    {5, "**0", 5, "****5"},
    {5, "0*-", 4, "5---"},
    {-5, "0*-", 4, "-5--"},
    {5, "*€0", 3, "€€5"},
    {5, "*日0", 6, "日日5"},                              // as many whole fills as fit
    {1234.5, "\\$* #,##0.00", 12, "$   1,234.50"},
    {5, "**0**", 4, "***5"},                              // the first fill alone repeats
    {12345, "* 0", 3, "###"},
    {5, "0*", 4, "5"},                                    // a fill with no character
};

// Up to four sections, empty ones, conditions, colours and locale tags.
const FormatRow kSections[] = {
    {5, "\"Pos\";\"Neg\";\"Zero\"", kWide, "Pos"},
    {-5, "\"Pos\";\"Neg\";\"Zero\"", kWide, "Neg"},
    {0, "\"Pos\";\"Neg\";\"Zero\"", kWide, "Zero"},
    {-5, "\"X\"", kWide, "X"},                        // text alone shows no number to sign, as in LibreOffice
    {-5, "0.0;0.0", kWide, "5.0"},                    // the negative section shows no sign
    {-5, "0;;", kWide, ""},                           // an empty section hides the value
    {0, "0;-0;", kWide, ""},
    {5, ";;;", kWide, ""},
    {-5, ";;;", kWide, ""},
    {0, "0;-0", kWide, "0"},                          // two sections: zero takes the first
    {1500, "[>=1000]#,##0,\"K\";0", kWide, "2K"},
    {999, "[>=1000]#,##0,\"K\";0", kWide, "999"},
    {-5, "[>=1000]#,##0,\"K\";0", kWide, "-5"},      // the other section keeps the sign (LibreOffice: 5)
    {50, "[<100]\"small\";[>=100]\"big\"", kWide, "small"},
    {150, "[<100]\"small\";[>=100]\"big\"", kWide, "big"},
    {5, "[>10]0;[<0]0", kStandard, kHashes},              // no section takes it (LibreOffice: 5)
    {-5, "[>10]0;[<0]0", kWide, "5"},                 // a section for negatives only shows no sign
    {5, "[>100]\"hi\";[<-100]\"lo\";0.0", kWide, "5.0"},
    {-500, "[>100]\"hi\";[<-100]\"lo\";0.0", kWide, "lo"},
    {5, "[<>5]\"other\";\"five\"", kWide, "five"},
    {5, "[=5]\"five\";\"other\"", kWide, "five"},
    {5, "[Blue]0.0", kWide, "5.0"},
    {-5, "[Red]0;[Color10]-0", kWide, "-5"},
    {5, "[$-409]0.00", kWide, "5.00"},
    {1234.5, "[$€-407] #,##0.00", kWide, "€ 1,234.50"},  // the symbol shows, the locale does not
    {1234.5, "#,##0.00 [$USD]", kWide, "1,234.50 USD"},
    {45291, "[$-F800]dddd, mmmm dd, yyyy", kWide, "Sunday, December 31, 2023"},
    {-5, "General;(General)", kWide, "(5)"},
    {1.5, "\"Total: \"General", kWide, "Total: 1.5"},
    {-1.5, "[Red]General", kWide, "-1.5"},
    {5, "0;0;0;@;0", kWide, "5"},                     // a fifth section is never used
};

// Placeholders 0 # ?, separators, scaling, percent, rounding, scientific and engineering.
const FormatRow kPlaceholders[] = {
    {0.5, "#.00", kWide, ".50"},
    {0.5, "?.00", kWide, " .50"},
    {0, "#", kWide, ""},
    {1, "0.#", kWide, "1."},                          // LibreOffice drops the point
    {1.25, "0.0#", kWide, "1.25"},
    {1.2, "0.0#", kWide, "1.2"},
    {1.5, "0.0?", kWide, "1.5 "},
    {12.5, "???.??", kWide, " 12.5 "},
    {7, "000", kWide, "007"},
    {1.5, ".00", kWide, "1.50"},                      // integer digits show without a placeholder
    {1234567, "#,##0", kWide, "1,234,567"},
    {1234, "#,###", kWide, "1,234"},
    {0, "#,###", kWide, ""},
    {5, "0,000", kWide, "0,005"},
    {1234567, "0.0,,", kWide, "1.2"},                 // each trailing comma divides by a thousand
    {1500000, "0.0,,\"M\"", kWide, "1.5M"},
    {1234567, "#,##0,", kWide, "1,235"},
    {12345678, "#,##0.00,,", kWide, "12.35"},
    {0.5, "0%", kWide, "50%"},
    {0.0123, "0.0%", kWide, "1.2%"},
    {0.5, "%0", kWide, "%50"},
    {0.01, "0%%", kWide, "100%%"},                    // each % scales (LibreOffice: once)
    {2.675, "0.00", kWide, "2.68"},                   // from 15 significant digits, not the binary value
    {1.005, "0.00", kWide, "1.01"},
    {12345678901234567890.0, "0", kWide, "12345678901234600000"},
    {12345, "0.00E+00", kWide, "1.23E+04"},
    {0.00012345, "0.00E+00", kWide, "1.23E-04"},
    {12345, "0.00E-00", kWide, "1.23E04"},
    {0.00012345, "0.00E-00", kWide, "1.23E-04"},
    {0, "0.00E+00", kWide, "0.00E+00"},
    {9.999, "0.00E+00", kWide, "1.00E+01"},           // the mantissa rounds up to the next exponent
    {-12345, "0.0E+0", kWide, "-1.2E+4"},
    {12345, "0.0e+0", kWide, "1.2e+4"},
    {12345, "##0.0E+0", kWide, "12.3E+3"},            // engineering: exponents in threes
    {123456, "##0.0E+0", kWide, "123.5E+3"},
    {1234567, "##0.0E+0", kWide, "1.2E+6"},
    {0.0012345, "##0.0E+0", kWide, "1.2E-3"},
    {0.012345, "##0.0E+0", kWide, "12.3E-3"},
    {999.96, "##0.0E+0", kWide, "1.0E+3"},
    {1e300, "0%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%", kStandard, kHashes},
};

// Fractions: as Excel chooses them (the last convergent of the continued fraction whose
// denominator fits, not always the nearest fraction), fixed and improper, blanks about the bar.
// LibreOffice takes the nearest fraction (12 2/7, -8395/68) and no fraction with blanks about
// its bar (1.5).
const FormatRow kFractions[] = {
    {1.5, "# ?/?", kWide, "1 1/2"},
    {0.5, "# ?/?", kWide, " 1/2"},
    {-1.5, "# ?/?", kWide, "-1 1/2"},
    {3, "# ?/?", kWide, "3    "},                     // a whole number keeps the fraction's width
    {0, "# ?/?", kWide, "0    "},
    {0.999, "# ?/?", kWide, "1    "},                 // rounds up into the integer
    {2.25, "0 ?/?", kWide, "2 1/4"},
    {0.333, "# ?\?/?\?", kWide, "  1/3 "},
    {3.14159, "# ?\?/100", kWide, "3 14/100"},         // a fixed denominator is never reduced
    {2.5, "# ?/4", kWide, "2 2/4"},
    {3, "# ?/4", kWide, "3    "},                     // LibreOffice drops one space
    {0.125, "# ?/8", kWide, " 1/8"},
    {1.75, "?/4", kWide, "7/4"},
    {0.3, "?/4", kWide, "1/4"},
    {1.5, "?/?", kWide, "3/2"},
    {0.1, "?/?", kWide, "0/1"},                        // 1/9 is nearer, 1/10 too wide (LibreOffice: 1/9)
    {12.3, "# ?/?", kWide, "12 1/3"},                  // 2/7 is nearer
    {1.3, "# ?/?", kWide, "1 1/3"},
    {-123.456, "?\?/?\?", kWide, "-7037/57"},
    {0.23456789, "# ?/?", kWide, " 1/4"},              // 2/9 is nearer
    {1.5, "# ? / ?", kWide, "1 1 / 2"},
    {0.75, "?? / ??", kWide, " 3 / 4 "},
    {3, "# ? / ?", kWide, "3      "},
    {3.14159, "# ?? / 100", kWide, "3 14 / 100"},
    {5.5, "# ?\?/?\?", kStandard, "5  1/2 "},
    {0, "?/?", kWide, "0/1"},
    {3.14159265, "# ??\?/??\?", kWide, "3  16/113"},
    {1e14, "?/100000000", kStandard, kHashes},  // no 64-bit numerator: no fraction shown
};

// Literals: quoted, escaped (a multi-byte character is one), between placeholders, spacing.
const FormatRow kLiterals[] = {
    {5, "\\$0", kWide, "$5"},
    {5, "0\\€", kWide, "5€"},
    {5, "0\\日", kWide, "5日"},
    {5, "0 \"kg\"", kWide, "5 kg"},
    {5, "+0", kWide, "+5"},
    {123456789, "000-00-0000", kWide, "123-45-6789"},
    {5551234567, "(###) ###-####", kWide, "(555) 123-4567"},
    {1234567, "(###) ###-####", kWide, "() 123-4567"},
    {5, "_(0_)", kWide, " 5 "},
    {5, "_€0", kWide, " 5"},
    {-5, "0 \\C\\R;0 \\D\\R", kWide, "5 DR"},
    {5, "\"unclosed", kWide, "unclosed"},
    {5, "[Col0", kWide, "[Col5"},                     // an unclosed bracket is text
};

// Dates and times: every code, AM/PM forms, fractions of a second, elapsed time, rounding.
const FormatRow kDates[] = {
    {45291, "yy", kWide, "23"},
    {45291, "y", kWide, "23"},                        // LibreOffice: y, and 23y for yyy
    {45291, "yyy", kWide, "2023"},
    {45291, "m", kWide, "12"},
    {45292, "mm", kWide, "01"},
    {45291, "mmm", kWide, "Dec"},
    {45291, "mmmm", kWide, "December"},
    {45291, "mmmmm", kWide, "D"},
    {45292, "d", kWide, "1"},
    {45292, "dd", kWide, "01"},
    {45291, "ddd", kWide, "Sun"},
    {45291, "dddd", kWide, "Sunday"},
    {0, "m/d/yyyy", kWide, "1/0/1900"},               // Excel's day zero (LibreOffice: 12/30/1899)
    {0, "dddd", kWide, "Saturday"},
    {-1, "m/d/yyyy", kStandard, kHashes},
    {2958466, "m/d/yyyy", kStandard, kHashes},            // past 31 December 9999
    {at(13, 5, 0), "h:m", kWide, "13:5"},
    {45291 + at(13, 5, 0), "mm/dd hh:mm", kWide, "12/31 13:05"},
    {at(13, 5, 7), "m:s", kWide, "5:7"},              // m before s is minutes
    {at(18, 0, 0), "h AM/PM", kWide, "6 PM"},
    {0, "h:mm am/pm", kWide, "12:00 AM"},
    {0.5, "hh a/p", kWide, "12 p"},
    {0.25, "h A/P", kWide, "6 A"},                    // as written (LibreOffice: a)
    {at(0, 0, 1.5), "mm:ss.0", kWide, "00:01.5"},
    {at(0, 0, 1.234), "ss.000", kWide, "01.234"},
    {at(0, 0, 1.26), "ss.0", kWide, "01.3"},
    {at(0, 0, 59.96), "mm:ss.0", kWide, "01:00.0"},   // rounding carries into the minutes (LibreOffice cuts)
    {at(10, 29, 59.6), "h:mm", kWide, "10:30"},       // rounded to the second, then cut
    {at(10, 29, 40), "h:mm", kWide, "10:29"},
    {45291.999999, "m/d/yyyy h:mm:ss", kWide, "1/1/2024 0:00:00"},
    {0.99999999, "[h]:mm:ss", kWide, "24:00:00"},
    {1.5, "[mm]:ss", kWide, "2160:00"},
    {0.5, "[ss]", kWide, "43200"},
    {at(2, 0, 0), "[hh]", kWide, "02"},
    {1.5 + at(0, 30, 0), "[h]:mm", kWide, "36:30"},
    {-0.5, "h:mm;-h:mm", kWide, "-12:00"},            // the negative section shows the magnitude
    {-0.5, "h:mm", kStandard, kHashes},                   // no negative times (LibreOffice: 12:00)
    {45291, "yyyy\\年m\\月d\\日", kWide, "2023年12月31日"},
    {45291, "yyyy年m月d日", kWide, "2023年12月31日"},
    {45291, "d\"th\" mmmm", kWide, "31th December"},
};

// Era, Buddhist year and weekday codes. Without a Japanese locale the era is the common one:
// e is the year and g shows nothing; [$-411] (any calendar byte) and ja-JP tags count eras
// from their first days.
const FormatRow kEraCodes[] = {
    {45291, "e", kWide, "2023"},
    {45291, "ggge", kWide, "2023"},
    {45291, "[$-409]g e", kWide, " 2023"},
    {45291, "bbbb", kWide, "2566"},
    {45291, "bb", kWide, "66"},
    {45291, "b", kWide, "66"},                          // LibreOffice: b, as text
    {45291, "b/m/d", kWide, "66/12/31"},
    {36526, "bb", kWide, "43"},
    {45292, "aaa", kWide, "Mon"},
    {45292, "aaaa", kWide, "Monday"},
    {45292, "[$-411]aaa", kWide, "月"},
    {45292, "[$-411]aaaa", kWide, "月曜日"},
    {45291, "[$-411]aaa", kWide, "日"},
    {45291, "[$-411]ggge\"年\"m\"月\"d\"日\"", kWide, "令和5年12月31日"},
    {45291, "[$-411]ge.m.d", kWide, "R5.12.31"},
    {45291, "[$-411]gg ee", kWide, "令 05"},
    {45291, "[$-30411]ggge", kWide, "令和5"},
    {45291, "[$-411]yyyy", kWide, "2023"},          // y stays the common year
    {1, "[$-411]ggge", kWide, "明治33"},
    {4594, "[$-411]ggge", kWide, "明治45"},          // 29 July 1912
    {4595, "[$-411]ggge", kWide, "大正1"},
    {9855, "[$-411]ggge", kWide, "大正15"},          // 24 December 1926
    {9856, "[$-411]ggge", kWide, "昭和1"},
    {32515, "[$-411]ggge", kWide, "昭和64"},         // 7 January 1989
    {32516, "[$-411]gge", kWide, "平1"},
    {43585, "[$-411]ge", kWide, "H31"},              // 30 April 2019
    {43586, "[$-411]ge", kWide, "R1"},
    {43586, "[$-ja-JP-x-gannen]ggge\"年\"", kWide, "令和元年"},
    {43585, "[$-ja-JP-x-gannen]ggge\"年\"", kWide, "平成31年"},
    // B1 is the Gregorian calendar, B2 the tabular Hijri calendar (1 Muharram 1 AH is 18 July
    // 622); LibreOffice shows the prefix as text.
    {45291, "B1yyyy-mm-dd", kWide, "2023-12-31"},
    {45291, "B2yyyy-mm-dd", kWide, "1445-06-19"},
    {45291, "B2yy/m/d", kWide, "45/6/19"},
    {45362, "b2d mmmm yyyy", kWide, "2 رمضان 1445"},      // 11 March 2024
    {1, "B2yyyy-mm-dd", kWide, "1317-08-29"},              // 1 January 1900
    {45291, "B2dddd", kWide, "Sunday"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Codes, NumberFormat, testing::ValuesIn(kRows));
INSTANTIATE_TEST_SUITE_P(General, NumberFormat, testing::ValuesIn(kGeneral));
INSTANTIATE_TEST_SUITE_P(Widths, NumberFormat, testing::ValuesIn(kWidths));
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
  double width;  // characters
  std::string shown;
};

void PrintTo(const BuiltinRow& r, std::ostream* os) {
  *os << r.value << " as built-in " << r.id;
}

class BuiltinFormat : public testing::TestWithParam<BuiltinRow> {};

TEST_P(BuiltinFormat, ShowsTheNumberAsEnUsExcelDoes) {
  const BuiltinRow& r = GetParam();
  EXPECT_EQ(
      xl::displayText(xl::CellValue::number_(r.value), xl::builtinFormat(r.id), xl::roomOfChars(r.width)),
      r.shown);
}

// clang-format off
const BuiltinRow kBuiltins[] = {
    {0, 1234.5, kWide, "1234.5"},
    {1, 1234.5, kWide, "1235"},
    {2, 1234.5, kWide, "1234.50"},
    {3, 1234.5, kWide, "1,235"},
    {4, 1234.5, kWide, "1,234.50"},
    {5, 1234.5, kWide, "$1,235 "},
    {5, -1234.5, kWide, "($1,235)"},
    {6, -1234.5, kWide, "($1,235)"},
    {7, 1234.5, kWide, "$1,234.50 "},
    {8, -1234.5, kWide, "($1,234.50)"},
    {9, 0.125, kWide, "13%"},
    {10, 0.125, kWide, "12.50%"},
    {11, 12345, kWide, "1.23E+04"},
    {12, 1.25, kWide, "1 1/4"},
    {12, 1.23456789, kWide, "1 1/4"},                 // 1 2/9 is nearer (LibreOffice: 1 2/9)
    {13, 1.333, kWide, "1  1/3 "},
    {14, 45291, kWide, "12/31/2023"},
    {15, 45291, kWide, "31-Dec-23"},
    {16, 45291, kWide, "31-Dec"},
    {17, 45291, kWide, "Dec-23"},
    {18, 45291 + at(13, 5, 0), kWide, "1:05 PM"},
    {19, 45291 + at(13, 5, 0), kWide, "1:05:00 PM"},
    {20, 45291 + at(13, 5, 0), kWide, "13:05"},
    {21, 45291 + at(13, 5, 0), kWide, "13:05:00"},
    {22, 45291 + at(13, 5, 0), kWide, "12/31/2023 13:05"},
    {37, -1234.5, kWide, "(1,235)"},
    {38, -1234.5, kWide, "(1,235)"},
    {39, 1234.5, kWide, "1,234.50 "},
    {40, -1234.5, kWide, "(1,234.50)"},
    {41, 1234, 14, "        1,234 "},
    {41, 0, 14, "            - "},
    {42, 1234.5, 14, " $      1,235 "},
    {43, -1234.5, 14, "    (1,234.50)"},
    {44, 1234.5, 14, " $   1,234.50 "},  // the accounting formats fill with blanks
    {44, -1234.5, 14, " $  (1,234.50)"},
    {44, 0, 14, " $        -   "},
    {45, at(0, 1, 5), kWide, "01:05"},
    {46, 1.5, kWide, "36:00:00"},
    {47, at(0, 1, 5.26), kWide, "01:05.3"},
    {48, 12345, kWide, "12.3E+3"},
    {49, 5, kWide, "5"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Ids, BuiltinFormat, testing::ValuesIn(kBuiltins));

// Texts, logical values and errors in a standard column.
std::string shown(const xl::CellValue& value, const std::string& code, double width = kStandard) {
  return xl::displayText(value, code, xl::roomOfChars(width));
}

TEST(NumberFormatText, OtherValuesShowTheirOwnForm) {
  EXPECT_EQ(shown(xl::CellValue::text_("abc"), "0.00"), "abc");
  EXPECT_EQ(shown(xl::CellValue::text_("abc"), "\"Name: \"@"), "Name: abc");  // a text overflows
  EXPECT_EQ(shown(xl::CellValue::text_("a long text"), "General", 2), "a long text");
  EXPECT_EQ(shown(xl::CellValue::bool_(true), "General"), "TRUE");
  EXPECT_EQ(shown(xl::CellValue::error_("#DIV/0!"), "0.00"), "#DIV/0!");
  EXPECT_EQ(shown(xl::CellValue(), "0.00"), "");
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
      // General holds the text.
      {"[Red][<-25]General;[Blue][>25]General;[Green]General;[Yellow]General", "abc"},
      {"0;0;0;\"<\"General\">\"", "<abc>"},
      {"0;0;0;@*.", "abc....."},  // the fill repeats after a text too (LibreOffice: abc)
      {"0;0;0;*-@", "-----abc"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(shown(xl::CellValue::text_("abc"), r.code), r.shown);
  }
  // Numbers under a text-only format stay General; the text section is not theirs.
  EXPECT_EQ(shown(xl::CellValue::number_(1.5), "@"), "1.5");
  EXPECT_EQ(shown(xl::CellValue::number_(1.5), "\"Name: \"@"), "1.5");
  EXPECT_EQ(shown(xl::CellValue::number_(-1.5), "0.00;\"text: \"@"), "-1.50");
  // The sections with General pass numbers on as General.
  const char* kColours = "[Red][<-25]General;[Blue][>25]General;[Green]General;[Yellow]General";
  EXPECT_EQ(shown(xl::CellValue::number_(50), kColours), "50");
  EXPECT_EQ(shown(xl::CellValue::number_(-25), kColours), "-25");  // LibreOffice: 25
  EXPECT_EQ(shown(xl::CellValue::number_(0), kColours), "0");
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
      for (int room : {8, xl::kUnbounded}) {
        std::string text = xl::displayText(xl::CellValue::number_(v), code, room);
        EXPECT_LE(text.size(), 4 * code.size() + 64);
      }
    }
    std::string text = xl::displayText(xl::CellValue::text_("abc"), code, 8);
    EXPECT_LE(text.size(), 4 * code.size() + 64);
  }
}

}  // namespace
