// Fractions: "# ?/?" (closest fraction with a one-digit denominator), "# ??/100" (a fixed
// denominator, never reduced), "?/4" and "0/0" (no integer part: an improper fraction).
#include "xlnumformatcode.h"
#include <cmath>
#include <string>

namespace xl {

namespace {

// The fraction closest to x (0 <= x) whose denominator is at most maxDen: continued fraction
// convergents, then the best semiconvergent below the limit.
void closestFraction(double x, long long maxDen, long long& num, long long& den) {
  long long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  double rest = x;
  for (int i = 0; i < 64; ++i) {
    double a = std::floor(rest);
    if (a > 1e15) break;
    long long ai = static_cast<long long>(a);
    if (q0 + ai * q1 > maxDen) {
      long long k = q1 > 0 ? (maxDen - q0) / q1 : 0;
      long long ps = p0 + k * p1, qs = q0 + k * q1;
      if (qs > 0 &&
          (q1 == 0 || std::fabs(x - double(ps) / double(qs)) < std::fabs(x - double(p1) / double(q1)))) {
        p1 = ps;
        q1 = qs;
      }
      break;
    }
    long long p2 = p0 + ai * p1, q2 = q0 + ai * q1;
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
    double f = rest - a;
    if (f < 1e-12 || std::fabs(x - double(p1) / double(q1)) < 1e-15 * (x > 1 ? x : 1)) break;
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

}  // namespace

std::string renderFraction(double magnitude, const FmtSection& s, bool* shownZero) {
  const std::vector<FmtToken>& ts = s.tokens;
  size_t slash = 0;
  while (slash < ts.size() && ts[slash].kind != FmtTok::Slash) ++slash;
  // The numerator is the run of placeholders just before the bar; placeholders before it
  // (with text between) hold the integer part.
  size_t numStart = slash;
  while (numStart > 0 && ts[numStart - 1].kind == FmtTok::Digit) --numStart;
  std::vector<char> intPh, numPh, denPh;
  int percents = 0;
  for (size_t i = 0; i < ts.size(); ++i) {
    if (ts[i].kind == FmtTok::Percent) ++percents;
    if (ts[i].kind != FmtTok::Digit) continue;
    if (i < numStart)
      intPh.push_back(ts[i].ch);
    else if (i < slash)
      numPh.push_back(ts[i].ch);
  }
  size_t denEnd = slash + 1;
  while (denEnd < ts.size() && ts[denEnd].kind == FmtTok::Digit) denPh.push_back(ts[denEnd++].ch);
  // A fixed denominator is the number written after the bar (at most nine digits are read).
  long long fixedDen = 0;
  size_t fixedLen = 0;
  if (denPh.empty() && denEnd < ts.size() && ts[denEnd].kind == FmtTok::Literal) {
    const std::string& t = ts[denEnd].text;
    while (fixedLen < t.size() && fixedLen < 9 && t[fixedLen] >= '0' && t[fixedLen] <= '9')
      fixedDen = fixedDen * 10 + (t[fixedLen++] - '0');
  }

  double m = magnitude;
  for (int i = 0; i < percents && std::isfinite(m); ++i) m *= 100;
  // Past 15 digits a double holds no fraction: beyond that, no fraction form is shown.
  if (!std::isfinite(m) || m >= 1e15) return columnOfHashes();
  bool hasInt = !intPh.empty();
  double whole = hasInt ? std::floor(m) : 0;
  double part = m - whole;
  long long num = 0, den = 1;
  long long maxDen = 1;
  for (size_t k = 0; k < denPh.size() && k < 9; ++k) maxDen *= 10;
  // A numerator past a 64-bit integer (a large value with no whole part) cannot be shown.
  if (part * double(fixedDen > 0 ? fixedDen : maxDen) >= 9e18) return columnOfHashes();
  if (fixedDen > 0) {
    num = static_cast<long long>(std::floor(part * double(fixedDen) + 0.5));
    den = fixedDen;
  } else {
    closestFraction(part, maxDen > 1 ? maxDen - 1 : 1, num, den);
  }
  if (hasInt && num >= den) {
    whole += 1;
    num = 0;
  }
  if (shownZero) *shownZero = whole == 0 && num == 0;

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

  std::string out;
  size_t intAt = 0, numAt = 0, denAt = 0;
  for (size_t i = 0; i < ts.size(); ++i) {
    const FmtToken& t = ts[i];
    switch (t.kind) {
      case FmtTok::Literal:
        if (i == denEnd && fixedLen > 0)
          out += (blankFraction ? std::string(fixedLen, ' ') : t.text.substr(0, fixedLen)) +
                 t.text.substr(fixedLen);
        else
          out += t.text;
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
      case FmtTok::Digit:
        out += i < numStart ? ints[intAt++] : i < slash ? nums[numAt++] : i < denEnd ? dens[denAt++] : "";
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace xl
