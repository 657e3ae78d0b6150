// CTime and CTimeSpan: whole seconds since 1970-01-01 UTC, shown in local time.
#pragma once
#include "standin_winapi.h"
#include "tchar.h"
#include "cstringt.h"
#include <ctime>
HOST_API_BEGIN

typedef int64_t __time64_t;
// The value has whole-second resolution from time(). It is written through out only when out is
// not null.
inline __time64_t _time64(__time64_t* out) {
  __time64_t now = static_cast<__time64_t>(::time(nullptr));
  if (out) *out = now;
  return now;
}

class CTimeSpan {
 public:
  CTimeSpan() : m_timeSpan(0) {}
  CTimeSpan(__time64_t seconds) : m_timeSpan(seconds) {}
  // Days are widened to 64 bits before multiplying, so large day counts do not overflow int. For
  // example, 1 day, 2 h, 3 min and 4 s gives ((24+2)*60+3)*60+4 = 93784 seconds.
  CTimeSpan(LONG days, int hours, int minutes, int seconds)
      : m_timeSpan(((static_cast<__time64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}

  // Division truncates toward zero, so a negative span gives negative parts.
  LONGLONG GetDays() const { return m_timeSpan / 86400; }
  LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
  // This is the hour within the day. For 93784 s it is 26 total hours minus 1*24, which gives 2.
  LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
  // For 93784 s it is 1563 total minutes minus 26*60, which gives 3.
  LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const { return m_timeSpan; }
  // For 93784 s it is 93784 minus 1563*60, which gives 4.
  LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
  __time64_t GetTimeSpan() const { return m_timeSpan; }

  CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_timeSpan + o.m_timeSpan); }
  CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_timeSpan - o.m_timeSpan); }
  bool operator==(CTimeSpan o) const { return m_timeSpan == o.m_timeSpan; }
  bool operator!=(CTimeSpan o) const { return m_timeSpan != o.m_timeSpan; }
  bool operator<(CTimeSpan o) const { return m_timeSpan < o.m_timeSpan; }
  bool operator>(CTimeSpan o) const { return m_timeSpan > o.m_timeSpan; }

 private:
  __time64_t m_timeSpan;
};

class CTime {
 public:
  static CTime GetCurrentTime();
  static bool IsValidFILETIME(const FILETIME& fileTime);

  // A default CTime is the epoch, 1970-01-01 00:00:00 UTC.
  CTime() : m_time(0) {}
  // This constructor is not explicit, so a plain second count converts to a CTime wherever one is
  // expected.
  CTime(__time64_t time) : m_time(time) {}
  // Local time; nDST -1 lets the C library decide whether daylight saving applies.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
  // The fields are read as a local time. Milliseconds and the day of the week are ignored.
  CTime(const SYSTEMTIME& systemTime, int nDST = -1);
  // The FILETIME is first moved to local time, then built through the field constructor.
  CTime(const FILETIME& fileTime, int nDST = -1);

  __time64_t GetTime() const { return m_time; }
  struct tm* GetLocalTm(struct tm* ptm) const;
  struct tm* GetGmtTm(struct tm* ptm) const;
  bool GetAsSystemTime(SYSTEMTIME& systemTime) const;

  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday

  // strftime codes, in local time or in UTC.
  CString Format(LPCTSTR pszFormat) const;
  CString FormatGmt(LPCTSTR pszFormat) const;

  CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
  CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
  // Subtracting two times gives a span that is negative when other is later.
  CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }
  bool operator==(CTime o) const { return m_time == o.m_time; }
  bool operator!=(CTime o) const { return m_time != o.m_time; }
  bool operator<(CTime o) const { return m_time < o.m_time; }
  bool operator>(CTime o) const { return m_time > o.m_time; }
  bool operator<=(CTime o) const { return m_time <= o.m_time; }
  bool operator>=(CTime o) const { return m_time >= o.m_time; }

 private:
  // Seconds since 1970-01-01 UTC. The field and FILETIME constructors store -1 when conversion
  // fails.
  __time64_t m_time;
};

HOST_API_END
