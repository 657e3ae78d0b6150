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

// What a text says before any rule is checked: the numbers of its date and of its time in the
// order written, and its designator. Both readers fill this and leave every rule to resolve().
struct Fields {
  size_t dateCount = 0;  // numbers in the date group; a group of more than three keeps three
  int32_t date[3] = {};
  unsigned char dateDigits[3] = {};  // a year is told from a day or month by its digits
  size_t timeCount = 0;
  int32_t time[3] = {};
  int designator = 0;  // 1 AM, 2 PM
};

// <text> = a date group, a time group and a designator, in any order, blanks between them
// <group> = <number> {<separator> <number>}, a time's separators all ':' and a date's none
bool readText(std::wstring_view text, const Locale& l, Fields* f) {
  Tokens tokens;
  if (!tokenize(text, &tokens)) return false;
  const Token* tok = tokens.items;
  const size_t n = tokens.count;
  // Two groups at most: a third would take a slot already taken.
  Group groups[2];
  size_t groupCount = 0;
  for (size_t i = 0; i < n; ++i) {
    const Token& t = tok[i];
    if (t.kind == Token::Blank) continue;
    if (t.kind == Token::Word) {
      int d = designatorOf(text.substr(t.wordStart, t.wordLength), l);
      if (!d || f->designator) return false;
      f->designator = d;
      continue;
    }
    if (t.kind != Token::Number) return false;
    if (groupCount == 2) return false;
    Group& g = groups[groupCount++];
    g.add(t);
    while (i + 2 < n && tok[i + 1].kind == Token::Separator && tok[i + 2].kind == Token::Number) {
      bool timeSeparator = tok[i + 1].separator == L':';
      if (g.count > 1 && timeSeparator != g.isTime) return false;
      g.isTime = timeSeparator;
      g.add(tok[i + 2]);
      i += 2;
    }
    if (i + 1 < n && tok[i + 1].kind == Token::Separator) return false;
    // A lone number is an hour when a designator goes with it ("3 PM").
    if (g.count == 1) g.isTime = true;
  }

  bool haveDate = false, haveTime = false;
  for (size_t k = 0; k < groupCount; ++k) {
    const Group& g = groups[k];
    bool& have = g.isTime ? haveTime : haveDate;
    if (have) return false;
    have = true;
    size_t kept = g.count < 3 ? g.count : 3;
    for (size_t j = 0; j < kept; ++j) {
      if (g.isTime) {
        f->time[j] = g.numbers[j]->value;
      } else {
        f->date[j] = g.numbers[j]->value;
        f->dateDigits[j] = g.numbers[j]->digits;
      }
    }
    (g.isTime ? f->timeCount : f->dateCount) = g.count;
  }
  return true;
}

// A cursor over the NUL-terminated text for the short way below: the NUL is no digit,
// separator or blank, so it ends every field without a length being taken first.
struct Cursor {
  const wchar_t* p;

  // The value of a digit; more than 9 for any other character.
  static unsigned digit(wchar_t c) { return static_cast<unsigned>(c) - L'0'; }

  bool skip(wchar_t c) {
    if (*p != c) return false;
    ++p;
    return true;
  }
  // One or two digits, or exactly two where padded. A third digit is left for the caller, who
  // expects a separator, a blank or the end there and so refuses it.
  bool field(bool padded, int32_t* value, unsigned char* digits) {
    unsigned a = digit(p[0]);
    if (a > 9) return false;
    unsigned b = digit(p[1]);
    if (b > 9) {
      if (padded) return false;
      *value = static_cast<int32_t>(a);
      *digits = 1;
      ++p;
      return true;
    }
    *value = static_cast<int32_t>(a * 10 + b);
    *digits = 2;
    p += 2;
    return true;
  }
  bool year(int32_t* value, unsigned char* digits) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      unsigned d = digit(p[i]);
      if (d > 9) return false;
      v = v * 10 + d;
    }
    *value = static_cast<int32_t>(v);
    *digits = 4;
    p += 4;
    return true;
  }
  // True when the rest of the text is word.
  bool rest(const wchar_t* word) const {
    const wchar_t* s = p;
    while (*word && *s == *word) {
      ++s;
      ++word;
    }
    return !*word && !*s;
  }
};

// <date> = the locale's three numbers joined by its separator: the year of four digits, month
// and day of two where the locale pads them and of one or two where it does not
bool readStampDate(Cursor* c, const Locale& l, Fields* f) {
  const bool pad = l.padDate;
  const wchar_t sep = l.dateSeparator;
  int32_t* v = f->date;
  unsigned char* n = f->dateDigits;
  bool read = l.order == Order::YearMonthDay
                  ? c->year(&v[0], &n[0]) && c->skip(sep) && c->field(pad, &v[1], &n[1]) && c->skip(sep) &&
                        c->field(pad, &v[2], &n[2])
                  : c->field(pad, &v[0], &n[0]) && c->skip(sep) && c->field(pad, &v[1], &n[1]) &&
                        c->skip(sep) && c->year(&v[2], &n[2]);
  if (read) f->dateCount = 3;
  return read;
}

// <time> = <hour> ":" <minute> ":" <second> [" " <designator>] <end>: the hour of two digits
// where the locale pads it, minute and second of two; the locale's own designator, as written,
// on a twelve-hour clock and none on any other
bool readStampTime(Cursor c, const Locale& l, Fields* f) {
  int32_t* v = f->time;
  unsigned char digits;
  if (!c.field(l.padHour, &v[0], &digits) || !c.skip(L':') || !c.field(true, &v[1], &digits) ||
      !c.skip(L':') || !c.field(true, &v[2], &digits))
    return false;
  f->timeCount = 3;
  if (!l.twelveHour) return !*c.p;
  if (!c.skip(L' ')) return false;
  if (c.rest(l.am))
    f->designator = 1;
  else if (c.rest(l.pm))
    f->designator = 2;
  else
    return false;
  return true;
}

// The short way for the texts VarBstrFromDate writes, which are nearly all a parser meets (a
// stamp is read back on every evaluation):
// <stamp> = <date> | <time> | <date> " " <time>
// False for any other shape, which is then the general reader's.
bool readStamp(const wchar_t* text, const Locale& l, Fields* f) {
  Cursor c{text};
  if (readStampDate(&c, l, f)) {
    if (!*c.p) return true;
    return c.skip(L' ') && readStampTime(c, l, f);
  }
  *f = Fields();
  return readStampTime(Cursor{text}, l, f);
}

int64_t windowYear(int32_t value, unsigned digits) {
  // Two-digit years: 00-29 are 2000-2029, 30-99 are 1930-1999.
  if (digits > 2) return value;
  return value < 30 ? 2000 + value : 1900 + value;
}

// The rules of a date text, whichever reader read it: which groups may go together, the order
// of day, month and year, the two-digit year window, the ranges and the designator.
HRESULT resolve(const Fields& f, const Locale& l, ULONG flags, DATE* out) {
  if (!f.dateCount && !f.timeCount) return DISP_E_TYPEMISMATCH;
  if (f.timeCount == 1 && !f.designator) return DISP_E_TYPEMISMATCH;
  if (f.designator && !f.timeCount) return DISP_E_TYPEMISMATCH;

  DayTime result{0, 0};
  if (f.dateCount) {
    if (f.dateCount != 3) return DISP_E_TYPEMISMATCH;
    const int32_t* n = f.date;
    Order order = f.dateDigits[0] > 2 ? Order::YearMonthDay : l.order;
    int64_t y = 0, m = 0, d = 0;
    switch (order) {
      case Order::MonthDayYear:
        m = n[0];
        d = n[1];
        y = windowYear(n[2], f.dateDigits[2]);
        break;
      case Order::DayMonthYear:
        d = n[0];
        m = n[1];
        y = windowYear(n[2], f.dateDigits[2]);
        break;
      case Order::YearMonthDay:
        y = windowYear(n[0], f.dateDigits[0]);
        m = n[1];
        d = n[2];
        break;
    }
    if (m < 1 || m > 12 || d < 1) return DISP_E_TYPEMISMATCH;
    if (y < 100 || y > 9999) return DISP_E_OVERFLOW;
    if (d > static_cast<int64_t>(standin::daysInMonth(y, static_cast<unsigned>(m))))
      return DISP_E_TYPEMISMATCH;
    result.day = standin::daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kEpochDays;
  }
  if (f.timeCount) {
    if (f.timeCount > 3) return DISP_E_TYPEMISMATCH;
    const int32_t* n = f.time;
    int64_t h = n[0], m = f.timeCount > 1 ? n[1] : 0, s = f.timeCount > 2 ? n[2] : 0;
    if (m > 59 || s > 59) return DISP_E_TYPEMISMATCH;
    if (f.designator) {
      if (h > 12) return DISP_E_TYPEMISMATCH;
      if (f.designator == 1 && h == 12) h = 0;
      if (f.designator == 2 && h < 12) h += 12;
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
  Fields f;
  if (!readStamp(text, *l, &f)) {
    f = Fields();
    if (!readText(text, *l, &f)) return DISP_E_TYPEMISMATCH;
  }
  return resolve(f, *l, flags, out);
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
