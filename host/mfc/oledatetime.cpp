// COleDateTime and COleDateTimeSpan over the OLE date conversions. Arithmetic runs on a linear
// day count, since OLE dates before 1899-12-30 count their time of day away from zero.
#include "ATLComTime.h"
#include "tmformat.h"
#include <cmath>

namespace {
// A DATE is valid only in the half-open range from kMinDate up to, but not including, kMaxDate.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958466.0;

bool inRange(double dt) {
  return dt >= kMinDate && dt < kMaxDate;
}
}  // namespace

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
  // The parts are not range-checked; they simply become a fraction of a day, so 36 hours with 0
  // days gives 1.5. The span is always marked valid.
  m_span = lDays + ((nHours * 60.0 + nMins) * 60.0 + nSecs) / 86400.0;
  m_status = valid;
}

LONG COleDateTimeSpan::TotalSecondsRounded() const {
  // Rounding to whole seconds absorbs floating-point error such as 0.9999 of a second. For 1.5
  // days it gives 129600 seconds, so GetHours is 129600 / 3600 % 24 = 12.
  return static_cast<LONG>(std::llround(m_span * 86400.0));
}
LONG COleDateTimeSpan::GetHours() const {
  return TotalSecondsRounded() / 3600 % 24;
}
LONG COleDateTimeSpan::GetMinutes() const {
  return TotalSecondsRounded() / 60 % 60;
}
LONG COleDateTimeSpan::GetSeconds() const {
  return TotalSecondsRounded() % 60;
}

COleDateTime COleDateTime::GetCurrentTime() {
  // The current time goes through the __time64_t assignment below.
  return COleDateTime(_time64(nullptr));
}

COleDateTime& COleDateTime::operator=(DATE dtSrc) {
  m_dt = dtSrc;
  // Any double is stored, but one outside the range keeps its number with status invalid.
  m_status = inRange(dtSrc) ? valid : invalid;
  return *this;
}

COleDateTime& COleDateTime::operator=(__time64_t timeSrc) {
  SYSTEMTIME st;
  // Negative times are refused before any conversion. A failure in either step leaves 0 with
  // status invalid.
  if (timeSrc < 0 || !CTime(timeSrc).GetAsSystemTime(st)) {
    m_dt = 0;
    m_status = invalid;
    return *this;
  }
  return *this = st;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc) {
  SYSTEMTIME st = systimeSrc;
  m_status = SystemTimeToVariantTime(&st, &m_dt) ? valid : invalid;
  // On failure m_dt is zeroed, so an invalid object never keeps a partial result.
  if (m_status != valid) m_dt = 0;
  return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc) {
  FILETIME local;
  SYSTEMTIME st;
  // The FILETIME is shifted to local time before it is split into fields. Either failing step
  // gives 0 with status invalid.
  if (FileTimeToLocalFileTime(&filetimeSrc, &local) && FileTimeToSystemTime(&local, &st)) return *this = st;
  m_dt = 0;
  m_status = invalid;
  return *this;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& systime) const {
  // An invalid or null object fails without converting. Every field getter then answers
  // AFX_OLE_DATETIME_ERROR.
  return m_status == valid && VariantTimeToSystemTime(m_dt, &systime);
}

namespace {
int field(const COleDateTime& dt, WORD SYSTEMTIME::*member) {
  SYSTEMTIME st;
  // A pointer to member picks the field, so all the getters share one conversion.
  return dt.GetAsSystemTime(st) ? st.*member : AFX_OLE_DATETIME_ERROR;
}
}  // namespace

int COleDateTime::GetYear() const {
  return field(*this, &SYSTEMTIME::wYear);
}
int COleDateTime::GetMonth() const {
  return field(*this, &SYSTEMTIME::wMonth);
}
int COleDateTime::GetDay() const {
  return field(*this, &SYSTEMTIME::wDay);
}
int COleDateTime::GetHour() const {
  return field(*this, &SYSTEMTIME::wHour);
}
int COleDateTime::GetMinute() const {
  return field(*this, &SYSTEMTIME::wMinute);
}
int COleDateTime::GetSecond() const {
  return field(*this, &SYSTEMTIME::wSecond);
}

int COleDateTime::GetDayOfWeek() const {
  int d = field(*this, &SYSTEMTIME::wDayOfWeek);
  // SYSTEMTIME counts Sunday as 0; here Sunday is 1 and Saturday 7, and the error value passes
  // through unshifted.
  return d == AFX_OLE_DATETIME_ERROR ? d : d + 1;
}

int COleDateTime::GetDayOfYear() const {
  SYSTEMTIME st;
  if (!GetAsSystemTime(st)) return AFX_OLE_DATETIME_ERROR;
  COleDateTime first(st.wYear, 1, 1, 0, 0, 0);
  // The whole days since January 1 are counted on the linear scale, so dates below zero count
  // correctly. February 1 gives 31 + 1 = 32.
  return static_cast<int>(std::floor(Linear()) - std::floor(first.Linear())) + 1;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  SYSTEMTIME st{};
  // Each field is checked only against its own range; whether the day exists in that month is left
  // to SystemTimeToVariantTime.
  bool fits = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= 31 &&
              nHour >= 0 && nHour <= 23 && nMin >= 0 && nMin <= 59 && nSec >= 0 && nSec <= 59;
  if (fits) {
    st.wYear = static_cast<WORD>(nYear);
    st.wMonth = static_cast<WORD>(nMonth);
    st.wDay = static_cast<WORD>(nDay);
    st.wHour = static_cast<WORD>(nHour);
    st.wMinute = static_cast<WORD>(nMin);
    st.wSecond = static_cast<WORD>(nSec);
    fits = SystemTimeToVariantTime(&st, &m_dt) != FALSE;
  }
  if (!fits) m_dt = 0;
  m_status = fits ? valid : invalid;
  // This returns 0 on success and 1 on failure, the reverse of a BOOL.
  return fits ? 0 : 1;
}

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid) {
  CStringW text(lpszDate);
  DATE parsed = 0;
  // The text is parsed in the given locale with the flags passed through; a null text or a failed
  // parse leaves 0 with status invalid.
  if (!lpszDate || FAILED(VarDateFromStr(text.GetString(), lcid, dwFlags, &parsed))) {
    m_dt = 0;
    m_status = invalid;
    return false;
  }
  m_dt = parsed;
  m_status = valid;
  return true;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const {
  if (m_status == null) return CString();
  // A null status gives an empty text; an invalid one gives the fixed "Invalid DateTime".
  if (m_status != valid) return CString(_T("Invalid DateTime"));
  BSTR text = nullptr;
  if (FAILED(VarBstrFromDate(m_dt, lcid, dwFlags, &text))) return CString(_T("Invalid DateTime"));
  // The BSTR is copied by its stored length, then freed.
  CString result(CStringW(text, static_cast<int>(SysStringLen(text))));
  SysFreeString(text);
  return result;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const {
  if (m_status == null) return CString();
  SYSTEMTIME st;
  if (!lpszFormat || !GetAsSystemTime(st)) return CString(_T("Invalid DateTime"));
  struct tm t {};
  t.tm_year = st.wYear - 1900;
  t.tm_mon = st.wMonth - 1;
  t.tm_mday = st.wDay;
  t.tm_hour = st.wHour;
  t.tm_min = st.wMinute;
  t.tm_sec = st.wSecond;
  t.tm_wday = st.wDayOfWeek;
  // tm_yday comes from GetDayOfYear. tm_isdst -1 leaves daylight saving time unknown.
  t.tm_yday = GetDayOfYear() - 1;
  t.tm_isdst = -1;
  return CString(standin::formatTm(lpszFormat, t).c_str());
}

double COleDateTime::Linear() const {
  // Below zero, an OLE date counts its fraction forward from its day, away from zero: -1.25 is day
  // -1 plus 0.25. Here trunc gives -1, and the result is -1 + 0.25 = -0.75, a continuous scale.
  if (m_dt >= 0) return m_dt;
  double day = std::trunc(m_dt);
  return day + (day - m_dt);
}

DATE COleDateTime::FromLinear(double linear) {
  // This inverts Linear: floor(-0.75) is -1, and -1 - 0.25 gives -1.25 again.
  if (linear >= 0) return linear;
  double day = std::floor(linear);
  return day - (linear - day);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  // Adding on the linear scale lets a sum cross zero. Taking 0.5 day from 0.25 gives linear -0.25,
  // which is stored as -1.75.
  COleDateTime out(FromLinear(Linear() + span.m_span));
  // The result keeps its number, but it is invalid when either operand is invalid or when the sum
  // leaves the range.
  if (m_status != valid || span.m_status != COleDateTimeSpan::valid || !inRange(out.m_dt))
    out.m_status = invalid;
  return out;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
  return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const {
  // From -1.25 (linear -0.75) to 0.25 the span is exactly 1 day.
  COleDateTimeSpan out(Linear() - date.Linear());
  if (m_status != valid || date.m_status != valid) out.m_status = COleDateTimeSpan::invalid;
  return out;
}
