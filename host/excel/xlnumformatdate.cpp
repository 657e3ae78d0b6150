// Dates and times: serial days of the 1900 date system and the date codes (y m d h s, AM/PM,
// fractions of a second, elapsed [h] [mm] [ss], the era codes g and e, Buddhist years b, the
// weekday names a, and the Hijri calendar of B2). The serial is rounded once, to the smallest unit shown, and
// every field is read from that, so 59.6 seconds under "h:mm" carries into the minutes and a day's last half
// second into the next day.
#include "xlnumformat.h"
#include "xlnumformatcode.h"
#include <cmath>
#include <cstdio>

namespace xl {

namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Japanese weekday names, short and full, from Sunday.
const char* const kJapaneseDays[] = {"日", "月", "火", "水", "木", "金", "土"};

// The eras of the Japanese calendar from their first day, latest last: the letter (g), the
// first character (gg) and the full name (ggg). Every serial date is in one of them.
struct Era {
  int year, month, day;
  const char* letter;
  const char* first;
  const char* name;
};
const Era kEras[] = {
    {1868, 9, 8, "M", "明", "明治"}, {1912, 7, 30, "T", "大", "大正"}, {1926, 12, 25, "S", "昭", "昭和"},
    {1989, 1, 8, "H", "平", "平成"}, {2019, 5, 1, "R", "令", "令和"},
};

const Era& eraOf(const DateParts& t) {
  const Era* era = &kEras[0];
  for (const Era& e : kEras)
    if (t.year * 10000 + t.month * 100 + t.day >= e.year * 10000 + e.month * 100 + e.day) era = &e;
  return *era;
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long daysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

const long kDay0 = daysFromCivil(1899, 12, 30);

// The Hijri calendar of B2 dates: the tabular (Kuwaiti) calendar, whose 30-year cycles hold 11
// leap years of 355 days, counted from 1 Muharram 1 AH, 18 July 622 of the proleptic Gregorian
// calendar, with no adjustment of days.
const char* const kHijriMonths[] = {"محرم",         "صفر",          "ربيع الأول", "ربيع الثاني",
                                    "جمادى الأولى", "جمادى الآخرة", "رجب",        "شعبان",
                                    "رمضان",        "شوال",         "ذو القعدة",  "ذو الحجة"};
const long kHijriEpoch = daysFromCivil(622, 7, 18);

bool hijriLeap(long year) {
  return (year * 11 + 14) % 30 < 11;
}

// Days since 1970-01-01 of 1 Muharram of a Hijri year.
long hijriYearStart(long year) {
  long cycles = (year - 1) / 30;
  long days = kHijriEpoch + cycles * 10631;
  for (long y = cycles * 30 + 1; y < year; ++y) days += hijriLeap(y) ? 355 : 354;
  return days;
}

void hijriFromDays(long z, int& y, int& m, int& d) {
  long year = (z - kHijriEpoch) * 30 / 10631 + 1;
  while (year > 1 && hijriYearStart(year) > z) --year;
  while (hijriYearStart(year + 1) <= z) ++year;
  long dayOfYear = z - hijriYearStart(year);
  // Odd months have 30 days, even months 29, the twelfth 30 in a leap year.
  int month = 1;
  long start = 0;
  while (month < 12 && dayOfYear >= start + (month % 2 ? 30 : 29)) start += month++ % 2 ? 30 : 29;
  y = static_cast<int>(year);
  m = month;
  d = static_cast<int>(dayOfYear - start + 1);
}

// The calendar day of a whole serial. Excel counts 29 February 1900, so serials below 61 are
// one day off the calendar, and serial 0 is the "0 January 1900" it shows.
void dayParts(long day, DateParts& t) {
  if (day == 0) {
    t.year = 1900;
    t.month = 1;
    t.day = 0;
    t.weekday = 6;
  } else if (day == 60) {
    t.year = 1900;
    t.month = 2;
    t.day = 29;
    t.weekday = 3;
  } else if (day < 61) {
    civilFromDays(kDay0 + day + 1, t.year, t.month, t.day);
    t.weekday = static_cast<int>(((day - 1) % 7 + 7) % 7);
  } else {
    civilFromDays(kDay0 + day, t.year, t.month, t.day);
    t.weekday = static_cast<int>(((kDay0 + day + 4) % 7 + 7) % 7);
  }
}

std::string padded(long long v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return s;
}

}  // namespace

double serialDate(int year, int month, int day, int hour, int minute, int second) {
  double time = (hour * 3600 + minute * 60 + second) / 86400.0;
  if (year == 1900 && month == 2 && day == 29) return 60 + time;
  long serial = daysFromCivil(year, month, day) - kDay0;
  if (serial < 61) serial -= 1;
  return static_cast<double>(serial) + time;
}

bool renderDate(double serial, const FmtSection& s, Rendered& r) {
  // Day 2958466 would be 1 January 10000, past the last date Excel shows.
  if (!(serial >= 0) || serial >= 2958466) return false;
  int fraction = 0;  // digits of a second shown; Excel shows at most three
  bool twelveHour = false;
  for (const FmtToken& t : s.tokens) {
    if (t.kind == FmtTok::SubSecond && t.count > fraction) fraction = t.count < 3 ? t.count : 3;
    if (t.kind == FmtTok::AmPm) twelveHour = true;
  }
  long long perSecond = fraction == 0 ? 1 : fraction == 1 ? 10 : fraction == 2 ? 100 : 1000;
  long long ticks = static_cast<long long>(std::floor(serial * 86400.0 * double(perSecond) + 0.5));
  long long seconds = ticks / perSecond;
  long long sub = ticks % perSecond;
  long day = static_cast<long>(seconds / 86400);
  long daySeconds = static_cast<long>(seconds % 86400);
  if (day >= 2958466) return false;
  DateParts t{};
  dayParts(day, t);
  if (s.hijri) {
    // The serial's true calendar day: before March 1900 Excel counts one day too many.
    long z = day >= 61 ? kDay0 + day : kDay0 + day + 1;
    hijriFromDays(z, t.year, t.month, t.day);
  }
  t.hour = static_cast<int>(daySeconds / 3600);
  t.minute = static_cast<int>(daySeconds / 60 % 60);
  t.second = static_cast<int>(daySeconds % 60);

  std::string& out = r.text;
  for (const FmtToken& k : s.tokens) {
    switch (k.kind) {
      case FmtTok::Literal:
        out += k.text;
        break;
      case FmtTok::Year:
        out += k.count <= 2 ? padded(t.year % 100, 2) : padded(t.year, 4);
        break;
      case FmtTok::Month:
        if (k.count <= 2)
          out += padded(t.month, k.count);
        else if (s.hijri)
          out += kHijriMonths[t.month - 1];
        else if (k.count == 3)
          out += std::string(kMonths[t.month - 1], 3);
        else if (k.count == 5)
          out += kMonths[t.month - 1][0];
        else
          out += kMonths[t.month - 1];
        break;
      case FmtTok::Day:
        if (k.count <= 2)
          out += padded(t.day, k.count);
        else
          out += k.count == 3 ? std::string(kDays[t.weekday], 3) : std::string(kDays[t.weekday]);
        break;
      case FmtTok::Hour: {
        int h = twelveHour ? (t.hour % 12 == 0 ? 12 : t.hour % 12) : t.hour;
        out += padded(h, k.count >= 2 ? 2 : 1);
        break;
      }
      case FmtTok::Minute:
        out += padded(t.minute, k.count >= 2 ? 2 : 1);
        break;
      case FmtTok::Second:
        out += padded(t.second, k.count >= 2 ? 2 : 1);
        break;
      case FmtTok::SubSecond: {
        std::string digits = padded(sub, fraction);
        out += '.';
        out += digits.substr(0, static_cast<size_t>(k.count < fraction ? k.count : fraction));
        break;
      }
      case FmtTok::Elapsed: {
        long long v = k.ch == 'h' ? seconds / 3600 : k.ch == 'm' ? seconds / 60 : seconds;
        out += padded(v, k.count);
        break;
      }
      case FmtTok::EraYear:
        // Outside the Japanese calendar the era is the common one: the plain year.
        if (s.locale != FmtLocale::Japanese) {
          out += padded(t.year, 4);
        } else {
          int year = t.year - eraOf(t).year + 1;
          out += year == 1 && s.gannen ? "元" : padded(year, k.count >= 2 ? 2 : 1);
        }
        break;
      case FmtTok::Era:
        // Only the Japanese calendar names its eras; elsewhere g shows nothing.
        if (s.locale == FmtLocale::Japanese)
          out += k.count == 1 ? eraOf(t).letter : k.count == 2 ? eraOf(t).first : eraOf(t).name;
        break;
      case FmtTok::Buddhist:
        out += k.count <= 2 ? padded((t.year + 543) % 100, 2) : padded(t.year + 543, 4);
        break;
      case FmtTok::Weekday:
        if (s.locale == FmtLocale::Japanese)
          out += std::string(kJapaneseDays[t.weekday]) + (k.count >= 4 ? "曜日" : "");
        else
          out += k.count == 3 ? std::string(kDays[t.weekday], 3) : std::string(kDays[t.weekday]);
        break;
      case FmtTok::Fill:
        if (r.fillAt == std::string::npos) r.fillAt = out.size();
        break;
      case FmtTok::AmPm:
        if (k.text == "AM/PM")
          out += t.hour < 12 ? "AM" : "PM";
        else
          out += t.hour < 12 ? k.text[0] : k.text[2];
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace xl
