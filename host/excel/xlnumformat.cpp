// Displayed text of a cell value (Range.Text): the built-in formats, Excel's General form, the
// choice of a section by sign or condition, and the fit to the column: # across it, General
// shortened, fills repeated. The sections themselves are rendered in xlnumformatnumber.cpp,
// xlnumformatfraction.cpp and xlnumformatdate.cpp.
#include "xlnumformat.h"
#include "xlnumformatcode.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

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

std::string hashes(int room) {
  return std::string(static_cast<size_t>(room >= 0 ? room : 1), '#');
}

std::string fittedGeneral(double v, int room) {
  std::string s = generalForm(v, room < 0 ? 12 : room);
  return s.empty() ? hashes(room) : s;
}

// A section's text in the column: a number too wide for it shows # across it (a text
// overflows into the next cells instead); the fill repeats over the room left.
std::string fitted(Rendered r, const std::string& fill, int room, bool number) {
  if (room < 0) return r.text;
  int width = textWidth(r.text);
  if (number && width > room) return hashes(room);
  if (r.fillAt != std::string::npos && !fill.empty() && width < room) {
    size_t times = static_cast<size_t>((room - width) / textWidth(fill));
    std::string run;
    run.reserve(times * fill.size());
    for (size_t i = 0; i < times; ++i) run += fill;
    r.text.insert(r.fillAt, run);
  }
  return r.text;
}

bool generalOnly(const FmtSection& s) {
  return s.tokens.size() == 1 && s.tokens[0].kind == FmtTok::General;
}

std::string displayNumber(double v, const FmtCode& f, int room) {
  if (numberSections(f) == 0) return fittedGeneral(v, room);  // "@" alone: numbers stay General
  bool sign = false;
  const FmtSection* s = chooseSection(f, v, sign);
  if (!s) return hashes(room);
  if (s->empty) return std::string();
  double magnitude = std::fabs(v);
  // General alone shortens to the column as the General format does.
  if (generalOnly(*s)) return fittedGeneral(sign ? v : magnitude, room);
  // A section of text alone shows no sign: it shows no number to sign.
  if (!s->digits && !s->date) sign = false;
  Rendered r;
  bool ok = false;
  if (s->date)
    ok = !sign && renderDate(magnitude, *s, r);
  else if (s->fraction)
    ok = renderFraction(magnitude, *s, r);
  else
    ok = renderNumber(magnitude, *s, r);
  if (!ok) return hashes(room);
  // A negative number that shows as zero shows no sign.
  if (sign && !r.zero) {
    r.text.insert(0, "-");
    if (r.fillAt != std::string::npos) ++r.fillAt;
  }
  return fitted(std::move(r), s->fill, room, true);
}

// General in the text section holds the text as @ does.
std::string displayTextValue(const std::string& text, const FmtCode& f, int room) {
  const FmtSection* s = textSection(f);
  if (!s) return text;
  Rendered r;
  for (const FmtToken& t : s->tokens) {
    if (t.kind == FmtTok::Literal)
      r.text += t.text;
    else if (t.kind == FmtTok::At || t.kind == FmtTok::General)
      r.text += text;
    else if (t.kind == FmtTok::Fill && r.fillAt == std::string::npos)
      r.fillAt = r.text.size();
  }
  return fitted(std::move(r), s->fill, room, false);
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

// Excel's General form: the decimal form when the number's own digits fit (0.000012), else
// rounded to the room (0.333333333), else the scientific form with as many digits as fit
// (1.23457E+11). A small number keeps the decimal form while it holds as many significant
// digits as the scientific form would. At most 11 characters, the sign aside; halves round
// away from zero, from the 15 digits Excel keeps.
std::string generalForm(double d, int room) {
  if (d == 0 || !std::isfinite(d)) return room > 0 ? "0" : "";
  const int kMost = 11;
  std::string sign = d < 0 ? "-" : "";
  int n = std::min(kMost, room - static_cast<int>(sign.size()));
  if (n < 1) return std::string();
  Decimal dec = decimalOf(std::fabs(d));
  int len = static_cast<int>(dec.digits.size());
  auto trimmed = [](std::string& fp) {
    while (!fp.empty() && fp.back() == '0') fp.pop_back();
  };

  // The scientific form: d.dddE+XX, the exponent of two digits or three.
  int exp = dec.point - 1;
  auto scientific = [&]() -> std::string {
    for (int pass = 0; pass < 2; ++pass) {
      int expDigits = std::abs(exp) >= 100 ? 3 : 2;
      int m = n - 2 - expDigits;  // room for the mantissa
      if (m < 1) return std::string();
      Decimal mant = dec;
      mant.point = 1 + (dec.point - 1 - exp);
      std::string ip, fp;
      fixedDigits(mant, m >= 3 ? m - 2 : 0, ip, fp);
      if (ip.size() > 1 && pass == 0) {  // 9.99 rounded up to 10: the next exponent
        ++exp;
        continue;
      }
      trimmed(fp);
      std::string e = std::to_string(std::abs(exp));
      if (static_cast<int>(e.size()) < expDigits) e.insert(0, static_cast<size_t>(expDigits) - e.size(), '0');
      return sign + ip + (fp.empty() ? "" : "." + fp) + "E" + (exp < 0 ? "-" : "+") + e;
    }
    return std::string();
  };
  int mantissaRoom = n - 2 - (std::abs(exp) >= 100 ? 3 : 2);
  bool sciFits = mantissaRoom >= 1;
  int sciDigits = mantissaRoom >= 3 ? mantissaRoom - 1 : 1;

  // The number's own digits.
  std::string exact;
  if (dec.point <= 0)
    exact = "0." + std::string(static_cast<size_t>(-dec.point), '0') + dec.digits;
  else if (dec.point >= len)
    exact = dec.digits + std::string(static_cast<size_t>(dec.point - len), '0');
  else
    exact = dec.digits.substr(0, static_cast<size_t>(dec.point)) + "." +
            dec.digits.substr(static_cast<size_t>(dec.point));
  if (static_cast<int>(exact.size()) <= n) return sign + exact;

  int intDigits = dec.point > 0 ? dec.point : 1;
  if (intDigits <= n) {
    int decimals = std::max(0, n - intDigits - 1);
    std::string ip, fp;
    fixedDigits(dec, decimals, ip, fp);
    trimmed(fp);
    if (ip.empty()) ip = "0";
    bool fits = static_cast<int>(ip.size() + (fp.empty() ? 0 : fp.size() + 1)) <= n;
    // Below 1, the digits the decimal form keeps after its leading zeros.
    bool enough = dec.point > 0 || !sciFits || decimals + dec.point >= sciDigits;
    if (fits && enough)
      return ip == "0" && fp.empty() ? std::string("0") : sign + ip + (fp.empty() ? "" : "." + fp);
  }
  return scientific();
}

std::string generalNumber(double d) {
  return generalForm(d, 12);
}

int textWidth(const std::string& text) {
  int width = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned long cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (size_t k = 1; k < n && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    // Wide characters of East Asian scripts take two digits' room.
    bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                (cp >= 0xFFE0 && cp <= 0xFFE6) || cp >= 0x20000;
    width += wide ? 2 : 1;
  }
  return width;
}

std::string displayText(const CellValue& value, const std::string& code, int room) {
  switch (value.kind) {
    case CellValue::Empty:
      return std::string();
    case CellValue::Bool:
      return value.number != 0 ? "TRUE" : "FALSE";
    case CellValue::Error:
      return value.text;
    case CellValue::Text:
      if (code.empty() || equalNoCase(code, "General")) return value.text;
      return displayTextValue(value.text, cachedFormatCode(code), room);
    case CellValue::Number:
      break;
  }
  if (code.empty() || equalNoCase(code, "General")) return fittedGeneral(value.number, room);
  return displayNumber(value.number, cachedFormatCode(code), room);
}

}  // namespace xl
