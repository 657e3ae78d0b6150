// Displayed text of a cell value (Range.Text): the built-in formats, Excel's General form, and
// the choice of a section by sign or condition. The sections themselves are rendered in
// xlnumformatnumber.cpp, xlnumformatfraction.cpp and xlnumformatdate.cpp.
#include "xlnumformat.h"
#include "xlnumformatcode.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xl {

namespace {

// The formats Excel applies by id without a numFmt element, as en-US Excel shows them. Ids 23
// to 36 are other locales' dates; en-US Excel shows them as General.
const char* const kBuiltins[] = {
    "General",                                   // 0
    "0",                                         // 1
    "0.00",                                      // 2
    "#,##0",                                     // 3
    "#,##0.00",                                  // 4
    "\"$\"#,##0_);\\(\"$\"#,##0\\)",             // 5
    "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)",        // 6
    "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)",       // 7
    "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)",  // 8
    "0%",                                        // 9
    "0.00%",                                     // 10
    "0.00E+00",                                  // 11
    "# ?/?",                                     // 12
    "# ?\?/?\?",                                 // 13
    "m/d/yyyy",                                  // 14
    "d-mmm-yy",                                  // 15
    "d-mmm",                                     // 16
    "mmm-yy",                                    // 17
    "h:mm AM/PM",                                // 18
    "h:mm:ss AM/PM",                             // 19
    "h:mm",                                      // 20
    "h:mm:ss",                                   // 21
    "m/d/yyyy h:mm",                             // 22
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",                                                                      // 23-36
    "#,##0_);(#,##0)",                                                       // 37
    "#,##0_);[Red](#,##0)",                                                  // 38
    "#,##0.00_);(#,##0.00)",                                                 // 39
    "#,##0.00_);[Red](#,##0.00)",                                            // 40
    "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)",                         // 41
    "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)",          // 42
    "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)",                 // 43
    "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)",  // 44
    "mm:ss",                                                                 // 45
    "[h]:mm:ss",                                                             // 46
    "mm:ss.0",                                                               // 47
    "##0.0E+0",                                                              // 48
    "@",                                                                     // 49
};
constexpr int kBuiltinCount = static_cast<int>(sizeof kBuiltins / sizeof kBuiltins[0]);
static_assert(kBuiltinCount == 50, "built-in formats run from 0 to 49");

bool holds(const FmtSection& s, double v) {
  switch (s.condition) {
    case FmtCondition::Less:
      return v < s.bound;
    case FmtCondition::LessEqual:
      return v <= s.bound;
    case FmtCondition::Greater:
      return v > s.bound;
    case FmtCondition::GreaterEqual:
      return v >= s.bound;
    case FmtCondition::Equal:
      return v == s.bound;
    case FmtCondition::NotEqual:
      return v != s.bound;
    case FmtCondition::None:
      break;
  }
  return true;
}

// A section whose condition takes negative numbers only shows them without a sign, as the
// second section of "0;0" does.
bool negativeOnly(const FmtSection& s) {
  return (s.condition == FmtCondition::Less && s.bound <= 0) ||
         (s.condition == FmtCondition::LessEqual && s.bound < 0);
}

// The sections that format numbers: all but a text section (the fourth, or a last one holding @).
size_t numberSections(const FmtCode& f) {
  size_t n = f.sections.size();
  if (n == 4) return 3;
  return f.sections[n - 1].text ? n - 1 : n;
}

const FmtSection* textSection(const FmtCode& f) {
  size_t n = f.sections.size();
  if (n == 4 || f.sections[n - 1].text) return &f.sections[n - 1];
  return nullptr;
}

// The section for a number, and whether it shows the number's sign. Without conditions:
// positive;negative;zero. With them, the first section whose condition holds, the third
// section otherwise (or a second one with none); none at all shows the column of #.
const FmtSection* chooseSection(const FmtCode& f, double v, bool& sign) {
  size_t n = numberSections(f);
  const FmtSection* s1 = &f.sections[0];
  const FmtSection* s2 = n > 1 ? &f.sections[1] : nullptr;
  sign = v < 0;
  bool conditions = s1->condition != FmtCondition::None || (s2 && s2->condition != FmtCondition::None);
  if (!conditions) {
    if (v < 0 && s2) {
      sign = false;
      return s2;
    }
    if (v == 0 && n > 2) return &f.sections[2];
    return s1;
  }
  if (s1->condition == FmtCondition::None ? (n > 2 ? v > 0 : v >= 0) : holds(*s1, v)) return s1;
  if (s2 && (s2->condition == FmtCondition::None ? (n > 2 ? v < 0 : true) : holds(*s2, v))) {
    if (s2->condition == FmtCondition::None ? n > 2 : negativeOnly(*s2)) sign = false;
    return s2;
  }
  if (n > 2) return &f.sections[2];
  return nullptr;
}

std::string displayNumber(double v, const FmtCode& f) {
  if (numberSections(f) == 0) return generalNumber(v);  // "@" alone: numbers stay General
  bool sign = false;
  const FmtSection* s = chooseSection(f, v, sign);
  if (!s) return columnOfHashes();
  if (s->empty) return std::string();
  double magnitude = std::fabs(v);
  std::string body;
  bool shownZero = false;
  if (s->date) {
    if (sign || !renderDate(magnitude, *s, body)) return columnOfHashes();
    return body;
  }
  if (s->fraction)
    body = renderFraction(magnitude, *s, &shownZero);
  else
    body = renderNumber(magnitude, *s, &shownZero);
  // A negative number that shows as zero shows no sign.
  return (sign && !shownZero ? "-" : "") + body;
}

std::string displayTextValue(const std::string& text, const FmtCode& f) {
  const FmtSection* s = textSection(f);
  if (!s) return text;
  std::string out;
  for (const FmtToken& t : s->tokens) {
    if (t.kind == FmtTok::Literal)
      out += t.text;
    else if (t.kind == FmtTok::At)
      out += text;
  }
  return out;
}

}  // namespace

std::string builtinFormat(int id) {
  return id >= 0 && id < kBuiltinCount ? std::string(kBuiltins[id]) : std::string();
}

int builtinFormatId(const std::string& code) {
  if (equalNoCase(code, "General")) return 0;
  for (int id = 1; id < kBuiltinCount; ++id)
    if (!code.empty() && code == kBuiltins[id]) return id;
  return -1;
}

bool isDateFormat(const std::string& code) {
  if (code.empty() || equalNoCase(code, "General")) return false;
  return cachedFormatCode(code).sections[0].date;
}

// Excel's General form as a standard-width column shows it: at most 11 characters (a wider
// column would show more digits), up to 10 significant digits in decimal form, and the
// scientific form from 1E+11 up and below 1E-4.
std::string generalNumber(double d) {
  if (d == 0 || !std::isfinite(d)) return "0";
  const int kWidth = 11;
  double a = std::fabs(d);
  int neg = d < 0 ? 1 : 0;
  auto scientific = [&]() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0E", a);
    int exp = std::atoi(std::strchr(buf, 'E') + 1);
    int expWidth = std::abs(exp) >= 100 ? 5 : 4;  // E+05, E+100
    int decimals = kWidth - neg - 2 - expWidth;
    std::snprintf(buf, sizeof buf, "%.*E", decimals, a);
    std::string s = buf;
    size_t e = s.find('E');
    std::string mant = s.substr(0, e);
    exp = std::atoi(s.c_str() + e + 1);
    if (mant.find('.') != std::string::npos) {
      while (mant.back() == '0') mant.pop_back();
      if (mant.back() == '.') mant.pop_back();
    }
    std::snprintf(buf, sizeof buf, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    return (neg ? "-" : "") + mant + buf;
  };
  if (a >= 1e11 || a < 1e-4) return scientific();
  int intDigits = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 1;
  int room = kWidth - neg - intDigits - 1;
  int sig = a >= 1 ? 10 - intDigits : 10 - static_cast<int>(std::floor(std::log10(a))) - 1;
  int decimals = std::max(0, std::min(room, sig));
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // Rounding up may carry into one more integer digit than the column holds.
  if (static_cast<int>(s.size()) + neg > kWidth) return scientific();
  if (s == "0") return "0";
  return (neg ? "-" : "") + s;
}

std::string displayText(const CellValue& value, const std::string& code) {
  switch (value.kind) {
    case CellValue::Empty:
      return std::string();
    case CellValue::Bool:
      return value.number != 0 ? "TRUE" : "FALSE";
    case CellValue::Error:
      return value.text;
    case CellValue::Text:
      if (code.empty() || equalNoCase(code, "General")) return value.text;
      return displayTextValue(value.text, cachedFormatCode(code));
    case CellValue::Number:
      break;
  }
  if (code.empty() || equalNoCase(code, "General")) return generalNumber(value.number);
  return displayNumber(value.number, cachedFormatCode(code));
}

}  // namespace xl
