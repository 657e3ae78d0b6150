// COleDateTime, CTime and file status times: fields, texts in both locales, arithmetic across
// day 0, and a file's last-write time as the date its stamp is compared with.
#include "tchar_test.h"
#include "scoped_tz.h"
#include "TempPath.h"
#include "standin_oledate.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utime.h>

TEST(OleDateTime, FieldsAndStatus) {
  COleDateTime dt(2026, 12, 14, 15, 4, 5);
  EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(dt.GetYear(), 2026);
  EXPECT_EQ(dt.GetMonth(), 12);
  EXPECT_EQ(dt.GetDay(), 14);
  EXPECT_EQ(dt.GetHour(), 15);
  EXPECT_EQ(dt.GetMinute(), 4);
  EXPECT_EQ(dt.GetSecond(), 5);
  EXPECT_EQ(dt.GetDayOfWeek(), 2);  // Monday; 1 is Sunday
  // 2026 is not a leap year: 334 days through November plus 14 gives 348.
  EXPECT_EQ(dt.GetDayOfYear(), 348);
  // Before day 0 the whole days count down and the time of day adds to their size: 29 December
  // 1899 is day -1 and 06:00 is 0.25 of a day, so the value is -1.25, not -0.75.
  EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);

  COleDateTime bad;
  // February 30 does not exist, so the call returns 1, marks the date invalid, and GetYear then
  // returns the error value instead of a year.
  EXPECT_EQ(bad.SetDateTime(2026, 2, 30, 0, 0, 0), 1);
  EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(bad.GetYear(), AFX_OLE_DATETIME_ERROR);
  EXPECT_EQ(bad.SetDate(99, 1, 1), 1);
  EXPECT_EQ(bad.SetTime(24, 0, 0), 1);
  // A valid time alone succeeds and leaves a value with no date: 6.5 hours divided by 24 is
  // 0.2708333.
  EXPECT_EQ(bad.SetTime(6, 30, 0), 0);
  EXPECT_EQ(bad.m_dt, 0.2708333333333333);
  EXPECT_EQ(COleDateTime(3e6).GetStatus(), COleDateTime::valid);  // the constructor takes any value
  COleDateTime assigned;
  // Assigning a double checks its range, unlike the constructor, so a value this far past the last
  // date marks it invalid.
  assigned = 3e6;
  EXPECT_EQ(assigned.GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, TextsFollowTheUserLocale) {
  COleDateTime dt(2026, 12, 14, 15, 4, 5);
  EXPECT_EQ(U(dt.Format()), "12/14/2026 3:04:05 PM");
  EXPECT_EQ(U(dt.Format(VAR_DATEVALUEONLY)), "12/14/2026");
  EXPECT_EQ(U(dt.Format(_T("%Y-%m-%d %H:%M:%S %A"))), "2026-12-14 15:04:05 Monday");
  ASSERT_TRUE(standin::setUserLocale("ja-JP"));
  EXPECT_EQ(U(dt.Format()), "2026/12/14 15:04:05");
  COleDateTime parsed;
  EXPECT_TRUE(parsed.ParseDateTime(_T("2026/12/14 15:04:05")));
  EXPECT_TRUE(parsed == dt);
  // The failed parse leaves the status invalid, and an invalid date formats as a fixed text
  // instead of a date.
  EXPECT_FALSE(parsed.ParseDateTime(_T("14 Dec")));
  EXPECT_EQ(parsed.GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(U(parsed.Format()), "Invalid DateTime");
  ASSERT_TRUE(standin::setUserLocale("en-US"));
  EXPECT_TRUE(parsed.ParseDateTime(_T("12/14/2026 3:04:05 PM")));
  EXPECT_TRUE(parsed == dt);
  // A null status formats as an empty string, not as the invalid text.
  parsed.SetStatus(COleDateTime::null);
  EXPECT_EQ(U(parsed.Format()), "");
}

TEST(OleDateTime, ArithmeticAcrossDayZero) {
  COleDateTime evening(1899, 12, 29, 18, 0, 0);
  // The sum goes through the calendar, not the raw value: 18:00 on day -1 is -1.75, and adding 0.5
  // directly would give -1.25, which is 06:00 of the same day; twelve hours later is 06:00 on day
  // 0, stored as 0.25.
  COleDateTime morning = evening + COleDateTimeSpan(0, 12, 0, 0);
  EXPECT_EQ(morning.GetDay(), 30);
  EXPECT_EQ(morning.GetHour(), 6);
  EXPECT_EQ(morning.m_dt, 0.25);
  EXPECT_TRUE(evening < morning);
  EXPECT_TRUE(COleDateTime(1899, 12, 29, 1, 0, 0) < evening);  // -1.04 is earlier than -1.75
  COleDateTimeSpan gap = morning - evening;
  EXPECT_EQ(gap.GetHours(), 12);
  EXPECT_EQ((evening - COleDateTimeSpan(1, 0, 0, 0)).GetDay(), 28);
  // Adding a day past 31 December 9999 gives an invalid result.
  EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, TimesAreLocal) {
  ScopedTimeZone tokyo("JST-9");
  COleDateTime fromTime(static_cast<__time64_t>(0));
  EXPECT_TRUE(fromTime == COleDateTime(1970, 1, 1, 9, 0, 0));
  // 116444736000000000 hundred-nanosecond ticks after 1601 is the Unix epoch, so the FILETIME must
  // convert to the same local 09:00 as the time_t.
  FILETIME unixEpoch{static_cast<DWORD>(116444736000000000ULL),
                     static_cast<DWORD>(116444736000000000ULL >> 32)};
  EXPECT_TRUE(COleDateTime(unixEpoch) == fromTime);
  CTime t(2026, 12, 14, 15, 4, 5);
  EXPECT_EQ(t.GetTime(), 1797228245);  // 06:04:05 UTC
  EXPECT_EQ(t.GetHour(), 15);
  EXPECT_EQ(t.GetDayOfWeek(), 2);
  EXPECT_EQ(U(t.Format(_T("%Y/%m/%d %H:%M:%S"))), "2026/12/14 15:04:05");
  EXPECT_EQ(U(t.FormatGmt(_T("%H:%M"))), "06:04");
  EXPECT_TRUE(COleDateTime(t.GetTime()) == COleDateTime(2026, 12, 14, 15, 4, 5));
  EXPECT_EQ((t - CTime(2026, 12, 13, 15, 4, 5)).GetDays(), 1);
  // A time_t before the epoch is refused with an invalid status.
  EXPECT_EQ(COleDateTime(static_cast<__time64_t>(-5)).GetStatus(), COleDateTime::invalid);
}

TEST(FileStatus, LastWriteTimeInWholeSeconds) {
  ScopedTimeZone tokyo("JST-9");
  ScopedTempDir temp("status");
  std::string dir = temp.path(), path = dir + "/book.txt";
  // The temporary stream writes and closes within this statement, before utime sets the times, so
  // the write cannot move the last-write time; the text is 12 characters.
  std::ofstream(path) << "twelve bytes";
  struct utimbuf times {
    1797228245, 1797228245
  };
  ASSERT_EQ(utime(path.c_str(), &times), 0);

  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(T(path.c_str()), status));
  EXPECT_EQ(status.m_mtime.GetTime(), 1797228245);
  EXPECT_EQ(status.m_size, 12u);
  EXPECT_EQ(U(status.m_szFullName), path);
  EXPECT_EQ(status.m_attribute & CFile::directory, 0);
  COleDateTime written(status.m_mtime.GetTime());
  // The stored seconds are 06:04:05 UTC; formatted in the Tokyo zone and the default locale they
  // read 3:04:05 PM.
  EXPECT_EQ(U(written.Format()), "12/14/2026 3:04:05 PM");

  CFile file;
  ASSERT_TRUE(file.Open(T(path.c_str()), CFile::modeRead));
  EXPECT_EQ(file.GetLength(), 12u);
  EXPECT_EQ(U(file.GetFileName()), "book.txt");
  CFileStatus open;
  EXPECT_TRUE(file.GetStatus(open));
  EXPECT_TRUE(open.m_mtime == status.m_mtime);
  file.Close();

  EXPECT_FALSE(CFile::GetStatus(T((dir + "/missing.txt").c_str()), status));
  EXPECT_FALSE(file.Open(T((dir + "/missing.txt").c_str()), CFile::modeRead));
  ASSERT_TRUE(CFile::GetStatus(T(dir.c_str()), status));
  EXPECT_NE(status.m_attribute & CFile::directory, 0);
}
