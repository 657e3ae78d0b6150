// File times: the 1601 epoch, system-time round trips and local time under a fixed zone.
#include "tchar_test.h"
#include "scoped_tz.h"

namespace {
// Joins the two 32-bit halves into one 64-bit tick count.
ULONGLONG ticks(const FILETIME& ft) {
  return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
// Splits the count back into its parts, low half first, as FILETIME lays them out.
FILETIME fromTicks(ULONGLONG t) {
  return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}
}  // namespace

TEST(FileTimes, SystemTimeRoundTrips) {
  // Fields are year, month, day of week, day, hour, minute, second, millisecond; the day of week
  // is ignored on input and filled in on output, e.g. 4 for 2024-02-29.
  SYSTEMTIME unixEpoch{1970, 1, 0, 1, 0, 0, 0, 0};
  FILETIME ft;
  ASSERT_TRUE(SystemTimeToFileTime(&unixEpoch, &ft));
  EXPECT_EQ(ticks(ft), 116444736000000000ULL);

  SYSTEMTIME in{2024, 2, 0, 29, 23, 59, 58, 123}, out{};
  ASSERT_TRUE(SystemTimeToFileTime(&in, &ft));
  ASSERT_TRUE(FileTimeToSystemTime(&ft, &out));
  EXPECT_EQ(out.wYear, 2024);
  EXPECT_EQ(out.wMonth, 2);
  EXPECT_EQ(out.wDay, 29);
  EXPECT_EQ(out.wDayOfWeek, 4);  // a Thursday
  EXPECT_EQ(out.wSecond, 58);
  EXPECT_EQ(out.wMilliseconds, 123);

  // 2023 is not a leap year, so February 29 is refused; 1600 lies before the 1601 epoch and is
  // refused too.
  SYSTEMTIME bad{2023, 2, 0, 29, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SYSTEMTIME before{1600, 12, 0, 31, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToFileTime(&before, &ft));
}

TEST(FileTimes, LocalTimeFollowsTheZone) {
  // "JST-9" is a POSIX zone nine hours ahead of UTC with no daylight time, so local time is UTC
  // plus 9 * 3600 * 10^7 ticks.
  ScopedTimeZone tokyo("JST-9");
  FILETIME utc = fromTicks(116444736000000000ULL), local, back;
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(ticks(local) - ticks(utc), 9ULL * 3600 * 10000000);
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(ticks(back), ticks(utc));
  EXPECT_EQ(CompareFileTime(&utc, &local), -1);
  EXPECT_EQ(CompareFileTime(&local, &utc), 1);
  EXPECT_EQ(CompareFileTime(&utc, &back), 0);

  SYSTEMTIME now{}, localNow{};
  GetSystemTime(&now);
  GetLocalTime(&localNow);
  EXPECT_GE(now.wYear, 2024);
  // Under the fixed zone, the local hour is the UTC hour plus 9, taken modulo 24.
  EXPECT_EQ((now.wHour + 9) % 24, localNow.wHour);
}
