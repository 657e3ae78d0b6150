// Reading and writing the values of the expression engine as texts.
#include "ExpressionText.h"
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool isAsciiDigit(TCHAR c) {
  return c >= '0' && c <= '9';
}
bool isAsciiLetter(TCHAR c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
int letterNumber(TCHAR c) {
  return (c >= 'a' ? c - 'a' + 'A' : c) - 64;
}

// Digits read into an int, held at INT_MAX when there are too many.
int saturatingDigits(LPCTSTR text, bool negative) {
  long long value = 0;
  for (; isAsciiDigit(*text); ++text) {
    value = value * 10 + (*text - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Largest power of ten a double holds; digits beyond it change nothing.
const int kMaxDigits = 308;

}  // namespace

bool isNumericText(LPCTSTR text) {
  if (text == nullptr) return true;
  if (*text == '+' || *text == '-') ++text;
  bool point = false;
  for (; *text; ++text) {
    if (*text == '.') {
      if (point) return false;
      point = true;
    } else if (!isAsciiDigit(*text))
      return false;
  }
  return true;
}

bool isBooleanText(LPCTSTR text) {
  return text != nullptr && (_tcsicmp(text, _T("TRUE")) == 0 || _tcsicmp(text, _T("FALSE")) == 0);
}

int parseBooleanText(LPCTSTR text) {
  if (text == nullptr) return 0;
  if (_tcsicmp(text, _T("TRUE")) == 0) return 1;
  if (_tcsicmp(text, _T("FALSE")) == 0) return 0;
  return parseIntegerText(text);
}

// Digits and at most one point, as the exact quotient of two doubles: a mantissa of 53 bits or
// less over a power of ten of 22 or less are both exact, so the quotient is the double nearest
// the text, as a full reading gives it. false for any other text.
bool parseShortDecimal(LPCTSTR text, double* pValue) {
  static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  unsigned long long mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; *text; ++text) {
    if (isAsciiDigit(*text)) {
      if (++digits > 19) return false;
      mantissa = mantissa * 10 + static_cast<unsigned>(*text - '0');
      if (point) ++decimals;
    } else if (*text == '.' && !point)
      point = true;
    else
      return false;
  }
  if (mantissa > (1ull << 53) || decimals > 22) return false;
  *pValue = static_cast<double>(mantissa) / kPowers[decimals];
  return true;
}

bool readShortNumericText(LPCTSTR text, double* pValue) {
  if (text == nullptr) return false;
  const bool negative = (*text == '-');
  if (*text == '+' || *text == '-') ++text;
  double value = 0;
  if (!parseShortDecimal(text, &value)) return false;
  *pValue = negative ? -value : value;
  return true;
}

double parseNumericText(LPCTSTR text) {
  if (text == nullptr) return 0;
  double value = 0;
  if (readShortNumericText(text, &value)) return value;
  bool negative = (*text == '-');
  if (*text == '+' || *text == '-') ++text;
  // Numeric texts are ASCII, so a narrow copy reads the same in both builds. Cell texts are
  // short: the copy is made on the stack unless it is long.
  size_t length = 0;
  while (text[length]) ++length;
  char buffer[64];
  std::string longer;
  char* digits = buffer;
  if (length >= sizeof(buffer)) {
    longer.resize(length);
    digits = &longer[0];
  }
  for (size_t i = 0; i < length; ++i) digits[i] = static_cast<char>(text[i]);
  digits[length] = 0;
  if (length == 0 || (length == 1 && digits[0] == '.')) return negative ? -0.0 : 0.0;
  std::from_chars_result read = std::from_chars(digits, digits + length, value);
  if (read.ec == std::errc::result_out_of_range) value = std::strtod(digits, nullptr);
  return negative ? -value : value;
}

int parseIntegerText(LPCTSTR text) {
  if (text == nullptr) return 0;
  while (_istspace(*text)) ++text;
  bool negative = (*text == '-');
  if (*text == '+' || *text == '-') ++text;
  return saturatingDigits(text, negative);
}

int truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

CString formatNumberText(double value) {
  // The C runtime writes these as "INF", "-INF" and "NAN" (its sign of a NaN is noise).
  if (std::isnan(value)) return CString(_T("NAN"));
  if (std::isinf(value)) return CString(value > 0 ? _T("INF") : _T("-INF"));
  if (value == 0) return CString(_T("0"));
  // The longest text: a sign, "0.", 323 zeros and 15 digits (or a sign and 309 digits).
  TCHAR text[400];
  int length = 0;
  if (value < 0) text[length++] = '-';
  // A whole number of 15 digits or fewer is itself at 15 significant digits.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    char digits[24];
    std::to_chars_result written =
        std::to_chars(digits, digits + sizeof(digits), std::llabs(static_cast<long long>(value)));
    for (const char* p = digits; p < written.ptr; ++p) text[length++] = *p;
    return CString(text, length);
  }
  // Scientific form with 15 significant digits: d.dddddddddddddde[+-]x
  char scientific[64];
  std::to_chars_result written = std::to_chars(scientific, scientific + sizeof(scientific) - 1, value,
                                               std::chars_format::scientific, 14);
  *written.ptr = 0;
  const char* e = scientific;
  while (*e != 'e') ++e;
  const int exponent = std::atoi(e + 1);
  char mantissa[24];
  int digits = 0;
  for (const char* p = scientific; p < e; ++p)
    if (isAsciiDigit(static_cast<TCHAR>(*p))) mantissa[digits++] = *p;
  while (digits > 1 && mantissa[digits - 1] == '0') --digits;

  if (exponent < 0) {
    text[length++] = '0';
    text[length++] = '.';
    for (int i = 0; i < -exponent - 1; ++i) text[length++] = '0';
    for (int i = 0; i < digits; ++i) text[length++] = mantissa[i];
  } else {
    const int whole = exponent + 1;
    for (int i = 0; i < digits && i < whole; ++i) text[length++] = mantissa[i];
    for (int i = digits; i < whole; ++i) text[length++] = '0';
    if (digits > whole) {
      text[length++] = '.';
      for (int i = whole; i < digits; ++i) text[length++] = mantissa[i];
    }
  }
  return CString(text, length);
}

CString formatIntegerText(int value) {
  CString text;
  text.Format(_T("%d"), value);
  return text;
}

CString formatBooleanText(bool value) {
  return CString(value ? _T("TRUE") : _T("FALSE"));
}

bool numbersEqual(double a, double b) {
  return std::fabs(a - b) <= kExprTolerance;
}
bool numberGreater(double a, double b) {
  return a - b > kExprTolerance;
}
bool numberLess(double a, double b) {
  return b - a > kExprTolerance;
}
bool numberLessOrEqual(double a, double b) {
  return a - b < kExprTolerance;
}
bool numberGreaterOrEqual(double a, double b) {
  return b - a < kExprTolerance;
}

namespace {

// value scaled so that the digit to round at is the units digit; undone by unscale.
double scale(double value, int digits) {
  double power = std::pow(10.0, std::abs(digits));
  return digits >= 0 ? value * power : value / power;
}

double unscale(double value, int digits) {
  double power = std::pow(10.0, std::abs(digits));
  return digits >= 0 ? value / power : value * power;
}

int clampDigits(int digits) {
  return digits > kMaxDigits ? kMaxDigits : (digits < -kMaxDigits ? -kMaxDigits : digits);
}

// Applies round to the value scaled to the digit; the scaled value stays a double, so large
// values and values near zero round without an integer overflow. A scale past the double
// range leaves the value as it is.
template <typename Round>
double roundScaled(double value, int digits, Round round) {
  digits = clampDigits(digits);
  double scaled = scale(value, digits);
  if (!std::isfinite(scaled)) return value;
  return unscale(round(scaled), digits);
}

}  // namespace

// Halves round away from zero.
double roundToDigits(double value, int digits) {
  return roundScaled(value, digits, [](double scaled) { return std::round(scaled); });
}

double roundDownToDigits(double value, int digits) {
  return roundScaled(value, digits, [](double scaled) { return std::trunc(scaled); });
}

// Away from zero, except that a value within the tolerance of a whole step stays there.
double roundUpToDigits(double value, int digits) {
  return roundScaled(value, digits, [](double scaled) {
    double whole = std::trunc(scaled);
    if (std::fabs(scaled - whole) <= kExprTolerance) return whole;
    return std::trunc(scaled > kExprTolerance ? scaled + 1 : scaled - 1);
  });
}

bool parseCellName(LPCTSTR text, int* pRow, int* pColumn) {
  if (text == nullptr || text[0] == 0 || text[1] == 0) return false;
  LPCTSTR p = text;
  if (*p == '$') ++p;
  if (!isAsciiLetter(*p)) return false;
  int column = letterNumber(*p++);
  if (*p == 0) return false;
  if (*p != '$' && isAsciiLetter(*p)) {
    column = column * 26 + letterNumber(*p++);
    if (*p == 0) return false;
  }
  int row = 0;
  if (*p == '$')
    row = parseIntegerText(p + 1);
  else {
    for (LPCTSTR q = p; *q; ++q)
      if (!isAsciiDigit(*q)) return false;
    row = saturatingDigits(p, false);
  }
  *pRow = row;
  *pColumn = column;
  return true;
}
