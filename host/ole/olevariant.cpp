// COleVariant and the COM support classes _bstr_t and _variant_t.
#include "afxdisp.h"
#include "comdef.h"
#include "standin_win.h"

namespace {
// Converts through CString and CStringW and allocates with an explicit length; a null text gives
// an empty string rather than a null BSTR.
BSTR bstrOf(LPCTSTR text) {
  CStringW wide(CString(text ? text : _T("")));
  return SysAllocStringLen(wide.GetString(), static_cast<UINT>(wide.GetLength()));
}
// Copies by the stored length, so embedded null characters survive; a null input stays null.
BSTR copyOf(BSTR s) {
  return s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
}
}  // namespace

// VariantInit zeroes the whole union before only bstrVal is set.
COleVariant::COleVariant(LPCTSTR text) {
  VariantInit(this);
  vt = VT_BSTR;
  bstrVal = bstrOf(text);
}

COleVariant::COleVariant(LPCTSTR text, VARTYPE type) : COleVariant(text) {
  ASSERT(type == VT_BSTR || type == VT_BSTRT);
}

COleVariant::COleVariant(short value, VARTYPE type) {
  VariantInit(this);
  // VT_BOOL stores VARIANT_TRUE (-1) for any nonzero value, so 5 becomes -1; every other type
  // gives VT_I2.
  if (type == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    vt = VT_I2;
    iVal = value;
  }
}

COleVariant::COleVariant(long value, VARTYPE type) {
  VariantInit(this);
  if (type == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (type == VT_ERROR) {
    vt = VT_ERROR;
    scode = static_cast<SCODE>(value);
  } else {
    vt = VT_I4;
    lVal = static_cast<LONG>(value);
  }
}

COleVariant& COleVariant::operator=(LPCTSTR text) {
  // Clearing first frees a previous BSTR, interface or array before the union is overwritten.
  VariantClear(this);
  vt = VT_BSTR;
  bstrVal = bstrOf(text);
  return *this;
}

COleVariant& COleVariant::operator=(long value) {
  VariantClear(this);
  vt = VT_I4;
  lVal = static_cast<LONG>(value);
  return *this;
}

COleVariant& COleVariant::operator=(double value) {
  VariantClear(this);
  vt = VT_R8;
  dblVal = value;
  return *this;
}

bool COleVariant::operator==(const VARIANT& other) const {
  if (vt != other.vt) return false;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
      return true;
    case VT_BSTR:
      // Compares the lengths first and then the characters; a null string is read as empty text
      // for the comparison.
      return SysStringLen(bstrVal) == SysStringLen(other.bstrVal) &&
             std::wmemcmp(bstrVal ? bstrVal : L"", other.bstrVal ? other.bstrVal : L"",
                          SysStringLen(bstrVal)) == 0;
    case VT_R8:
    case VT_DATE:
      return dblVal == other.dblVal;
    case VT_R4:
      return fltVal == other.fltVal;
    case VT_I2:
    case VT_BOOL:
      return iVal == other.iVal;
    // Any other type compares the 8-byte llVal view of the union.
    default:
      return llVal == other.llVal;
  }
}

void COleVariant::ChangeType(VARTYPE type, LPVARIANT src) {
  // A null src converts in place; VariantChangeType copies its source before it writes dest, so
  // passing this as both is allowed.
  HRESULT hr = VariantChangeType(this, src ? src : this, 0, type);
  if (FAILED(hr)) AfxThrowOleException(hr);
}

void COleVariant::Attach(VARIANT& src) {
  VariantClear(this);
  // The raw copy takes over src's resources; marking src VT_EMPTY stops it from releasing them as
  // well.
  std::memcpy(static_cast<VARIANT*>(this), &src, sizeof(VARIANT));
  src.vt = VT_EMPTY;
}

VARIANT COleVariant::Detach() {
  VARIANT v;
  std::memcpy(&v, static_cast<VARIANT*>(this), sizeof v);
  // Only the type is reset, so this object no longer owns the value, and the caller must clear the
  // returned copy.
  vt = VT_EMPTY;
  return v;
}

void COleVariant::Copy(const VARIANT& src) {
  // VariantCopy clears the old contents and makes a deep copy of strings, interfaces and arrays.
  HRESULT hr = VariantCopy(this, &src);
  if (FAILED(hr)) AfxThrowOleException(hr);
}

_bstr_t::_bstr_t(const wchar_t* s) : m_bstr(s ? SysAllocString(s) : nullptr) {}
_bstr_t::_bstr_t(const char* s) : m_bstr(s ? SysAllocString(standin::widen(s).c_str()) : nullptr) {}
_bstr_t::_bstr_t(const _bstr_t& other) : m_bstr(copyOf(other.m_bstr)) {}
// With copy false the object takes ownership of s and frees it in the destructor.
_bstr_t::_bstr_t(BSTR s, bool copy) : m_bstr(copy ? copyOf(s) : s) {}

_bstr_t::_bstr_t(const VARIANT& v) {
  if (v.vt == VT_BSTR) {
    m_bstr = copyOf(v.bstrVal);
    return;
  }
  VARIANT text;
  VariantInit(&text);
  // Other types are turned into text by the automation rules, so a VT_BOOL true becomes "True"; a
  // failure is raised through _com_issue_error.
  HRESULT hr = VariantChangeType(&text, &v, 0, VT_BSTR);
  if (FAILED(hr)) _com_issue_error(hr);
  // The converted BSTR is adopted as it is, which is why text is not cleared.
  m_bstr = text.bstrVal;
}

_bstr_t::~_bstr_t() {
  SysFreeString(m_bstr);
}

_bstr_t& _bstr_t::operator=(const _bstr_t& other) {
  // The self check stops a self-assignment from freeing the string it is about to copy.
  if (this != &other) {
    SysFreeString(m_bstr);
    m_bstr = copyOf(other.m_bstr);
    // Drops the cached narrow text, because it belongs to the old string.
    m_narrow.clear();
  }
  return *this;
}
_bstr_t& _bstr_t::operator=(const wchar_t* s) {
  return *this = _bstr_t(s);
}
_bstr_t& _bstr_t::operator=(const char* s) {
  return *this = _bstr_t(s);
}

_bstr_t::operator const char*() const {
  if (!m_bstr) return nullptr;
  // The narrow text is rebuilt on each call and kept in m_narrow, so the pointer stays valid only
  // until the next conversion or change.
  m_narrow = standin::narrow(std::wstring(m_bstr, SysStringLen(m_bstr)));
  return m_narrow.c_str();
}

BSTR _bstr_t::copy() const {
  return copyOf(m_bstr);
}

// Ownership passes to the caller, who must free the string; this object is left null.
BSTR _bstr_t::Detach() {
  BSTR s = m_bstr;
  m_bstr = nullptr;
  return s;
}

bool _bstr_t::operator==(const _bstr_t& other) const {
  UINT n = length();
  // When n is 0 no characters are compared, so null and empty strings are equal.
  return n == other.length() && (n == 0 || std::wmemcmp(m_bstr, other.m_bstr, n) == 0);
}

_bstr_t& _bstr_t::operator+=(const _bstr_t& other) {
  // A null side counts as empty; the joined text is reallocated as one BSTR of its full length.
  std::wstring joined = (m_bstr ? std::wstring(m_bstr, length()) : std::wstring()) +
                        (other.m_bstr ? std::wstring(other.m_bstr, other.length()) : std::wstring());
  SysFreeString(m_bstr);
  m_bstr = SysAllocStringLen(joined.c_str(), static_cast<UINT>(joined.size()));
  m_narrow.clear();
  return *this;
}

_variant_t::_variant_t(const VARIANT& v) {
  VariantInit(this);
  HRESULT hr = VariantCopy(this, &v);
  if (FAILED(hr)) _com_issue_error(hr);
}

_variant_t::_variant_t(VARIANT& v, bool copy) {
  VariantInit(this);
  if (copy) {
    HRESULT hr = VariantCopy(this, &v);
    if (FAILED(hr)) _com_issue_error(hr);
  } else {
    // Takes over v's value without copying it; v is marked VT_EMPTY so that it releases nothing.
    std::memcpy(static_cast<VARIANT*>(this), &v, sizeof(VARIANT));
    v.vt = VT_EMPTY;
  }
}

_variant_t::_variant_t(long value, VARTYPE type) {
  VariantInit(this);
  if (type == VT_ERROR) {
    vt = VT_ERROR;
    scode = static_cast<SCODE>(value);
  } else if (type == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    vt = VT_I4;
    lVal = static_cast<LONG>(value);
  }
}

_variant_t::_variant_t(double value, VARTYPE type) {
  VariantInit(this);
  // Only VT_DATE is honoured; every other type gives VT_R8.
  vt = type == VT_DATE ? VT_DATE : VT_R8;
  dblVal = value;
}

_variant_t::_variant_t(bool value) {
  VariantInit(this);
  vt = VT_BOOL;
  boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

_variant_t::_variant_t(const wchar_t* s) {
  VariantInit(this);
  vt = VT_BSTR;
  bstrVal = SysAllocString(s ? s : L"");
}

_variant_t::_variant_t(const char* s) {
  VariantInit(this);
  vt = VT_BSTR;
  bstrVal = SysAllocString(standin::widen(s ? s : "").c_str());
}

_variant_t::_variant_t(const _bstr_t& s) {
  VariantInit(this);
  vt = VT_BSTR;
  bstrVal = s.copy();
}

_variant_t::_variant_t(IDispatch* d, bool addRef) {
  VariantInit(this);
  vt = VT_DISPATCH;
  pdispVal = d;
  // With addRef false, the variant adopts a reference the caller already holds and releases it
  // when cleared.
  if (d && addRef) d->AddRef();
}

_variant_t& _variant_t::operator=(const _variant_t& v) {
  return *this = static_cast<const VARIANT&>(v);
}

_variant_t& _variant_t::operator=(const VARIANT& v) {
  // VariantCopy clears this first and then deep-copies v; copying a variant onto itself does
  // nothing there.
  HRESULT hr = VariantCopy(this, &v);
  if (FAILED(hr)) _com_issue_error(hr);
  return *this;
}

void _variant_t::ChangeType(VARTYPE type, const _variant_t* src) {
  HRESULT hr = VariantChangeType(this, src ? src : this, 0, type);
  if (FAILED(hr)) _com_issue_error(hr);
}

VARIANT _variant_t::Detach() {
  VARIANT v;
  std::memcpy(&v, static_cast<VARIANT*>(this), sizeof v);
  vt = VT_EMPTY;
  return v;
}

_variant_t::operator long() const {
  // Other types go through VariantChangeType into a temporary, so a VT_R8 of 2.5 gives 2 by
  // banker's rounding; a failed conversion raises through _com_issue_error.
  if (vt == VT_I4) return lVal;
  _variant_t v;
  v.ChangeType(VT_I4, this);
  return v.lVal;
}

_variant_t::operator double() const {
  if (vt == VT_R8) return dblVal;
  _variant_t v;
  v.ChangeType(VT_R8, this);
  return v.dblVal;
}

_variant_t::operator bool() const {
  // Text "True" or "#true#" in any case converts to true, and a number is true when it is nonzero.
  if (vt == VT_BOOL) return boolVal != 0;
  _variant_t v;
  v.ChangeType(VT_BOOL, this);
  return v.boolVal != 0;
}
