// A number format code read once into sections of tokens, and the renderers of one section:
// numbers (with scientific form), fractions, dates and times.
#pragma once
#include <string>
#include <vector>

namespace xl {

enum class FmtTok {
  Literal,    // text printed as it stands
  Digit,      // 0 # ? (ch)
  Point,      // decimal point
  Comma,      // thousands separator or scaling comma
  Percent,    // printed, and multiplies by 100
  Exponent,   // E+ E- (ch is the sign)
  Slash,      // fraction bar between digit placeholders
  At,         // the text value
  General,    // General inside a section
  Fill,       // *x: x repeated to fill the column (text holds x)
  Year,       // y (count)
  Month,      // m as month (count); m as minutes becomes Minute
  Day,        // d (count)
  Hour,       // h (count)
  Minute,     // m after h or before s (count)
  Second,     // s (count)
  SubSecond,  // .0 .00 .000 after seconds (count of digits)
  Elapsed,    // [h] [mm] [ss] (ch is h, m or s; count)
  AmPm,       // AM/PM (text "AM/PM") or A/P (text holds the letters as written)
  Era,        // g (count): the era name of the Japanese calendar
  EraYear,    // e (count): the year in its era, the plain year outside the Japanese calendar
  Buddhist,   // b bb bbbb (count): the year of the Buddhist calendar
  Weekday,    // aaa aaaa (count): the weekday in the section's language
};

// The locale of a section's [$-...] tag, where the display depends on it.
enum class FmtLocale {
  EnUs,      // any other locale shows as en-US Excel shows it
  Japanese,  // [$-411]: Japanese weekday names and the Japanese era for g and e codes
};

struct FmtToken {
  FmtTok kind;
  std::string text;  // Literal, AmPm
  char ch = 0;
  int count = 0;
};

enum class FmtCondition { None, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };

struct FmtSection {
  std::vector<FmtToken> tokens;
  FmtCondition condition = FmtCondition::None;
  double bound = 0;
  bool date = false;      // holds a date or time token
  bool fraction = false;  // holds a fraction bar
  bool text = false;      // holds @
  bool digits = false;    // holds a digit placeholder or General
  bool empty = true;      // nothing to print at all (an empty section hides the value)
  FmtLocale locale = FmtLocale::EnUs;
  bool gannen = false;  // the first year of an era shows as 元
  bool hijri = false;   // B2: dates in the Hijri calendar
  std::string fill;     // the character of the section's first * fill, empty without one
};

struct FmtCode {
  std::vector<FmtSection> sections;  // one to four
};

// Reads a format code in one pass; whatever it holds, the result is printable.
FmtCode parseFormatCode(const std::string& code);
// The parsed form of a code, kept for the codes seen last.
const FmtCode& cachedFormatCode(const std::string& code);

// What a section makes of a value before the column's width is known.
struct Rendered {
  std::string text;
  size_t fillAt = std::string::npos;  // where the section's fill repeats; npos: nowhere
  bool zero = false;                  // the number shows as zero, so without a sign
};

// Each renders the magnitude of a value under one section; the caller places the sign, which
// is left off when the number shown is zero. They answer false when the value cannot be
// shown (the column then shows #), renderDate for a serial with no date (negative or past 9999).
bool renderNumber(double magnitude, const FmtSection& section, Rendered& out);
bool renderFraction(double magnitude, const FmtSection& section, Rendered& out);
bool renderDate(double serial, const FmtSection& section, Rendered& out);

// A value as Excel keeps it, 15 significant decimal digits: the digits without leading or
// trailing zeros (empty for zero) and the place of the decimal point after the first of them.
struct Decimal {
  std::string digits;
  int point = 0;
};
Decimal decimalOf(double magnitude);
// Rounded half away from zero to a number of decimals: integer digits (no leading zeros, empty
// for zero) and exactly that many fraction digits.
void fixedDigits(const Decimal& d, int decimals, std::string& intDigits, std::string& fracDigits);
// The text of each integer placeholder ('0', '#', '?', from the left) holding an integer's
// digits from the right; extra digits go to the first, with thousands separators if asked.
std::vector<std::string> spreadInteger(const std::string& digits, const std::vector<char>& placeholders,
                                       bool thousands);

// Excel's General form of a number in at most room characters, the sign included, and at
// most 11 without it; empty when even the shortest scientific form does not fit.
std::string generalForm(double d, int room);

}  // namespace xl
