// AcValue: typed values and their text under a field format string.
#include "AcValue.h"
#include "valueformat.h"
#include "dbstring_impl.h"
#include "standin_rxclass.h"
#include <cstdlib>

ACRX_HOST_DEFINE_MEMBERS(AcValue, AcRxObject)

bool AcValue::get(Adesk::Int32& v) const {
  if (m_type != kLong && m_type != kDouble) return false;
  v = static_cast<Adesk::Int32>(m_number);
  return true;
}
bool AcValue::get(double& v) const {
  if (m_type != kLong && m_type != kDouble && m_type != kDate) return false;
  v = m_number;
  return true;
}
bool AcValue::get(const ACHAR*& s) const {
  if (m_type != kString) return false;
  s = m_text;
  return true;
}
bool AcValue::get(ACHAR*& s) const {
  if (m_type != kString) return false;
  s = static_cast<ACHAR*>(malloc((static_cast<size_t>(m_text.GetLength()) + 1) * sizeof(ACHAR)));
  _tcscpy(s, m_text);
  return true;
}
bool AcValue::get(CString& s) const {
  if (m_type != kString) return false;
  s = m_text;
  return true;
}
bool AcValue::get(AcGePoint3d& p) const {
  if (m_type != k3dPoint) return false;
  p = m_point;
  return true;
}

CString AcValue::format(const ACHAR* formatString) const {
  const ACHAR* fmt = formatString ? formatString : m_format.GetString();
  switch (m_type) {
    case kString:
      return m_text;
    case kLong:
      return acFormatNumber(m_number, fmt, true);
    case kDouble:
      return acFormatNumber(m_number, fmt, false);
    case kDate:
      return acFormatNumber(m_number, fmt, false);
    case k3dPoint:
      return _T("(") + acFormatNumber(m_point.x, fmt, false) + _T(",") +
             acFormatNumber(m_point.y, fmt, false) + _T(",") + acFormatNumber(m_point.z, fmt, false) +
             _T(")");
    default:
      return CString();
  }
}

bool AcValue::format(const ACHAR* formatString, ACHAR*& out) const {
  CString s = format(formatString);
  out = static_cast<ACHAR*>(malloc((static_cast<size_t>(s.GetLength()) + 1) * sizeof(ACHAR)));
  _tcscpy(out, s);
  return true;
}

ACHAR* AcValue::format(FormatOption option) const {
  CString s = format(static_cast<const ACHAR*>(nullptr));
  if (option & kIgnoreMtextFormat) s = standin::stripMTextFormat(s);
  return standin::newString(s);
}

void acutDelString(ACHAR*& s) {
  free(s);
  s = nullptr;
}
