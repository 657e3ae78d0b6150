// VariantChangeType: conversions between the automation types, with the overflow, rounding
// and text rules of OLE automation (banker's rounding, True/False, default members).
#include "oleauto.h"
#include "standin_win.h"
#include <cmath>
#include <cwctype>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// VT_EMPTY and VT_BOOL count as numbers here, so an empty variant converts to 0 or to empty text,
// and a boolean converts to -1 or 0.
bool isNumeric(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BOOL:
    case VT_EMPTY:
      return true;
    default:
      return false;
  }
}

// Every numeric type is widened to double, with VT_BOOL true giving -1; types not listed give 0.
double numericValue(const VARIANT& v) {
  switch (v.vt) {
    case VT_I1:
      return v.cVal;
    case VT_UI1:
      return v.bVal;
    case VT_I2:
      return v.iVal;
    case VT_UI2:
      return v.uiVal;
    case VT_I4:
    case VT_INT:
      return v.lVal;
    case VT_UI4:
    case VT_UINT:
      return v.ulVal;
    case VT_I8:
      return static_cast<double>(v.llVal);
    case VT_UI8:
      return static_cast<double>(v.ullVal);
    case VT_R4:
      return v.fltVal;
    case VT_R8:
      return v.dblVal;
    case VT_DATE:
      return v.date;
    case VT_BOOL:
      return v.boolVal ? -1 : 0;
    default:
      return 0;
  }
}

// Banker's rounding, then a range check.
HRESULT toInteger(double d, double lo, double hi, LONGLONG* out) {
  // NaN has no integer value, so it is reported as overflow.
  if (std::isnan(d)) return DISP_E_OVERFLOW;
  double r = std::nearbyint(d);  // the default rounding mode rounds half to even
  // 2.5 rounds to 2 and 3.5 to 4; for VT_UI1, 255.5 rounds to 256 and fails the range check.
  if (r < lo || r > hi) return DISP_E_OVERFLOW;
  *out = static_cast<LONGLONG>(r);
  return S_OK;
}

std::wstring integerText(LONGLONG v) {
  return std::to_wstring(v);
}

// Empty gives "" and booleans give "True" or "False"; dates and doubles go through vardate.cpp,
// and floats use seven significant digits, so 0.1f prints "0.1".
HRESULT numberToText(const VARIANT& v, BSTR* out) {
  switch (v.vt) {
    case VT_EMPTY:
      *out = SysAllocString(L"");
      return S_OK;
    case VT_BOOL:
      *out = SysAllocString(v.boolVal ? L"True" : L"False");
      return S_OK;
    case VT_DATE:
      return VarBstrFromDate(v.date, 0, 0, out);
    case VT_R8:
      return VarBstrFromR8(v.dblVal, 0, 0, out);
    case VT_R4: {
      char buf[48];
      std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v.fltVal));
      *out = SysAllocString(standin::widen(buf).c_str());
      return S_OK;
    }
    // Unsigned 64-bit values are printed directly rather than through the double path below.
    case VT_UI8:
      *out = SysAllocString(std::to_wstring(v.ullVal).c_str());
      return S_OK;
    default:
      *out = SysAllocString(integerText(static_cast<LONGLONG>(numericValue(v))).c_str());
      return S_OK;
  }
}

HRESULT textToNumber(BSTR s, VARTYPE target, double* out) {
  std::wstring text = s ? std::wstring(s, SysStringLen(s)) : std::wstring();
  // For VT_BOOL the words true, false, #true# and #false# are accepted in any case; other text
  // falls through to number parsing, so "1" becomes 1 and then VARIANT_TRUE.
  if (target == VT_BOOL) {
    std::wstring t = text;
    for (auto& c : t) c = static_cast<wchar_t>(std::towlower(c));
    if (t == L"true" || t == L"#true#") {
      *out = -1;
      return S_OK;
    }
    if (t == L"false" || t == L"#false#") {
      *out = 0;
      return S_OK;
    }
  }
  // For VT_DATE, date text is tried first; if that fails, the text is read as a plain day count
  // such as "45000".
  if (target == VT_DATE) {
    HRESULT hr = VarDateFromStr(text.c_str(), 0, 0, out);
    if (SUCCEEDED(hr)) return hr;
  }
  return VarR8FromStr(text.c_str(), 0, 0, out);
}

// Each integer target rounds and range-checks through toInteger; the member is written even on
// failure, but r->vt is set only on success.
HRESULT fromNumber(double d, VARTYPE vt, VARIANT* r) {
  LONGLONG i = 0;
  HRESULT hr = S_OK;
  switch (vt) {
    case VT_I1:
      hr = toInteger(d, -128, 127, &i);
      r->cVal = static_cast<CHAR>(i);
      break;
    case VT_UI1:
      hr = toInteger(d, 0, 255, &i);
      r->bVal = static_cast<BYTE>(i);
      break;
    case VT_I2:
      hr = toInteger(d, -32768, 32767, &i);
      r->iVal = static_cast<SHORT>(i);
      break;
    case VT_UI2:
      hr = toInteger(d, 0, 65535, &i);
      r->uiVal = static_cast<USHORT>(i);
      break;
    case VT_I4:
    case VT_INT:
      hr = toInteger(d, -2147483648.0, 2147483647.0, &i);
      r->lVal = static_cast<LONG>(i);
      break;
    case VT_UI4:
    case VT_UINT:
      hr = toInteger(d, 0, 4294967295.0, &i);
      r->ulVal = static_cast<ULONG>(i);
      break;
    case VT_I8:
      hr = toInteger(d, -9.2233720368547758e18, 9.2233720368547748e18, &i);
      r->llVal = i;
      break;
    case VT_UI8:
      hr = toInteger(d, 0, 1.8446744073709550e19, &i);
      r->ullVal = static_cast<ULONGLONG>(i);
      break;
    case VT_R4:
      if (std::fabs(d) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
      r->fltVal = static_cast<float>(d);
      break;
    case VT_R8:
      r->dblVal = d;
      break;
    case VT_DATE:
      // Outside this range a value is refused as a date.
      if (d < -657434.0 || d >= 2958466.0) return DISP_E_OVERFLOW;
      r->date = d;
      break;
    case VT_BOOL:
      // Any nonzero value is true, so 0.1 becomes VARIANT_TRUE.
      r->boolVal = d != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    default:
      return DISP_E_TYPEMISMATCH;
  }
  if (FAILED(hr)) return hr;
  r->vt = vt;
  return S_OK;
}

// Reads an object's default member (its value) into out.
HRESULT defaultValue(IDispatch* d, VARIANT* out) {
  // Invokes DISPID_VALUE as a property get with no arguments; any failure becomes a type mismatch,
  // and the exception strings are freed because nothing reads them.
  if (!d) return DISP_E_TYPEMISMATCH;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXCEPINFO info{};
  HRESULT hr = d->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, out, &info, nullptr);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

HRESULT convert(VARIANT* r, const VARIANT& src, USHORT flags, VARTYPE vt) {
  // The same type is a plain deep copy, and this is also how BSTR to BSTR is handled.
  if (src.vt == vt) return VariantCopy(r, &src);
  if ((src.vt & VT_ARRAY) || (vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
  if (vt == VT_EMPTY) {
    r->vt = VT_EMPTY;
    return S_OK;
  }
  // An object converts through its default value, only one level deep, because a default value
  // that is itself an object is refused; VARIANT_NOVALUEPROP turns this path off.
  if (src.vt == VT_DISPATCH && vt != VT_UNKNOWN) {
    if (flags & VARIANT_NOVALUEPROP) return DISP_E_TYPEMISMATCH;
    VARIANT value;
    VariantInit(&value);
    HRESULT hr = defaultValue(src.pdispVal, &value);
    if (SUCCEEDED(hr)) hr = value.vt == VT_DISPATCH ? DISP_E_TYPEMISMATCH : convert(r, value, flags, vt);
    VariantClear(&value);
    return hr;
  }
  // Interface targets need an interface source and a QueryInterface that succeeds; the result
  // keeps the reference that QueryInterface returns.
  if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
    if ((src.vt != VT_DISPATCH && src.vt != VT_UNKNOWN) || !src.punkVal) return DISP_E_TYPEMISMATCH;
    void* p = nullptr;
    HRESULT hr = src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &p);
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    r->vt = vt;
    r->punkVal = static_cast<IUnknown*>(p);
    return S_OK;
  }
  if (src.vt == VT_NULL || src.vt == VT_ERROR || vt == VT_NULL || vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
  // Text is made only from numeric types, and VT_EMPTY gives an empty string.
  if (vt == VT_BSTR) {
    if (!isNumeric(src.vt)) return DISP_E_TYPEMISMATCH;
    r->vt = VT_BSTR;
    return numberToText(src, &r->bstrVal);
  }
  double d = 0;
  if (src.vt == VT_BSTR) {
    HRESULT hr = textToNumber(src.bstrVal, vt, &d);
    if (FAILED(hr)) return hr;
  } else if (isNumeric(src.vt)) {
    d = numericValue(src);
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  // Every number target goes through a double; VT_BSTR "1,234.5" to VT_I4 reads 1234.5 and rounds
  // it to 1234.
  return fromNumber(d, vt, r);
}
}  // namespace

HRESULT VariantChangeTypeEx(VARIANTARG* dest, const VARIANTARG* src, LCID, USHORT flags, VARTYPE vt) {
  // dest and src may be the same variant, because the source is first copied into value with
  // VT_BYREF resolved.
  if (!dest || !src) return E_INVALIDARG;
  VARIANT value;
  VariantInit(&value);
  HRESULT hr = VariantCopyInd(&value, src);
  if (FAILED(hr)) return hr;
  VARIANT result;
  VariantInit(&result);
  // The result is built separately and dest is cleared only on success, so a failed conversion
  // leaves dest unchanged.
  hr = convert(&result, value, flags, vt);
  VariantClear(&value);
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  VariantClear(dest);
  *dest = result;
  return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt) {
  // The conversions do not use the locale.
  return VariantChangeTypeEx(dest, src, LOCALE_USER_DEFAULT, flags, vt);
}
