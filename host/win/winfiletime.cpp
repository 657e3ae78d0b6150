// File and system times over the C library's clock and time zone (TZ).
#include "windows.h"
#include "standin_calendar.h"
#include "standin_win.h"
#include <chrono>
#include <ctime>

namespace {
// Ticks of 100 ns between 1601-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochTicks = 116444736000000000LL;
// One tick is 100 ns.
constexpr int64_t kTicksPerSecond = 10000000LL;
// 864,000,000,000 ticks.
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

int64_t ticksOf(const FILETIME* ft) {
  // A value with the top bit of dwHighDateTime set comes out negative.
  return static_cast<int64_t>((static_cast<uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime);
}

void setTicks(FILETIME* ft, int64_t ticks) {
  // Splits the 64-bit count into the two 32-bit halves of a FILETIME.
  ft->dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
  ft->dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
}

int64_t nowTicks() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // Nanoseconds since 1970 are cut to whole ticks, then moved to the 1601 epoch.
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

// Seconds east of UTC in force at the given UTC instant.
long utcOffsetAt(int64_t unixSeconds) {
  time_t t = static_cast<time_t>(unixSeconds);
  struct tm local {};
  // localtime_r applies the TZ rules, and tm_gmtoff gives seconds east of UTC: 3600 for a zone one
  // hour ahead.
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

int64_t floorDiv(int64_t a, int64_t b) {
  // Rounds toward minus infinity, so times before 1970 get the right second: -15 / 10 is -1 with
  // remainder -5, signs differ, so the result is -2.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

FILETIME standin::fileTimeFromUnix(long long seconds, long nanoseconds) {
  FILETIME ft;
  // Nanoseconds below 100 are dropped.
  setTicks(&ft, kUnixEpochTicks + seconds * kTicksPerSecond + nanoseconds / 100);
  return ft;
}

void GetSystemTimeAsFileTime(LPFILETIME fileTime) {
  // A null pointer is ignored.
  if (fileTime) setTicks(fileTime, nowTicks());
}

void GetSystemTime(LPSYSTEMTIME systemTime) {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  FileTimeToSystemTime(&ft, systemTime);
}

void GetLocalTime(LPSYSTEMTIME systemTime) {
  FILETIME ft, local;
  GetSystemTimeAsFileTime(&ft);
  // The shift to local time happens on the tick count, before it is split into fields.
  FileTimeToLocalFileTime(&ft, &local);
  FileTimeToSystemTime(&local, systemTime);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME st) {
  if (!fileTime || !st) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t ticks = ticksOf(fileTime);
  // Counts with the top bit set are rejected, not read as huge dates.
  if (ticks < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  // kUnixEpochTicks divides evenly into 134774 days, so ticks equal to kUnixEpochTicks give
  // unixDays 0 and the date civilFromDays(0).
  int64_t unixDays = days - kUnixEpochTicks / kTicksPerDay;
  standin::CivilDate date = standin::civilFromDays(unixDays);
  st->wYear = static_cast<WORD>(date.year);
  st->wMonth = static_cast<WORD>(date.month);
  st->wDay = static_cast<WORD>(date.day);
  st->wDayOfWeek = static_cast<WORD>(standin::weekdayFromDays(unixDays));
  // Milliseconds into the day: a rest of 37,230,000,000 ticks is 3,723,000 ms, which gives
  // 01:02:03.000.
  int64_t ms = rest / 10000;
  st->wHour = static_cast<WORD>(ms / 3600000);
  st->wMinute = static_cast<WORD>(ms / 60000 % 60);
  st->wSecond = static_cast<WORD>(ms / 1000 % 60);
  st->wMilliseconds = static_cast<WORD>(ms % 1000);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME fileTime) {
  // The day is checked against the month's real length, so 30 February fails; wDayOfWeek is not
  // looked at.
  if (!st || !fileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
      st->wDay < 1 || st->wDay > standin::daysInMonth(st->wYear, st->wMonth) || st->wHour > 23 ||
      st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Days are counted from 1970-01-01, hence the Unix epoch offset added below.
  int64_t days = standin::daysFromCivil(st->wYear, st->wMonth, st->wDay);
  // The 1000LL makes the sum 64-bit before milliseconds are added.
  int64_t ms = ((st->wHour * 60 + st->wMinute) * 60 + st->wSecond) * 1000LL + st->wMilliseconds;
  setTicks(fileTime, kUnixEpochTicks + days * kTicksPerDay + ms * 10000);
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  if (!fileTime || !localFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t ticks = ticksOf(fileTime);
  // The offset in force at this UTC instant, looked up by its whole Unix second.
  long offset = utcOffsetAt(floorDiv(ticks - kUnixEpochTicks, kTicksPerSecond));
  setTicks(localFileTime, ticks + offset * kTicksPerSecond);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime) {
  if (!localFileTime || !fileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t ticks = ticksOf(localFileTime);
  int64_t localSeconds = floorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
  // The offset in force at the instant itself, found from a first guess at the UTC time.
  long offset = utcOffsetAt(localSeconds - utcOffsetAt(localSeconds));
  // With a zone steadily one hour ahead, local 13:00 gives a guess of 12:00 UTC, an offset of
  // 3600, and a result of 12:00 UTC.
  setTicks(fileTime, ticks - offset * kTicksPerSecond);
  return TRUE;
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  // Compared as unsigned, so counts with the top bit set order after every other count.
  uint64_t x = static_cast<uint64_t>(ticksOf(a)), y = static_cast<uint64_t>(ticksOf(b));
  return x < y ? -1 : (x > y ? 1 : 0);
}
