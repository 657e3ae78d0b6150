// OLE automation dates: split into calendar day and second, and written or read as text in the
// short date and long time of a locale. Every conversion goes through one day/second form, so a
// date written and read back under the same locale is the same double.
#include "oleauto.h"
#include "standin_calendar.h"
#include "standin_oledate.h"
#include "standin_win.h"
#include <cmath>
#include <cwctype>
#include <strings.h>
#include <string>
#include <string_view>

namespace {
const int64_t kEpochDays = standin::daysFromCivil(1899, 12, 30);
constexpr double kMinDate = -657434.0;  // 0100-01-01 00:00:00
constexpr double kMaxDate = 2958466.0;  // 10000-01-01 00:00:00, excluded
constexpr int64_t kSecondsPerDay = 86400;

enum class Order { MonthDayYear, DayMonthYear, YearMonthDay };

struct Locale {
  const char* name;
  LANGID lang;
  Order order;
  wchar_t dateSeparator;
  bool padDate;     // "dd/MM" rather than "d/M"
  bool twelveHour;  // "h:mm:ss tt" rather than "H:mm:ss"
  bool padHour;     // "HH" rather than "H" (24-hour clocks)
  const wchar_t* am;
  const wchar_t* pm;
};

// Short date and long time of each locale the stand-in offers.
const Locale kLocales[] = {
    {"en-US", 0x0409, Order::MonthDayYear, L'/', false, true, false, L"AM", L"PM"},
    {"ja-JP", 0x0411, Order::YearMonthDay, L'/', true, false, false, L"午前", L"午後"},
    {"en-GB", 0x0809, Order::DayMonthYear, L'/', true, false, true, L"am", L"pm"},
    {"de-DE", 0x0407, Order::DayMonthYear, L'.', true, false, true, L"AM", L"PM"},
};
const Locale* g_userLocale = &kLocales[0];

const Locale* localeFor(LCID lcid) {
  LANGID lang = static_cast<LANGID>(lcid & 0xFFFF);
  if (lang == 0 || lang == LOCALE_USER_DEFAULT || lang == LOCALE_SYSTEM_DEFAULT) return g_userLocale;
  for (const auto& l : kLocales)
    if (l.lang == lang) return &l;
  return nullptr;
}

struct DayTime {
  int64_t day;      // calendar days from 1899-12-30
  int64_t seconds;  // of that day
};

bool split(DATE dt, DayTime* out) {
  if (!(dt >= kMinDate && dt < kMaxDate)) return false;
  double whole = std::trunc(dt);
  out->day = static_cast<int64_t>(whole);
  out->seconds = std::llround(std::fabs(dt - whole) * kSecondsPerDay);
  if (out->seconds == kSecondsPerDay) {
    ++out->day;
    out->seconds = 0;
  }
  return true;
}

// Days before 1899-12-30 count down while the time of day still counts forward: -1.25 is
// 1899-12-29 06:00.
DATE combine(const DayTime& dt) {
  double fraction = static_cast<double>(dt.seconds) / kSecondsPerDay;
  return dt.day >= 0 ? static_cast<double>(dt.day) + fraction : static_cast<double>(dt.day) - fraction;
}

// A date text is a few dozen characters, written in place rather than joined from pieces.
struct Text {
  wchar_t chars[64];
  size_t length = 0;
  void put(wchar_t c) { chars[length++] = c; }
  void put(const wchar_t* s) {
    while (*s) put(*s++);
  }
  // A value of the date or time (never negative), zero-padded to width.
  void number(int64_t n, int width) {
    wchar_t digits[20];
    int count = 0;
    do {
      digits[count++] = static_cast<wchar_t>(L'0' + n % 10);
      n /= 10;
    } while (n > 0);
    for (int i = count; i < width; ++i) put(L'0');
    while (count > 0) put(digits[--count]);
  }
};

void dateText(const Locale& l, const standin::CivilDate& d, Text* text) {
  const int width = l.padDate ? 2 : 1;
  const wchar_t sep = l.dateSeparator;
  switch (l.order) {
    case Order::MonthDayYear:
      text->number(d.month, width);
      text->put(sep);
      text->number(d.day, width);
      text->put(sep);
      text->number(d.year, 4);
      break;
    case Order::DayMonthYear:
      text->number(d.day, width);
      text->put(sep);
      text->number(d.month, width);
      text->put(sep);
      text->number(d.year, 4);
      break;
    case Order::YearMonthDay:
      text->number(d.year, 4);
      text->put(sep);
      text->number(d.month, width);
      text->put(sep);
      text->number(d.day, width);
      break;
  }
}

void timeText(const Locale& l, int64_t seconds, Text* text) {
  int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (l.twelveHour)
    text->number(h % 12 == 0 ? 12 : h % 12, 1);
  else
    text->number(h, l.padHour ? 2 : 1);
  text->put(L':');
  text->number(m, 2);
  text->put(L':');
  text->number(s, 2);
  if (l.twelveHour) {
    text->put(L' ');
    text->put(h < 12 ? l.am : l.pm);
  }
}

// Text into numbers joined by separators, words, and blanks between groups. Stamps are read back
// on every evaluation, so the text is split in place, without heap allocations.
struct Token {
  enum Kind : unsigned char { Number, Separator, Word, Blank } kind;
  unsigned char digits;  // of a number: nine at most
  wchar_t separator;     // of a separator
  int32_t value;         // of a number
  unsigned wordStart, wordLength;
};

// A readable text has at most two groups of five tokens and a designator, with blanks between
// them: 23 tokens. Anything longer is no date.
constexpr size_t kMaxTokens = 24;

struct Tokens {
  Token items[kMaxTokens];  // the first count are set
  size_t count = 0;
};

// Date texts are nearly all ASCII: those characters are classed here, the rest by the C library
// (whose classes agree on ASCII in every locale).
bool isBlank(wchar_t c) {
  if (c < 0x80) return c == L' ' || c == L',' || (c >= L'\t' && c <= L'\r');
  return std::iswspace(static_cast<wint_t>(c));
}

bool isWordChar(wchar_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
  return std::iswalpha(static_cast<wint_t>(c)) || c > 0x2E80;
}

bool tokenize(std::wstring_view text, Tokens* out) {
  for (size_t i = 0; i < text.size();) {
    if (out->count == kMaxTokens) return false;
    wchar_t c = text[i];
    Token& t = out->items[out->count++];
    t = Token{Token::Blank, 0, 0, 0, 0, 0};
    if (c >= L'0' && c <= L'9') {
      t.kind = Token::Number;
      while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        if (++t.digits > 9) return false;
        t.value = t.value * 10 + (text[i++] - L'0');
      }
    } else if (c == L'/' || c == L'-' || c == L'.' || c == L':') {
      t.kind = Token::Separator;
      t.separator = c;
      ++i;
    } else if (isBlank(c)) {
      while (i < text.size() && isBlank(text[i])) ++i;
    } else if (isWordChar(c)) {
      t.kind = Token::Word;
      t.wordStart = static_cast<unsigned>(i);
      while (i < text.size() && isWordChar(text[i])) ++i;
      t.wordLength = static_cast<unsigned>(i - t.wordStart);
    } else {
      return false;
    }
  }
  return true;
}

// A group points into the tokens it was read from.
struct Group {
  bool isTime = false;
  const Token* numbers[3];
  size_t count = 0;  // may pass 3: such a group is refused
  void add(const Token& t) {
    if (count < 3) numbers[count] = &t;
    ++count;
  }
};

wchar_t upper(wchar_t c) {
  if (c < 0x80) return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
  return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

// The word names a designator when it matches, case aside, the locale's own or the English one.
bool sameWord(std::wstring_view word, const wchar_t* name) {
  size_t i = 0;
  for (; i < word.size() && name[i]; ++i)
    if (upper(word[i]) != upper(name[i])) return false;
  return i == word.size() && !name[i];
}

int designatorOf(std::wstring_view word, const Locale& l) {
  if (sameWord(word, L"AM") || sameWord(word, l.am)) return 1;
  if (sameWord(word, L"PM") || sameWord(word, l.pm)) return 2;
  return 0;
}

int64_t windowYear(const Token& t) {
  // Two-digit years: 00-29 are 2000-2029, 30-99 are 1930-1999.
  if (t.digits > 2) return t.value;
  return t.value < 30 ? 2000 + t.value : 1900 + t.value;
}

HRESULT parse(std::wstring_view text, const Locale& l, ULONG flags, DATE* out) {
  Tokens tokens;
  if (!tokenize(text, &tokens)) return DISP_E_TYPEMISMATCH;
  const Token* tok = tokens.items;
  const size_t n = tokens.count;
  // Two groups at most: a third would take a slot already taken.
  Group groups[2];
  size_t groupCount = 0;
  int designator = 0;
  for (size_t i = 0; i < n; ++i) {
    const Token& t = tok[i];
    if (t.kind == Token::Blank) continue;
    if (t.kind == Token::Word) {
      int d = designatorOf(text.substr(t.wordStart, t.wordLength), l);
      if (!d || designator) return DISP_E_TYPEMISMATCH;
      designator = d;
      continue;
    }
    if (t.kind != Token::Number) return DISP_E_TYPEMISMATCH;
    if (groupCount == 2) return DISP_E_TYPEMISMATCH;
    Group& g = groups[groupCount++];
    g.add(t);
    while (i + 2 < n && tok[i + 1].kind == Token::Separator && tok[i + 2].kind == Token::Number) {
      bool timeSeparator = tok[i + 1].separator == L':';
      if (g.count > 1 && timeSeparator != g.isTime) return DISP_E_TYPEMISMATCH;
      g.isTime = timeSeparator;
      g.add(tok[i + 2]);
      i += 2;
    }
    if (i + 1 < n && tok[i + 1].kind == Token::Separator) return DISP_E_TYPEMISMATCH;
    // A lone number is an hour when a designator goes with it ("3 PM").
    if (g.count == 1) g.isTime = true;
  }

  const Group* date = nullptr;
  const Group* time = nullptr;
  for (size_t k = 0; k < groupCount; ++k) {
    const Group*& slot = groups[k].isTime ? time : date;
    if (slot) return DISP_E_TYPEMISMATCH;
    slot = &groups[k];
  }
  if (!date && !time) return DISP_E_TYPEMISMATCH;
  if (time && time->count == 1 && !designator) return DISP_E_TYPEMISMATCH;
  if (designator && !time) return DISP_E_TYPEMISMATCH;

  DayTime result{0, 0};
  if (date) {
    if (date->count != 3) return DISP_E_TYPEMISMATCH;
    const auto& n = date->numbers;
    Order order = n[0]->digits > 2 ? Order::YearMonthDay : l.order;
    int64_t y = 0, m = 0, d = 0;
    switch (order) {
      case Order::MonthDayYear:
        m = n[0]->value;
        d = n[1]->value;
        y = windowYear(*n[2]);
        break;
      case Order::DayMonthYear:
        d = n[0]->value;
        m = n[1]->value;
        y = windowYear(*n[2]);
        break;
      case Order::YearMonthDay:
        y = windowYear(*n[0]);
        m = n[1]->value;
        d = n[2]->value;
        break;
    }
    if (m < 1 || m > 12 || d < 1) return DISP_E_TYPEMISMATCH;
    if (y < 100 || y > 9999) return DISP_E_OVERFLOW;
    if (d > static_cast<int64_t>(standin::daysInMonth(y, static_cast<unsigned>(m))))
      return DISP_E_TYPEMISMATCH;
    result.day = standin::daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kEpochDays;
  }
  if (time) {
    const auto& n = time->numbers;
    if (time->count > 3) return DISP_E_TYPEMISMATCH;
    int64_t h = n[0]->value, m = time->count > 1 ? n[1]->value : 0, s = time->count > 2 ? n[2]->value : 0;
    if (m > 59 || s > 59) return DISP_E_TYPEMISMATCH;
    if (designator) {
      if (h > 12) return DISP_E_TYPEMISMATCH;
      if (designator == 1 && h == 12) h = 0;
      if (designator == 2 && h < 12) h += 12;
    }
    if (h > 23) return DISP_E_TYPEMISMATCH;
    result.seconds = (h * 60 + m) * 60 + s;
  }
  if (flags & VAR_TIMEVALUEONLY) result.day = 0;
  if (flags & VAR_DATEVALUEONLY) result.seconds = 0;
  *out = combine(result);
  return S_OK;
}
}  // namespace

HRESULT VarBstrFromDate(DATE dateIn, LCID lcid, ULONG flags, BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  const Locale* l = localeFor(lcid);
  DayTime dt;
  if (!l || !split(dateIn, &dt)) return E_INVALIDARG;
  bool showDate = !(flags & VAR_TIMEVALUEONLY) && (dt.day != 0 || (flags & VAR_DATEVALUEONLY));
  bool showTime =
      !(flags & VAR_DATEVALUEONLY) && (dt.seconds != 0 || dt.day == 0 || (flags & VAR_TIMEVALUEONLY));
  Text text;
  if (showDate) dateText(*l, standin::civilFromDays(dt.day + kEpochDays), &text);
  if (showTime) {
    if (text.length) text.put(L' ');
    timeText(*l, dt.seconds, &text);
  }
  *out = SysAllocStringLen(text.chars, static_cast<UINT>(text.length));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT VarDateFromStr(LPCOLESTR text, LCID lcid, ULONG flags, DATE* out) {
  if (!text || !out) return E_INVALIDARG;
  const Locale* l = localeFor(lcid);
  if (!l) return E_INVALIDARG;
  return parse(text, *l, flags, out);
}

INT SystemTimeToVariantTime(const SYSTEMTIME* st, double* variantTime) {
  if (!st || !variantTime || st->wYear < 100 || st->wYear > 9999 || st->wMonth < 1 || st->wMonth > 12 ||
      st->wDay < 1 || st->wDay > standin::daysInMonth(st->wYear, st->wMonth) || st->wHour > 23 ||
      st->wMinute > 59 || st->wSecond > 59)
    return FALSE;
  DayTime dt{standin::daysFromCivil(st->wYear, st->wMonth, st->wDay) - kEpochDays,
             (st->wHour * 60 + st->wMinute) * 60 + st->wSecond};
  *variantTime = combine(dt);
  return TRUE;
}

INT VariantTimeToSystemTime(double variantTime, LPSYSTEMTIME st) {
  DayTime dt;
  if (!st || !split(variantTime, &dt)) return FALSE;
  int64_t days = dt.day + kEpochDays;
  standin::CivilDate d = standin::civilFromDays(days);
  st->wYear = static_cast<WORD>(d.year);
  st->wMonth = static_cast<WORD>(d.month);
  st->wDay = static_cast<WORD>(d.day);
  st->wDayOfWeek = static_cast<WORD>(standin::weekdayFromDays(days));
  st->wHour = static_cast<WORD>(dt.seconds / 3600);
  st->wMinute = static_cast<WORD>(dt.seconds / 60 % 60);
  st->wSecond = static_cast<WORD>(dt.seconds % 60);
  st->wMilliseconds = 0;
  return TRUE;
}

LCID GetUserDefaultLCID() {
  return g_userLocale->lang;
}

namespace standin {

bool setUserLocale(const std::string& name) {
  for (const auto& l : kLocales) {
    if (strcasecmp(l.name, name.c_str()) == 0) {
      g_userLocale = &l;
      return true;
    }
  }
  return false;
}

std::string userLocale() {
  return g_userLocale->name;
}

}  // namespace standin
