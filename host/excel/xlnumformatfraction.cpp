// Fractions: "# ?/?" (a one-digit denominator as Excel chooses it), "# ??/100" (a fixed
// denominator, never reduced), "?/4" and "0/0" (no integer part: an improper fraction).
// Blanks may stand on either side of the bar ("# ?? / ??").
#include "xlnumformatcode.h"
#include <cmath>
#include <string>

namespace xl {

namespace {

// Excel's fraction for x (0 <= x): the last convergent of its continued fraction whose
// denominator is at most maxDen. That is not always the nearest fraction: 0.3 with one digit
// is 1/3, not 2/7, and 0.23456789 is 1/4, not 2/9.
void excelFraction(double x, long long maxDen, long long& num, long long& den) {
  long long p0 = 0, q0 = 1, p1 = 1, q1 = 0;  // the convergents before last and last
  double rest = x;
  for (int i = 0; i < 64; ++i) {
    double a = std::floor(rest);
    if (a > 1e15) break;
    long long ai = static_cast<long long>(a);
    long long p2 = ai * p1 + p0, q2 = ai * q1 + q0;
    if (q2 > maxDen) break;
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
    // What is left is below the 15 digits of the value: the fraction is exact.
    double f = rest - a;
    if (f < 5e-8) break;
    rest = 1 / f;
  }
  num = p1;
  den = q1 > 0 ? q1 : 1;
}

// Denominator digits are left-aligned: padding after them.
std::vector<std::string> spreadDenominator(const std::string& digits, const std::vector<char>& placeholders) {
  std::vector<std::string> out(placeholders.size());
  for (size_t k = 0; k < placeholders.size(); ++k) {
    if (k < digits.size())
      out[k] = std::string(1, digits[k]);
    else if (placeholders[k] != '#')
      out[k] = placeholders[k] == '0' ? "0" : " ";
  }
  if (!out.empty() && digits.size() > placeholders.size()) out.back() += digits.substr(placeholders.size());
  return out;
}

bool blanks(const FmtToken& t) {
  return t.kind == FmtTok::Literal && t.text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

bool renderFraction(double magnitude, const FmtSection& s, Rendered& r) {
  const std::vector<FmtToken>& ts = s.tokens;
  size_t slash = 0;
  while (slash < ts.size() && ts[slash].kind != FmtTok::Slash) ++slash;
  // The numerator is the run of placeholders just before the bar (blanks between them);
  // placeholders before it (with text between) hold the integer part.
  size_t numEnd = slash;
  if (numEnd > 0 && blanks(ts[numEnd - 1])) --numEnd;
  size_t numStart = numEnd;
  while (numStart > 0 && ts[numStart - 1].kind == FmtTok::Digit) --numStart;
  size_t denStart = slash + 1;
  if (denStart < ts.size() && blanks(ts[denStart]) && denStart + 1 < ts.size() &&
      ts[denStart + 1].kind == FmtTok::Digit)
    ++denStart;
  std::vector<char> intPh, numPh, denPh;
  int percents = 0;
  for (size_t i = 0; i < ts.size(); ++i) {
    if (ts[i].kind == FmtTok::Percent) ++percents;
    if (ts[i].kind != FmtTok::Digit) continue;
    if (i < numStart)
      intPh.push_back(ts[i].ch);
    else if (i < numEnd)
      numPh.push_back(ts[i].ch);
  }
  size_t denEnd = denStart;
  while (denEnd < ts.size() && ts[denEnd].kind == FmtTok::Digit) denPh.push_back(ts[denEnd++].ch);
  // A fixed denominator is the number written after the bar, after any blanks (at most nine
  // digits are read).
  long long fixedDen = 0;
  size_t fixedFrom = 0, fixedLen = 0;
  if (denPh.empty() && denEnd < ts.size() && ts[denEnd].kind == FmtTok::Literal) {
    const std::string& t = ts[denEnd].text;
    fixedFrom = t.find_first_not_of(' ');
    if (fixedFrom == std::string::npos) fixedFrom = t.size();
    while (fixedFrom + fixedLen < t.size() && fixedLen < 9 && t[fixedFrom + fixedLen] >= '0' &&
           t[fixedFrom + fixedLen] <= '9')
      fixedDen = fixedDen * 10 + (t[fixedFrom + fixedLen++] - '0');
  }

  double m = magnitude;
  for (int i = 0; i < percents && std::isfinite(m); ++i) m *= 100;
  // Past 15 digits a double holds no fraction: beyond that, no fraction form is shown.
  if (!std::isfinite(m) || m >= 1e15) return false;
  bool hasInt = !intPh.empty();
  double whole = hasInt ? std::floor(m) : 0;
  double part = m - whole;
  long long num = 0, den = 1;
  long long maxDen = 1;
  for (size_t k = 0; k < denPh.size() && k < 9; ++k) maxDen *= 10;
  // A numerator past a 64-bit integer (a large value with no whole part) cannot be shown.
  if (part * double(fixedDen > 0 ? fixedDen : maxDen) >= 9e18) return false;
  if (fixedDen > 0) {
    num = static_cast<long long>(std::floor(part * double(fixedDen) + 0.5));
    den = fixedDen;
  } else {
    excelFraction(part, maxDen > 1 ? maxDen - 1 : 1, num, den);
  }
  if (hasInt && num >= den) {
    whole += 1;
    num = 0;
  }
  r.zero = whole == 0 && num == 0;

  std::string wholeDigits = whole > 0 ? std::to_string(static_cast<long long>(whole)) : "";
  // A whole number shows no fraction: spaces keep the column aligned; zero shows as 0.
  bool blankFraction = hasInt && num == 0;
  if (blankFraction && wholeDigits.empty()) wholeDigits = "0";
  bool thousands = false;
  for (size_t i = 0; i < numStart; ++i) thousands = thousands || ts[i].kind == FmtTok::Comma;
  std::vector<std::string> ints = spreadInteger(wholeDigits, intPh, thousands);
  std::vector<std::string> nums = spreadInteger(num > 0 || !hasInt ? std::to_string(num) : "", numPh, false);
  std::vector<std::string> dens = spreadDenominator(std::to_string(den), denPh);
  if (blankFraction) {
    for (auto& n : nums) n = std::string(n.size(), ' ');
    for (auto& d : dens) d = std::string(d.size(), ' ');
  }

  std::string& out = r.text;
  size_t intAt = 0, numAt = 0, denAt = 0;
  for (size_t i = 0; i < ts.size(); ++i) {
    const FmtToken& t = ts[i];
    switch (t.kind) {
      case FmtTok::Literal:
        if (i == denEnd && fixedLen > 0) {
          std::string number = t.text.substr(fixedFrom, fixedLen);
          out += t.text.substr(0, fixedFrom) + (blankFraction ? std::string(fixedLen, ' ') : number) +
                 t.text.substr(fixedFrom + fixedLen);
        } else {
          out += t.text;
        }
        break;
      case FmtTok::Slash:
        out += blankFraction ? ' ' : '/';
        break;
      case FmtTok::Percent:
        out += '%';
        break;
      case FmtTok::Point:
        out += '.';
        break;
      case FmtTok::Fill:
        if (r.fillAt == std::string::npos) r.fillAt = out.size();
        break;
      case FmtTok::Digit:
        out += i < numStart ? ints[intAt++] : i < numEnd ? nums[numAt++] : i < denEnd ? dens[denAt++] : "";
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace xl
