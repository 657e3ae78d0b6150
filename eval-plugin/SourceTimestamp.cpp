// Reading, matching and writing the source timestamp through the UI plug-in's extended-data
// services, with the system's date-text conversions under the user's default locale.
#include "SourceTimestamp.h"
#include "AsdkFieldReactor.h"
#include "afx.h"
#include "oleauto.h"
#include "AcValue.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace {
// Half a second, in days.
const double kHalfSecond = 5.787037037037037e-6;

#ifdef TALLYVER_R16
typedef char AppNameChar;
typedef CStringA StampText;
#else
typedef wchar_t AppNameChar;
typedef CString StampText;
#endif

// The services take the application name in a writable buffer: a copy on the stack, as each
// evaluation reads the stamp.
struct AppName {
  AppName() {
    const size_t n = std::min(_tcslen(kTimestampAppName), sizeof buffer / sizeof buffer[0] - 1);
    std::copy_n(kTimestampAppName, n, buffer);
    buffer[n] = 0;
  }
  AppNameChar* data() { return buffer; }
  AppNameChar buffer[64];
};

// Whole seconds since 1970 (UTC) of a file time, rounded down as a file status rounds them.
__time64_t lastWriteSeconds(const FILETIME& time) {
  const long long kTicksPerSecond = 10000000LL;
  const long long kUnixEpochTicks = 116444736000000000LL;
  const long long ticks = static_cast<long long>(
      (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  const long long since = ticks - kUnixEpochTicks;
  return since >= 0 ? since / kTicksPerSecond : -((-since + kTicksPerSecond - 1) / kTicksPerSecond);
}

COleDateTime parseStampText(const StampText& text) {
#ifdef TALLYVER_R16
  return parseTimeStamp(CString(text));
#else
  return parseTimeStamp(text);
#endif
}

// Within a batch the fields' files share a few last-write times: each is turned into a date, and
// into the text a stamp of it holds, once per batch; a stored stamp then matches by its text
// alone, and only a stamp of another text is read as a date.
struct StampOfTime {
  StampText text;
  bool readsBack = false;  // the text reads back as the time it was made from
};
struct BatchStamps {
  std::unordered_map<__time64_t, COleDateTime> dates;
  std::unordered_map<double, StampOfTime> texts;
};
BatchStamps g_stamps;

const StampOfTime& stampOf(const COleDateTime& time) {
  auto found = g_stamps.texts.find(time.m_dt);
  if (found != g_stamps.texts.end()) return found->second;
  StampOfTime stamp;
  stamp.text = StampText(formatTimeStamp(time));
  stamp.readsBack = timeStampsMatch(time, parseStampText(stamp.text));
  return g_stamps.texts.emplace(time.m_dt, stamp).first->second;
}

bool storedStampMatches(AcDbField* field, const COleDateTime& sourceTime) {
  if (g_evaluationBatchActive != 1) return timeStampsMatch(sourceTime, readTimeStamp(field));
  if (sourceTime.GetStatus() != COleDateTime::valid) return false;
  AppName app;
  StampText text;
  if (getXdata(field, app.data(), text) != 1) return false;
  const StampOfTime& stamp = stampOf(sourceTime);
  if (stamp.readsBack && text == stamp.text) return true;
  return timeStampsMatch(sourceTime, parseStampText(text));
}
}  // namespace

void forgetBatchStamps() {
  g_stamps = BatchStamps();
}

COleDateTime getFileTimeStamp(LPCTSTR path) {
  // The last-write time is all a stamp needs: the attribute query gives it without the full
  // path and the three times a file status gathers.
  WIN32_FILE_ATTRIBUTE_DATA data;
  COleDateTime time;
  if (!path || !GetFileAttributesEx(path, GetFileExInfoStandard, &data)) {
    time.SetStatus(COleDateTime::invalid);
    return time;
  }
  const __time64_t mtime = lastWriteSeconds(data.ftLastWriteTime);
  if (g_evaluationBatchActive != 1) return COleDateTime(mtime);
  auto found = g_stamps.dates.find(mtime);
  if (found == g_stamps.dates.end()) found = g_stamps.dates.emplace(mtime, COleDateTime(mtime)).first;
  return found->second;
}

COleDateTime getCurrentTimeStamp() {
  return COleDateTime(_time64(nullptr));
}

CString formatTimeStamp(const COleDateTime& time) {
  if (time.GetStatus() != COleDateTime::valid) return CString();
  BSTR text = nullptr;
  if (FAILED(VarBstrFromDate(time.m_dt, LOCALE_USER_DEFAULT, 0, &text)) || !text) return CString();
  CStringW wide(text);
  SysFreeString(text);
  CString out(wide);
  return out;
}

COleDateTime parseTimeStamp(const CString& text) {
  COleDateTime time;
  DATE date = 0;
#ifdef TALLYVER_R16
  CStringW wide(text);
  const wchar_t* chars = wide.GetString();
#else
  const wchar_t* chars = text.GetString();
#endif
  if (text.IsEmpty() || FAILED(VarDateFromStr(chars, LOCALE_USER_DEFAULT, 0, &date))) {
    time.SetStatus(COleDateTime::invalid);
    return time;
  }
  return COleDateTime(date);
}

bool timeStampsMatch(const COleDateTime& a, const COleDateTime& b) {
  if (a.GetStatus() != COleDateTime::valid || b.GetStatus() != COleDateTime::valid) return false;
#ifdef TALLYVER_R16
  return a.m_dt == b.m_dt;
#else
  return std::fabs(a.m_dt - b.m_dt) < kHalfSecond;
#endif
}

COleDateTime readTimeStamp(AcDbField* field, bool* found) {
  AppName app;
  StampText text;
  int got = field ? getXdata(field, app.data(), text) : 0;
  if (found) *found = got == 1;
  if (got != 1) text.Empty();
  return parseStampText(text);
}

void writeTimeStamp(AcDbField* field, const COleDateTime& time) {
  if (!field) return;
  AppName app;
  setXdata(field, app.data(), StampText(formatTimeStamp(time)), 0);
}

bool reuseCachedValue(AcDbField* field, const COleDateTime& sourceTime, AcValue& value) {
  if (!field || !field->objectId().isValid()) return false;
  if (!storedStampMatches(field, sourceTime)) return false;
  // The source is as it was when last read: what the field shows stands, even nothing (a read
  // that failed), until the source changes.
  AcValue current;
  if (field->getValue(current) == Acad::eOk) value = std::move(current);
  return true;
}
