// Number formatting under the host's linear units and the codes of field format strings.
#include "valueformat.h"
#include "dbmain.h"
#include "dbapserv.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <cwctype>
#include <string_view>

namespace standin {

ZeroSuppression ZeroSuppression::fromDimzin(int dimzin) {
  ZeroSuppression zs;
  switch (dimzin & 3) {
    case 0:
      zs.zeroFeet = zs.zeroInches = true;
      break;
    case 2:
      zs.zeroInches = true;
      break;
    case 3:
      zs.zeroFeet = true;
      break;
    default:
      break;
  }
  zs.leading = (dimzin & 4) != 0;
  zs.trailing = (dimzin & 8) != 0;
  return zs;
}

ZeroSuppression ZeroSuppression::fromFieldBits(int bits) {
  ZeroSuppression zs;
  zs.zeroFeet = (bits & 1) != 0;
  zs.zeroInches = (bits & 2) != 0;
  zs.leading = (bits & 4) != 0;
  zs.trailing = (bits & 8) != 0;
  return zs;
}

namespace {
// A half rounds away from zero, as the host rounds, not to even as printf does.
double rounded(double v, int places) {
  double scale = std::pow(10.0, places);
  return std::round(v * scale) / scale;
}

// A non-negative decimal with the given places and the decimal suppressions. Every numeric field
// value comes through here: the digits are written as printf writes "%.*f", into a buffer wide
// enough for any double, and the text is made once.
CString decimal(double v, int places, const ZeroSuppression& zs) {
  char digits[400];
  const std::to_chars_result r =
      std::to_chars(digits, digits + sizeof digits, rounded(v, places), std::chars_format::fixed, places);
  if (r.ec != std::errc()) {
    CString t;
    t.Format(_T("%.*f"), places, rounded(v, places));
    return t;
  }
  const char* begin = digits;
  const char* end = r.ptr;
  if (zs.trailing && std::find(begin, end, '.') != end) {
    while (end > begin && end[-1] == '0') --end;
    if (end > begin && end[-1] == '.') --end;
  }
  if (zs.leading && end - begin >= 2 && begin[0] == '0' && begin[1] == '.') ++begin;
  CString t;
  t.Preallocate(static_cast<int>(end - begin));
  for (const char* c = begin; c != end; ++c) t.AppendChar(static_cast<TCHAR>(*c));
  return t;
}

// Whole units and a reduced fraction of 1/2^precision.
void splitFraction(double v, int precision, long long& whole, long long& num, long long& den) {
  den = 1LL << precision;
  long long steps = std::llround(v * static_cast<double>(den));
  whole = steps / den;
  num = steps % den;
  while (num && num % 2 == 0) {
    num /= 2;
    den /= 2;
  }
}

CString fractionText(long long whole, long long num, long long den, bool wholeZeroShown) {
  CString t;
  if (num == 0)
    t.Format(_T("%lld"), whole);
  else if (whole == 0 && !wholeZeroShown)
    t.Format(_T("%lld/%lld"), num, den);
  else
    t.Format(_T("%lld %lld/%lld"), whole, num, den);
  return t;
}

CString scientific(double v, int precision, const ZeroSuppression& zs) {
  CString t;
  t.Format(_T("%.*E"), precision, v);
  int e = t.Find(_T('E'));
  CString mantissa = t.Left(e), exponent = t.Mid(e + 1);
  if (zs.trailing && mantissa.Find(_T('.')) >= 0) {
    mantissa.TrimRight(_T('0'));
    mantissa.TrimRight(_T('.'));
  }
  // Two exponent digits at least, as the host writes them.
  TCHAR sign = exponent[0];
  int power = _ttoi(exponent.Mid(1));
  CString out;
  out.Format(_T("%sE%c%02d"), mantissa.GetString(), sign, power);
  return out;
}

bool feetShown(long long feet, const ZeroSuppression& zs) {
  return !(feet == 0 && zs.zeroFeet);
}

// Feet and inches: the inches text comes from the caller's style (decimal or fraction).
CString feetAndInches(long long feet, const CString& inches, bool inchesZero, const ZeroSuppression& zs) {
  bool showFeet = feetShown(feet, zs);
  bool showInches = !(inchesZero && zs.zeroInches);
  CString t;
  if (showFeet && showInches)
    t.Format(_T("%lld'-%s\""), feet, inches.GetString());
  else if (showFeet)
    t.Format(_T("%lld'"), feet);
  // With both parts suppressed a zero still shows as inches.
  else
    t = inches + _T("\"");
  return t;
}
}  // namespace

CString formatLinear(double value, int units, int precision, const ZeroSuppression& zs) {
  precision = std::clamp(precision, 0, 8);
  double v = std::fabs(value);
  CString body;
  bool zero = false;
  switch (units) {
    case 1:
      body = scientific(v, precision, zs);
      zero = std::llround(v * std::pow(10.0, precision)) == 0;
      break;
    case 3: {
      // Engineering: feet and decimal inches; the unit is the inch.
      double scale = std::pow(10.0, precision);
      double inchesTotal = std::round(v * scale) / scale;
      long long feet = static_cast<long long>(std::floor(inchesTotal / 12 + 1e-12));
      double inches = std::max(0.0, inchesTotal - 12.0 * static_cast<double>(feet));
      zero = inchesTotal == 0;
      body = feetAndInches(feet, decimal(inches, precision, zs), std::llround(inches * scale) == 0, zs);
      break;
    }
    case 4: {
      // Architectural: feet, whole inches and a fraction of an inch.
      long long whole, num, den;
      splitFraction(v, precision, whole, num, den);
      long long feet = whole / 12, inches = whole % 12;
      zero = whole == 0 && num == 0;
      body = feetAndInches(feet, fractionText(inches, num, den, feetShown(feet, zs)), inches == 0 && num == 0,
                           zs);
      break;
    }
    case 5: {
      long long whole, num, den;
      splitFraction(v, precision, whole, num, den);
      zero = whole == 0 && num == 0;
      body = fractionText(whole, num, den, false);
      break;
    }
    default:
      body = decimal(v, precision, zs);
      zero = std::llround(v * std::pow(10.0, precision)) == 0;
      break;
  }
  // A value that rounds to zero carries no sign.
  return value < 0 && !zero ? CString(_T("-")) + body : body;
}

CString formatAngle(double radians, int units, int precision) {
  precision = std::clamp(precision, 0, 8);
  CString t;
  switch (units) {
    case 1:
    case 4: {
      // Degrees, minutes and seconds; precision 0 whole degrees, 1-2 minutes, 3-4 seconds, more
      // decimal places of the seconds.
      double deg = std::fmod(radians * 180 / M_PI, 360.0);
      if (deg < 0) deg += 360;
      double work = deg;
      if (units == 4) {
        // Surveyor's bearing: from north or south towards east or west.
        double az = std::fmod(90 - deg + 360, 360.0);
        bool north = az <= 90 || az >= 270;
        bool east = az <= 180;
        work = north ? (east ? az : 360 - az) : (east ? 180 - az : az - 180);
        CString dms = formatAngle(work * M_PI / 180, 1, precision);
        if (work == 0) return north ? CString(_T("N")) : CString(_T("S"));
        if (work == 90) return east ? CString(_T("E")) : CString(_T("W"));
        t.Format(_T("%c %s %c"), north ? 'N' : 'S', dms.GetString(), east ? 'E' : 'W');
        return t;
      }
      long long totalSeconds = std::llround(work * 3600 * std::pow(10.0, std::max(0, precision - 4)));
      double scale = std::pow(10.0, std::max(0, precision - 4));
      double secondsAll = static_cast<double>(totalSeconds) / scale;
      long long d = static_cast<long long>(secondsAll / 3600);
      long long m = static_cast<long long>((secondsAll - static_cast<double>(d) * 3600) / 60);
      double s = secondsAll - static_cast<double>(d) * 3600 - static_cast<double>(m) * 60;
      if (precision == 0)
        t.Format(_T("%lldd"), std::llround(work));
      else if (precision <= 2) {
        // Rounded to whole minutes, so 59.5 minutes carry into the degrees.
        long long minutes = std::llround(work * 60);
        t.Format(_T("%lldd%lld'"), minutes / 60, minutes % 60);
      } else if (precision <= 4)
        t.Format(_T("%lldd%lld'%lld\""), d, m, std::llround(s));
      else
        t.Format(_T("%lldd%lld'%.*f\""), d, m, precision - 4, s);
      return t;
    }
    case 2:
      t.Format(_T("%.*fg"), precision, radians * 200 / M_PI);
      return t;
    case 3:
      t.Format(_T("%.*fr"), precision, radians);
      return t;
    default:
      t.Format(_T("%.*f"), precision, radians * 180 / M_PI);
      return t;
  }
}

}  // namespace standin

namespace {
struct FieldFormat {
  int units = -1, precision = -1, conversion = -1, zeroBits = -1;
  bool area = false;
  bool hasPrefixSuffix = false;
  double factor = 1;
  CString prefix, suffix, literal;
};

// The text inside "[...]" from the given position, and where its last unescaped comma stands;
// escapes (a backslash before a backslash, comma or bracket) count from release 17.
CString bracketText(std::basic_string_view<TCHAR> f, size_t& i, bool escapes, int& separator) {
  CString out;
  separator = -1;
  for (++i; i < f.size(); ++i) {
    TCHAR c = f[i];
    if (escapes && c == _T('\\') && i + 1 < f.size()) {
      out += f[++i];
      continue;
    }
    if (c == _T(']')) return out;
    if (c == _T(',')) separator = out.GetLength();
    out += c;
  }
  return out;
}

// As CString::MakeLower folds a character.
TCHAR lower(TCHAR c) {
  if constexpr (sizeof(TCHAR) == 1)
    return static_cast<TCHAR>(std::tolower(static_cast<unsigned char>(c)));
  else
    return static_cast<TCHAR>(std::towlower(static_cast<wint_t>(c)));
}

// "%xx<digits>[...]" codes in any order; other text is kept as literal text after the value.
// Each numeric value of a field batch reads its format here, so the codes are read in place.
FieldFormat parseFormat(std::basic_string_view<TCHAR> f) {
  FieldFormat ff;
  bool escapes = acdbHostApplicationServices()->releaseMajorVersion() > 16;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != _T('%') || i + 2 >= f.size() || !_istalpha(f[i + 1]) || !_istalpha(f[i + 2])) {
      ff.literal += f[i];
      continue;
    }
    const TCHAR c1 = lower(f[i + 1]), c2 = lower(f[i + 2]);
    auto is = [c1, c2](char a, char b) { return c1 == static_cast<TCHAR>(a) && c2 == static_cast<TCHAR>(b); };
    i += 3;
    int number = -1;
    while (i < f.size() && _istdigit(f[i])) number = std::max(number, 0) * 10 + (f[i++] - _T('0'));
    CString bracket;
    int separator = -1;
    bool hasBracket = i < f.size() && f[i] == _T('[');
    if (hasBracket)
      bracket = bracketText(f, i, escapes, separator);
    else
      --i;
    if (is('l', 'u'))
      ff.units = number;
    else if (is('p', 'r'))
      ff.precision = number;
    else if (is('z', 's'))
      ff.zeroBits = number;
    else if (is('q', 'f'))
      ff.area = number == 1;
    else if (is('c', 't')) {
      ff.conversion = number;
      if (number == 8 && hasBracket) ff.factor = _tcstod(bracket, nullptr);
    } else if (is('p', 's') && hasBracket) {
      ff.hasPrefixSuffix = true;
      if (separator < 0)
        ff.prefix = bracket;
      else {
        ff.prefix = bracket.Left(separator);
        ff.suffix = bracket.Mid(separator + 1);
      }
    }
  }
  return ff;
}
}  // namespace

CString acFormatNumber(double value, const TCHAR* format, bool integral) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  int currentUnits = db ? db->lunits() : 2;
  int currentPrecision = db ? db->luprec() : 4;
  FieldFormat ff =
      parseFormat(format ? std::basic_string_view<TCHAR>(format) : std::basic_string_view<TCHAR>());
  if (ff.conversion == 4) value /= 144.0;
  if (ff.conversion == 8) value *= ff.factor;
  CString number;
  if (integral && ff.units < 0 && ff.precision < 0 && ff.conversion < 0) {
    number.Format(_T("%lld"), static_cast<long long>(std::llround(value)));
  } else {
    int units = ff.units >= 1 && ff.units <= 5 ? ff.units : currentUnits;
    int precision = ff.precision >= 0 ? ff.precision : currentPrecision;
    // Feet and inches describe lengths; an area in those units is shown as a decimal number.
    if (ff.area && (units == 3 || units == 4)) units = 2;
    standin::ZeroSuppression zs = standin::ZeroSuppression::fromFieldBits(std::max(ff.zeroBits, 0));
    number = standin::formatLinear(value, units, precision, zs);
  }
  if (ff.prefix.IsEmpty() && ff.literal.IsEmpty() && ff.suffix.IsEmpty()) return number;
  return ff.prefix + number + ff.literal + ff.suffix;
}
