// Dates and numbers as text the way an English (United States) system writes and reads them:
// 12/31/2023 1:05:00 PM, 1234.5, 1.5E+20.
#include "oleauto.h"
#include "standin_win.h"
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <string>

namespace {

// Days from 0000-03-01 for the proleptic Gregorian calendar (civil date algorithm).
long daysFromCivil(long y, unsigned m, unsigned d) {
  // Gives 0 for 1 January 1970. Counting starts from March, so the leap day falls at the end of a
  // year, which is why January and February belong to the year before.
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = static_cast<unsigned>(y - era * 400);
  unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

// Inverse of daysFromCivil: a day count relative to 1 January 1970 gives back the year, month and
// day.
void civilFromDays(long z, long* y, unsigned* m, unsigned* d) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long yy = static_cast<long>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp + (mp < 10 ? 3 : -9);
  *y = yy + (*m <= 2);
}

// Adding kEpoch to an automation day number gives the day count relative to 1 January 1970 that
// civilFromDays expects.
const long kEpoch = daysFromCivil(1899, 12, 30);  // day 0 of an automation date
const double kMinDate = -657434.0;              // 1 January 100
const double kMaxDate = 2958465.99999999;        // 31 December 9999

std::wstring trim(const std::wstring& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::iswspace(s[b])) ++b;
  while (e > b && std::iswspace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Reads digits at pos; answers false when there is none.
bool readNumber(const std::wstring& s, size_t& pos, long& value) {
  size_t start = pos;
  value = 0;
  while (pos < s.size() && std::iswdigit(s[pos]) && pos - start < 9) value = value * 10 + (s[pos++] - L'0');
  return pos > start;
}

bool readTime(const std::wstring& s, size_t& pos, double& fraction) {
  long h = 0, mi = 0, se = 0;
  if (!readNumber(s, pos, h)) return false;
  // Minutes are required and seconds optional, so "13:05" and "1:05:30 PM" both parse.
  if (pos >= s.size() || s[pos] != L':') return false;
  ++pos;
  if (!readNumber(s, pos, mi)) return false;
  if (pos < s.size() && s[pos] == L':') {
    ++pos;
    if (!readNumber(s, pos, se)) return false;
  }
  while (pos < s.size() && s[pos] == L' ') ++pos;
  if (pos + 1 < s.size() + 1 && pos < s.size()) {
    std::wstring rest = s.substr(pos);
    for (auto& c : rest) c = static_cast<wchar_t>(std::towupper(c));
    // AM or PM must be all that is left: 12 AM maps to hour 0 and 1 PM to 13, and an hour above 12
    // with a suffix fails.
    if (rest == L"AM" || rest == L"PM") {
      if (h < 1 || h > 12) return false;
      h = h % 12 + (rest == L"PM" ? 12 : 0);
      pos = s.size();
    }
  }
  if (h > 23 || mi > 59 || se > 59) return false;
  // For example, 6:00 gives 21600 / 86400 = 0.25.
  fraction = (h * 3600 + mi * 60 + se) / 86400.0;
  return true;
}
}  // namespace

INT SystemTimeToVariantTime(const SYSTEMTIME* t, double* date) {
  if (!t || !date || t->wMonth < 1 || t->wMonth > 12 || t->wDay < 1 || t->wDay > 31 || t->wHour > 23 ||
      t->wMinute > 59 || t->wSecond > 59)
    return FALSE;
  // Day 0 is 30 December 1899, so 31 December 1899 is day 1 and 29 December 1899 is day -1.
  double days = static_cast<double>(daysFromCivil(t->wYear, t->wMonth, t->wDay) - kEpoch);
  // 29 December 1899 at 6:00 becomes -1 and 0.25, which are stored as -1.25.
  double frac = (t->wHour * 3600 + t->wMinute * 60 + t->wSecond) / 86400.0;
  // Before day 0 the time still counts forward within the day, so it is subtracted.
  *date = days >= 0 ? days + frac : days - frac;
  return TRUE;
}

INT VariantTimeToSystemTime(double date, SYSTEMTIME* t) {
  if (!t || date < kMinDate || date > kMaxDate) return FALSE;
  double whole = std::trunc(date);
  // The fraction is taken as a magnitude to match the negative encoding, so -1.25 gives day -1 and
  // 21600 seconds, which is 6:00.
  double frac = std::fabs(date - whole);
  long secs = std::lround(frac * 86400.0);
  long day = static_cast<long>(whole);
  // Rounding to whole seconds can reach a full day, which then moves the date one day away from
  // zero.
  if (secs >= 86400) { secs -= 86400; day += date >= 0 ? 1 : -1; }
  long y;
  unsigned m, d;
  civilFromDays(day + kEpoch, &y, &m, &d);
  t->wYear = static_cast<WORD>(y);
  t->wMonth = static_cast<WORD>(m);
  t->wDay = static_cast<WORD>(d);
  // Sunday is 0, so 1 January 1970 gives (0 + 7 + 4) % 7 = 4; adding 7 keeps a negative remainder
  // in range.
  t->wDayOfWeek = static_cast<WORD>(((day + kEpoch) % 7 + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  t->wHour = static_cast<WORD>(secs / 3600);
  t->wMinute = static_cast<WORD>(secs / 60 % 60);
  t->wSecond = static_cast<WORD>(secs % 60);
  t->wMilliseconds = 0;
  return TRUE;
}

HRESULT VarBstrFromDate(DATE date, LCID, ULONG flags, BSTR* out) {
  if (!out) return E_INVALIDARG;
  SYSTEMTIME t;
  if (!VariantTimeToSystemTime(date, &t)) return DISP_E_OVERFLOW;
  // hasDate looks only at the day number: 0.5 prints "12:00:00 PM", while 0 prints "12/30/1899"
  // because a value with neither part still shows its date.
  bool hasTime = t.wHour || t.wMinute || t.wSecond;
  bool hasDate = std::trunc(date) != 0;
  char buf[64] = "";
  std::string text;
  // VAR_DATEVALUEONLY forces the date and drops the time, and VAR_TIMEVALUEONLY does the reverse.
  if ((hasDate || !hasTime || (flags & VAR_DATEVALUEONLY)) && !(flags & VAR_TIMEVALUEONLY)) {
    std::snprintf(buf, sizeof buf, "%u/%u/%u", t.wMonth, t.wDay, t.wYear);
    text = buf;
  }
  if ((hasTime || (flags & VAR_TIMEVALUEONLY)) && !(flags & VAR_DATEVALUEONLY)) {
    // Hour 0 prints as 12 AM and hour 13 as 1 PM.
    int h12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    std::snprintf(buf, sizeof buf, "%d:%02u:%02u %s", h12, t.wMinute, t.wSecond, t.wHour < 12 ? "AM" : "PM");
    text += (text.empty() ? "" : " ") + std::string(buf);
  }
  *out = SysAllocString(standin::widen(text).c_str());
  return S_OK;
}

HRESULT VarDateFromStr(LPCOLESTR text, LCID, ULONG, DATE* out) {
  if (!text || !out) return E_INVALIDARG;
  std::wstring s = trim(text);
  size_t pos = 0;
  long a = 0, b = 0, c = 0;
  double day = 0, fraction = 0;
  bool haveDate = false;
  // Date text is three numbers split by one repeated separator: '/' means month/day/year and '-'
  // means year-month-day.
  if (readNumber(s, pos, a) && pos < s.size() && (s[pos] == L'/' || s[pos] == L'-')) {
    wchar_t sep = s[pos++];
    if (!readNumber(s, pos, b) || pos >= s.size() || s[pos] != sep) return DISP_E_TYPEMISMATCH;
    ++pos;
    if (!readNumber(s, pos, c)) return DISP_E_TYPEMISMATCH;
    long y = sep == L'-' ? a : c, m = sep == L'-' ? b : a, d = sep == L'-' ? c : b;
    // Years below 30 go to the 2000s and the rest below 100 to the 1900s, so 29 gives 2029 and 30
    // gives 1930.
    if (y < 100) y += y < 30 ? 2000 : 1900;
    if (m < 1 || m > 12 || d < 1 || d > 31) return DISP_E_TYPEMISMATCH;
    long days = daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
    long yy;
    unsigned mm, dd;
    // This round trip catches impossible days: February 30 normalises into March, so the month no
    // longer matches.
    civilFromDays(days, &yy, &mm, &dd);
    if (mm != static_cast<unsigned>(m)) return DISP_E_TYPEMISMATCH;  // 2/30 and the like
    day = static_cast<double>(days - kEpoch);
    haveDate = true;
    while (pos < s.size() && (s[pos] == L' ' || s[pos] == L'T')) ++pos;
  } else {
    // Without a date part, the whole text is read as a time of day on day 0.
    pos = 0;
  }
  // A date with nothing after it is midnight, and text that is neither a date nor a time is
  // refused.
  if (pos < s.size()) {
    if (!readTime(s, pos, fraction) || pos != s.size()) return DISP_E_TYPEMISMATCH;
  } else if (!haveDate) {
    return DISP_E_TYPEMISMATCH;
  }
  *out = day >= 0 ? day + fraction : day - fraction;
  return S_OK;
}

HRESULT VarBstrFromR8(double value, LCID, ULONG, BSTR* out) {
  if (!out) return E_INVALIDARG;
  char buf[64];
  // Uses fifteen significant digits, and %G switches to exponent form for large or small values:
  // 1.5e20 gives "1.5E+20" and 1234.5 gives "1234.5".
  std::snprintf(buf, sizeof buf, "%.15G", value);
  *out = SysAllocString(standin::widen(buf).c_str());
  return S_OK;
}

HRESULT VarR8FromStr(LPCOLESTR text, LCID, ULONG, double* out) {
  if (!text || !out) return E_INVALIDARG;
  std::wstring s = trim(text), digits;
  bool seenPoint = false, seenExp = false, any = false;
  // A sign is kept only in first place or right after the exponent letter. A comma is dropped only
  // after a digit and before any point or exponent, so "1,234.5" reads as 1234.5; any other
  // character refuses the text.
  for (size_t i = 0; i < s.size(); ++i) {
    wchar_t ch = s[i];
    if (std::iswdigit(ch)) { digits += ch; any = true; }
    else if ((ch == L'-' || ch == L'+') && (i == 0 || (seenExp && (s[i - 1] == L'E' || s[i - 1] == L'e')))) digits += ch;
    else if (ch == L',' && !seenPoint && !seenExp && any) continue;  // thousands separator
    else if (ch == L'.' && !seenPoint && !seenExp) { digits += ch; seenPoint = true; }
    else if ((ch == L'E' || ch == L'e') && any && !seenExp) { digits += ch; seenExp = true; }
    else return DISP_E_TYPEMISMATCH;
  }
  if (!any) return DISP_E_TYPEMISMATCH;
  wchar_t* end = nullptr;
  double v = std::wcstod(digits.c_str(), &end);
  // wcstod must consume the whole rewritten text, so "1e" stops at the 'e' and is refused.
  if (!end || *end) return DISP_E_TYPEMISMATCH;
  // Values beyond the range of double come back as infinity and are reported as overflow.
  if (std::isinf(v)) return DISP_E_OVERFLOW;
  *out = v;
  return S_OK;
}
