// CTime: local broken-down times through the C library's time zone (TZ).
#include "atltime.h"
#include "tmformat.h"
#include <ctime>

namespace {
// Recent instants and their local times. File stamps convert the same few times again at every
// field evaluation, and the C library's conversion costs more than the file's status query that
// gave the time. The C library changes zone only when tzset() sets another one, which shows in
// its zone names and offset: the slots are forgotten then.
class LocalTimes {
 public:
  // Sets the C library's zone once for this cache, clears every slot if the zone names, offset or
  // daylight flag differ from those last seen, then returns the slot's stored local time. A miss
  // or a different time in the slot fills it with localtime_r first. The first call always clears,
  // since the stored names start as null.
  struct tm of(time_t t) {
    if (!m_zoneKnown) {
      tzset();
      m_zoneKnown = true;
    }
    // The zone names are compared as pointers, not as text, together with the offset and daylight
    // flag.
    if (tzname[0] != m_names[0] || tzname[1] != m_names[1] || timezone != m_offset ||
        daylight != m_daylight) {
      for (Slot& slot : m_slots) slot.used = false;
      m_names[0] = tzname[0];
      m_names[1] = tzname[1];
      m_offset = timezone;
      m_daylight = daylight;
    }
    // Each time has one slot, t modulo 64, so two times 64 seconds apart share a slot and evict
    // each other: t = 130 and t = 194 both land in slot 2.
    Slot& slot = m_slots[static_cast<size_t>(t) % kSlots];
    if (!slot.used || slot.time != t) {
      slot.local = {};
      localtime_r(&t, &slot.local);
      slot.time = t;
      slot.used = true;
    }
    return slot.local;
  }

 private:
  static const size_t kSlots = 64;
  struct Slot {
    time_t time = 0;
    bool used = false;
    struct tm local {};
  };
  Slot m_slots[kSlots];
  bool m_zoneKnown = false;
  const char* m_names[2] = {nullptr, nullptr};
  long m_offset = 0;
  int m_daylight = 0;
};

struct tm localOf(__time64_t t) {
  // Each thread has its own cache, so slots need no locking, and each thread calls tzset on its
  // own first conversion.
  thread_local LocalTimes times;
  return times.of(static_cast<time_t>(t));
}

}  // namespace

CTime CTime::GetCurrentTime() {
  return CTime(_time64(nullptr));
}

bool CTime::IsValidFILETIME(const FILETIME& fileTime) {
  FILETIME local;
  SYSTEMTIME st;
  // The time is checked as a local time, so a value near the limits can pass or fail depending on
  // the zone offset. Years 1970 through 3000 are accepted, both included.
  return FileTimeToLocalFileTime(&fileTime, &local) && FileTimeToSystemTime(&local, &st) &&
         st.wYear >= 1970 && st.wYear <= 3000;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  struct tm t {};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  t.tm_isdst = nDST;
  // mktime normalizes fields that are out of range, so day 32 of January becomes February 1. It
  // reports failure as -1, which is kept as the stored time.
  time_t v = mktime(&t);
  m_time = v == static_cast<time_t>(-1) ? -1 : static_cast<__time64_t>(v);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

// The time starts at -1 and keeps that value when either conversion fails.
CTime::CTime(const FILETIME& fileTime, int nDST) : m_time(-1) {
  FILETIME local;
  SYSTEMTIME st;
  if (FileTimeToLocalFileTime(&fileTime, &local) && FileTimeToSystemTime(&local, &st))
    *this = CTime(st, nDST);
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
  // A null output pointer gives null, and nothing is converted.
  if (!ptm) return nullptr;
  *ptm = localOf(m_time);
  return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
  if (!ptm) return nullptr;
  time_t v = static_cast<time_t>(m_time);
  // The UTC fields come straight from gmtime_r and do not pass through the local-time cache.
  gmtime_r(&v, ptm);
  return ptm;
}

// The result is always TRUE. Milliseconds are always zero because the time holds whole seconds.
bool CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm t = localOf(m_time);
  st.wYear = static_cast<WORD>(t.tm_year + 1900);
  st.wMonth = static_cast<WORD>(t.tm_mon + 1);
  st.wDay = static_cast<WORD>(t.tm_mday);
  st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st.wHour = static_cast<WORD>(t.tm_hour);
  st.wMinute = static_cast<WORD>(t.tm_min);
  st.wSecond = static_cast<WORD>(t.tm_sec);
  st.wMilliseconds = 0;
  return true;
}

int CTime::GetYear() const {
  return localOf(m_time).tm_year + 1900;
}
int CTime::GetMonth() const {
  return localOf(m_time).tm_mon + 1;
}
int CTime::GetDay() const {
  return localOf(m_time).tm_mday;
}
int CTime::GetHour() const {
  return localOf(m_time).tm_hour;
}
int CTime::GetMinute() const {
  return localOf(m_time).tm_min;
}
int CTime::GetSecond() const {
  return localOf(m_time).tm_sec;
}
int CTime::GetDayOfWeek() const {
  // The C library counts weekdays 0 through 6 from Sunday, so the result runs 1 through 7.
  return localOf(m_time).tm_wday + 1;
}

CString CTime::Format(LPCTSTR pszFormat) const {
  return pszFormat ? CString(standin::formatTm(pszFormat, localOf(m_time)).c_str()) : CString();
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const {
  struct tm t;
  // GetGmtTm returns its argument when that argument is not null, so dereferencing the result here
  // reads t.
  return pszFormat ? CString(standin::formatTm(pszFormat, *GetGmtTm(&t)).c_str()) : CString();
}
