// Reading, matching and writing the source timestamp through the UI plug-in's extended-data
// services, with the system's date-text conversions under the user's default locale.
#include "SourceTimestamp.h"
#include "afx.h"
#include "oleauto.h"
#include "AcValue.h"
#include <algorithm>
#include <cmath>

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
}  // namespace

COleDateTime getFileTimeStamp(const CString& path) {
  CFileStatus status;
  COleDateTime time;
  if (!CFile::GetStatus(path, status)) {
    time.SetStatus(COleDateTime::invalid);
    return time;
  }
  return COleDateTime(status.m_mtime.GetTime());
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
#ifdef TALLYVER_R16
  return parseTimeStamp(CString(text));
#else
  return parseTimeStamp(text);
#endif
}

void writeTimeStamp(AcDbField* field, const COleDateTime& time) {
  if (!field) return;
  AppName app;
  setXdata(field, app.data(), StampText(formatTimeStamp(time)), 0);
}

bool reuseCachedValue(AcDbField* field, const COleDateTime& sourceTime, AcValue& value) {
  if (!field || !field->objectId().isValid()) return false;
  if (!timeStampsMatch(sourceTime, readTimeStamp(field))) return false;
  // The source is as it was when last read: what the field shows stands, even nothing (a read
  // that failed), until the source changes.
  AcValue current;
  if (field->getValue(current) == Acad::eOk) value = current;
  return true;
}
