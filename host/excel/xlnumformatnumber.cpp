// Numbers under a section of digit placeholders: fixed decimals, thousands separators and
// scaling commas, percent, literals between placeholders, scientific and engineering forms.
// Digits come from the value's 15 significant digits, so that 2.675 shows 2.68 as in Excel.
#include "xlnumformat.h"
#include "xlnumformatcode.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xl {

Decimal decimalOf(double magnitude) {
  Decimal d;
  if (magnitude == 0 || !std::isfinite(magnitude)) return d;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(magnitude));
  const char* e = std::strchr(buf, 'e');
  d.digits = buf[0];
  d.digits.append(buf + 2, static_cast<size_t>(e - buf - 2));
  d.point = std::atoi(e + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

void fixedDigits(const Decimal& d, int decimals, std::string& intDigits, std::string& fracDigits) {
  std::string s;  // the value times 10^decimals, rounded
  long keep = static_cast<long>(d.point) + decimals;
  if (!d.digits.empty() && keep >= 0) {
    size_t k = static_cast<size_t>(keep);
    s = d.digits.substr(0, k);
    if (k > d.digits.size()) s.append(k - d.digits.size(), '0');
    if (k < d.digits.size() && d.digits[k] >= '5') {
      size_t i = s.size();
      while (i > 0 && s[i - 1] == '9') s[--i] = '0';
      if (i == 0)
        s.insert(s.begin(), '1');
      else
        ++s[i - 1];
    }
  }
  size_t dec = static_cast<size_t>(decimals);
  if (s.size() < dec) s.insert(0, dec - s.size(), '0');
  intDigits = s.substr(0, s.size() - dec);
  fracDigits = s.substr(s.size() - dec);
  size_t first = intDigits.find_first_not_of('0');
  intDigits.erase(0, first == std::string::npos ? intDigits.size() : first);
}

std::vector<std::string> spreadInteger(const std::string& digits, const std::vector<char>& placeholders,
                                       bool thousands) {
  std::vector<std::string> out(placeholders.size());
  size_t n = placeholders.size(), len = digits.size();
  // Places count from the units digit; a separator follows every third place but the last.
  auto put = [&](std::string& slot, char digit, size_t place) {
    slot += digit;
    if (thousands && place > 0 && place % 3 == 0) slot += ',';
  };
  for (size_t j = 0; j < n; ++j) {
    size_t place = n - 1 - j;
    if (j == 0)
      for (size_t k = 0; k + n < len; ++k) put(out[0], digits[k], len - 1 - k);
    if (place < len)
      put(out[j], digits[len - 1 - place], place);
    else if (placeholders[j] == '0')
      put(out[j], '0', place);
    else if (placeholders[j] == '?')
      out[j] += ' ';
  }
  return out;
}

namespace {

enum CommaRole : char { kCommaText, kCommaGroup, kCommaScale };

// Where the parts of a number section are: integer, decimal and exponent placeholders.
struct Layout {
  size_t point = std::string::npos, exponent = std::string::npos;
  std::vector<char> intPh, decPh;
  int expZeros = 0;
  int percents = 0, scales = 0;
  bool thousands = false;
  std::vector<char> commas;  // CommaRole by token index
};

Layout layoutOf(const FmtSection& s) {
  const std::vector<FmtToken>& ts = s.tokens;
  Layout l;
  l.commas.assign(ts.size(), kCommaText);
  size_t firstDigit = std::string::npos, lastIntDigit = std::string::npos;
  for (size_t i = 0; i < ts.size(); ++i) {
    const FmtToken& t = ts[i];
    bool inExp = l.exponent != std::string::npos;
    if (t.kind == FmtTok::Point && l.point == std::string::npos && !inExp)
      l.point = i;
    else if (t.kind == FmtTok::Exponent && !inExp)
      l.exponent = i;
    else if (t.kind == FmtTok::Percent)
      ++l.percents;
    else if (t.kind == FmtTok::Digit) {
      if (inExp) {
        if (t.ch == '0') ++l.expZeros;
      } else if (l.point != std::string::npos) {
        l.decPh.push_back(t.ch);
      } else {
        l.intPh.push_back(t.ch);
        lastIntDigit = i;
      }
      if (firstDigit == std::string::npos) firstDigit = i;
    }
  }
  // A comma between integer placeholders groups thousands; one after the digits scales by a
  // thousand (0.0,, shows millions); one before any digit is text.
  for (size_t i = 0; i < ts.size(); ++i) {
    if (ts[i].kind != FmtTok::Comma || firstDigit == std::string::npos || i < firstDigit || i > l.exponent)
      continue;
    if (lastIntDigit != std::string::npos && i < lastIntDigit && i < l.point) {
      l.commas[i] = kCommaGroup;
      l.thousands = true;
    } else {
      l.commas[i] = kCommaScale;
      ++l.scales;
    }
  }
  return l;
}

// Decimal places: a zero digit under a trailing '#' is dropped, under a trailing '?' a space.
std::vector<std::string> spreadDecimals(const std::string& digits, const std::vector<char>& placeholders) {
  std::vector<std::string> out(placeholders.size());
  bool trailing = true;
  for (size_t k = placeholders.size(); k-- > 0;) {
    char d = digits[k];
    if (trailing && d == '0' && placeholders[k] != '0') {
      if (placeholders[k] == '?') out[k] = " ";
      continue;
    }
    trailing = false;
    out[k] = std::string(1, d);
  }
  return out;
}

double powerOf(double base, int times) {
  double r = 1;
  for (int i = 0; i < times && std::isfinite(r) && r != 0; ++i) r *= base;
  return r;
}

// The exponent shown for a scientific section: a multiple of the integer placeholders when
// the first is '#' (engineering, ##0.0E+0), else as many integer digits as placeholders.
int exponentFor(int e10, const std::vector<char>& intPh) {
  int n = static_cast<int>(intPh.size());
  if (n == 0) return e10 + 1;
  if (n > 1 && intPh[0] == '#') return (e10 >= 0 ? e10 / n : -((-e10 + n - 1) / n)) * n;
  return e10 - (n - 1);
}

}  // namespace

bool renderNumber(double magnitude, const FmtSection& s, Rendered& r) {
  const std::vector<FmtToken>& ts = s.tokens;
  Layout l = layoutOf(s);
  double m = magnitude * powerOf(100, l.percents) / powerOf(1000, l.scales);
  if (!std::isfinite(m)) return false;

  Decimal d = decimalOf(m);
  int exponent = 0;
  if (l.exponent != std::string::npos && !d.digits.empty()) {
    exponent = exponentFor(d.point - 1, l.intPh);
    // Rounding the mantissa may give it one digit too many (9.99 as 10.0): take the next exponent.
    for (int pass = 0; pass < 2; ++pass) {
      Decimal mant = d;
      mant.point = d.point - exponent;
      std::string ip, fp;
      fixedDigits(mant, static_cast<int>(l.decPh.size()), ip, fp);
      if (ip.size() <= l.intPh.size() || pass == 1) break;
      exponent = exponentFor(d.point - 1 + 1, l.intPh);
    }
    d.point -= exponent;
  }
  std::string ip, fp;
  fixedDigits(d, static_cast<int>(l.decPh.size()), ip, fp);
  r.zero = ip.empty() && fp.find_first_not_of('0') == std::string::npos;
  std::vector<std::string> ints = spreadInteger(ip, l.intPh, l.thousands);
  std::vector<std::string> decs = spreadDecimals(fp, l.decPh);

  std::string& out = r.text;
  size_t intAt = 0, decAt = 0;
  bool expDigitsDone = false;
  for (size_t i = 0; i < ts.size(); ++i) {
    const FmtToken& t = ts[i];
    switch (t.kind) {
      case FmtTok::Literal:
        out += t.text;
        break;
      case FmtTok::Percent:
        out += '%';
        break;
      case FmtTok::Comma:
        if (l.commas[i] == kCommaText) out += ',';
        break;
      case FmtTok::General:
        out += generalNumber(m);
        break;
      case FmtTok::Fill:
        if (r.fillAt == std::string::npos) r.fillAt = out.size();
        break;
      case FmtTok::Point:
        if (i != l.point) {
          out += '.';
          break;
        }
        // No integer placeholder: the integer digits still show, before the point.
        if (l.intPh.empty()) out += spreadInteger(ip, {'#'}, l.thousands)[0];
        out += '.';
        break;
      case FmtTok::Exponent: {
        if (i != l.exponent) break;
        out += t.text;
        if (exponent < 0)
          out += '-';
        else if (t.ch == '+')
          out += '+';
        break;
      }
      case FmtTok::Digit:
        if (i > l.exponent) {
          if (expDigitsDone) break;
          std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
          if (static_cast<int>(e.size()) < l.expZeros)
            e.insert(0, static_cast<size_t>(l.expZeros) - e.size(), '0');
          out += e;
          expDigitsDone = true;
        } else if (i > l.point) {
          out += decs[decAt++];
        } else {
          out += ints[intAt++];
        }
        break;
      default:
        break;  // @ in a number section prints nothing
    }
  }
  return true;
}

}  // namespace xl
