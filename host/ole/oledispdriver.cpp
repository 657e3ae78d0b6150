// COleDispatchDriver: late-bound calls by member id, arguments described by a VTS_ list,
// results converted to the requested type, failures raised as MFC's OLE exceptions.
#include "afxdisp.h"
#include "standin_win.h"
#include <algorithm>
#include <vector>

namespace {

// A tag with this bit set stands for a pointer argument whose low bits give the pointed-to type,
// so 0x40 | VT_I4 reads one void* and yields VT_BYREF | VT_I4.
const BYTE kByRefTag = 0x40;  // the VTS_ marker of a pointer argument

// Takes one argument from the list into v, as MFC reads each VTS_ type.
void readArgument(BYTE tag, va_list& args, VARIANT& v, std::vector<BSTR>& owned) {
  // Every slot starts empty, so a slot left behind by the throwing default case holds nothing that
  // needs freeing.
  VariantInit(&v);
  if (tag & kByRefTag) {
    v.vt = static_cast<VARTYPE>((tag & ~kByRefTag) | VT_BYREF);
    v.byref = va_arg(args, void*);
    if ((tag & ~kByRefTag) == VT_VARIANT) v.vt = VT_BYREF | VT_VARIANT;
    return;
  }
  // Each tag reads one argument in its promoted varargs type, so narrower integers arrive as int
  // and float as double, and are then narrowed into the field; VT_I2 given 70000 keeps the low 16
  // bits, 4464.
  switch (tag) {
    case VT_I2:
      v.vt = VT_I2;
      v.iVal = static_cast<SHORT>(va_arg(args, int));
      break;
    case VT_I4:
      v.vt = VT_I4;
      v.lVal = static_cast<LONG>(va_arg(args, int));
      break;
    case VT_R4:
      v.vt = VT_R4;
      v.fltVal = static_cast<float>(va_arg(args, double));
      break;
    case VT_R8:
      v.vt = VT_R8;
      v.dblVal = va_arg(args, double);
      break;
    case VT_DATE:
      v.vt = VT_DATE;
      v.date = va_arg(args, double);
      break;
    case VT_BSTR: {
      const wchar_t* s = va_arg(args, const wchar_t*);
      v.vt = VT_BSTR;
      // A null string is sent as an empty BSTR. Every BSTR made here is recorded in owned, so
      // InvokeHelperV can free it after the call or on a throw.
      v.bstrVal = SysAllocString(s ? s : L"");
      owned.push_back(v.bstrVal);
      break;
    }
    case VT_BSTRA: {
      const char* s = va_arg(args, const char*);
      v.vt = VT_BSTR;
      // Narrow text is widened and sent as an ordinary VT_BSTR.
      v.bstrVal = SysAllocString(standin::widen(s ? s : "").c_str());
      owned.push_back(v.bstrVal);
      break;
    }
    // Interface pointers are placed in the variant without AddRef, so the caller's reference must
    // last for the call.
    case VT_DISPATCH:
      v.vt = VT_DISPATCH;
      v.pdispVal = va_arg(args, IDispatch*);
      break;
    case VT_UNKNOWN:
      v.vt = VT_UNKNOWN;
      v.punkVal = va_arg(args, IUnknown*);
      break;
    case VT_ERROR:
      v.vt = VT_ERROR;
      v.scode = va_arg(args, int);
      break;
    case VT_BOOL:
      v.vt = VT_BOOL;
      // Any nonzero int becomes VARIANT_TRUE.
      v.boolVal = va_arg(args, int) ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_VARIANT: {
      // Passed as it is (a shallow copy): the caller keeps ownership.
      const VARIANT* p = va_arg(args, const VARIANT*);
      if (p)
        v = *p;
      else {
        // A null VARIANT pointer is sent as an omitted optional argument.
        v.vt = VT_ERROR;
        v.scode = DISP_E_PARAMNOTFOUND;
      }
      break;
    }
    case VT_I1:
      v.vt = VT_I1;
      v.cVal = static_cast<CHAR>(va_arg(args, int));
      break;
    case VT_UI1:
      v.vt = VT_UI1;
      v.bVal = static_cast<BYTE>(va_arg(args, int));
      break;
    case VT_UI2:
      v.vt = VT_UI2;
      v.uiVal = static_cast<USHORT>(va_arg(args, int));
      break;
    case VT_UI4:
      v.vt = VT_UI4;
      v.ulVal = va_arg(args, unsigned int);
      break;
    default:
      AfxThrowOleException(DISP_E_BADVARTYPE);
  }
}

// Writes r, already converted to vtRet, into out, whose pointee type must match vtRet. The BSTR
// case copies the text and clears r; the interface and VARIANT cases hand r's contents to out
// without clearing, so out takes ownership of them.
void storeResult(VARTYPE vtRet, VARIANT& r, void* out) {
  switch (vtRet) {
    case VT_I2:
      *static_cast<short*>(out) = r.iVal;
      break;
    case VT_I4:
      *static_cast<LONG*>(out) = r.lVal;
      break;
    case VT_R4:
      *static_cast<float*>(out) = r.fltVal;
      break;
    case VT_R8:
      *static_cast<double*>(out) = r.dblVal;
      break;
    case VT_DATE:
      *static_cast<DATE*>(out) = r.date;
      break;
    case VT_ERROR:
      *static_cast<SCODE*>(out) = r.scode;
      break;
    case VT_BOOL:
      *static_cast<BOOL*>(out) = r.boolVal != 0;
      break;
    case VT_UI1:
      *static_cast<BYTE*>(out) = r.bVal;
      break;
    case VT_BSTR: {
      // The length comes from SysStringLen, so embedded nulls are kept; a null BSTR gives an empty
      // string.
      CStringW text = r.bstrVal ? CStringW(r.bstrVal, static_cast<int>(SysStringLen(r.bstrVal))) : CStringW();
      *static_cast<CString*>(out) = CString(text);
      VariantClear(&r);
      return;
    }
    case VT_DISPATCH:
      *static_cast<LPDISPATCH*>(out) = r.pdispVal;
      break;  // ownership moves
    case VT_UNKNOWN:
      *static_cast<LPUNKNOWN*>(out) = r.punkVal;
      break;
    case VT_VARIANT:
      *static_cast<VARIANT*>(out) = r;
      // Any BSTR or interface inside r now belongs to the caller, who must clear it.
      break;
    default:
      VariantClear(&r);
      // r is cleared before the throw, so an unsupported type leaks nothing.
      AfxThrowOleException(DISP_E_BADVARTYPE);
  }
}

CString fromBstr(BSTR s) {
  return s ? CString(CStringW(s, static_cast<int>(SysStringLen(s)))) : CString();
}
}  // namespace

// The copy takes its own reference and always auto-releases it, even if the source does not.
COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& other)
    : m_lpDispatch(other.m_lpDispatch), m_bAutoRelease(TRUE) {
  if (m_lpDispatch) m_lpDispatch->AddRef();
}

COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& other) {
  // AddRef comes before ReleaseDispatch, and a shared pointer is skipped, so the object cannot
  // reach zero references in between.
  if (this != &other && m_lpDispatch != other.m_lpDispatch) {
    if (other.m_lpDispatch) other.m_lpDispatch->AddRef();
    ReleaseDispatch();
    m_lpDispatch = other.m_lpDispatch;
    m_bAutoRelease = TRUE;
  }
  return *this;
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* error) {
  // The old interface goes first, so on any failure the driver is left empty.
  ReleaseDispatch();
  IUnknown* unknown = nullptr;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&unknown));
  // Each step runs only if the previous ones succeeded, so hr carries the first failure.
  if (SUCCEEDED(hr)) hr = OleRun(unknown);
  void* dispatch = nullptr;
  if (SUCCEEDED(hr)) hr = unknown->QueryInterface(IID_IDispatch, &dispatch);
  // The IUnknown reference is dropped in every case; on success the reference from QueryInterface
  // keeps the object alive.
  if (unknown) unknown->Release();
  if (FAILED(hr)) {
    if (error) error->m_sc = hr;
    return FALSE;
  }
  m_lpDispatch = static_cast<LPDISPATCH>(dispatch);
  m_bAutoRelease = TRUE;
  return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCTSTR progId, COleException* error) {
  CLSID clsid;
  CStringW wide(CString(progId ? progId : _T("")));
  HRESULT hr = CLSIDFromProgID(wide.GetString(), &clsid);
  if (FAILED(hr)) {
    if (error) error->m_sc = hr;
    return FALSE;
  }
  return CreateDispatch(clsid, error);
}

// The new pointer is taken without AddRef; with autoRelease FALSE the driver never releases it.
void COleDispatchDriver::AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease) {
  ReleaseDispatch();
  m_lpDispatch = dispatch;
  m_bAutoRelease = autoRelease;
}

// The reference passes to the caller without Release.
LPDISPATCH COleDispatchDriver::DetachDispatch() {
  LPDISPATCH d = m_lpDispatch;
  m_lpDispatch = nullptr;
  return d;
}

void COleDispatchDriver::ReleaseDispatch() {
  if (m_lpDispatch && m_bAutoRelease) m_lpDispatch->Release();
  m_lpDispatch = nullptr;
}

// MFC exceptions are thrown as pointers, which catch (...) also catches, so va_end runs on every
// path.
void COleDispatchDriver::InvokeHelper(DISPID dispId, WORD flags, VARTYPE vtRet, void* result,
                                      const BYTE* paramInfo, ...) {
  va_list args;
  va_start(args, paramInfo);
  try {
    InvokeHelperV(dispId, flags, vtRet, result, paramInfo, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

void COleDispatchDriver::InvokeHelperV(DISPID dispId, WORD flags, VARTYPE vtRet, void* result,
                                       const BYTE* paramInfo, va_list argList) {
  // Calling through an empty driver is a caller's fault; it is reported, not followed.
  if (!m_lpDispatch) AfxThrowOleException(E_POINTER);
  va_list args;
  // A copy is read, so argList is left as it was for the caller's own va_end.
  va_copy(args, argList);
  std::vector<VARIANT> params;
  std::vector<BSTR> owned;
  try {
    // paramInfo is a zero-terminated list of tags, one per argument; null or empty means no
    // arguments.
    for (const BYTE* p = paramInfo; p && *p; ++p) {
      params.emplace_back();
      readArgument(*p, args, params.back(), owned);
    }
  } catch (...) {
    va_end(args);
    for (BSTR s : owned) SysFreeString(s);
    throw;
  }
  va_end(args);
  // Invoke takes arguments last first: for tags I4 then BSTR, rgvarg[0] is the BSTR.
  std::reverse(params.begin(), params.end());  // the last argument goes first
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS dp{params.empty() ? nullptr : params.data(), nullptr, static_cast<UINT>(params.size()), 0};
  // A property put must name its value DISPID_PROPERTYPUT; the value is the last argument read,
  // which the reversal moved to index 0, the slot the single named id describes.
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    dp.rgdispidNamedArgs = &putId;
    dp.cNamedArgs = 1;
  }
  VARIANT r;
  VariantInit(&r);
  EXCEPINFO info{};
  UINT argErr = 0;
  HRESULT hr =
      m_lpDispatch->Invoke(dispId, IID_NULL, 0, flags, &dp, vtRet == VT_EMPTY ? nullptr : &r, &info, &argErr);
  for (BSTR s : owned) SysFreeString(s);
  if (FAILED(hr)) {
    VariantClear(&r);
    if (hr != DISP_E_EXCEPTION) AfxThrowOleException(hr);
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    // Deferred details are filled in first, then copied into a heap exception thrown as a pointer
    // in MFC's manner; the EXCEPINFO strings are freed after copying.
    auto* e = new COleDispatchException(nullptr, 0, info.wCode);
    e->m_strSource = fromBstr(info.bstrSource);
    e->m_strDescription = fromBstr(info.bstrDescription);
    e->m_strHelpFile = fromBstr(info.bstrHelpFile);
    e->m_dwHelpContext = info.dwHelpContext;
    e->m_scError = info.scode;
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    throw e;
  }
  if (vtRet == VT_EMPTY) return;
  if (vtRet != VT_VARIANT) {
    // The result is converted in place, so a VT_I4 of 5 asked for as VT_R8 becomes 5.0; VT_BSTRA
    // is converted as VT_BSTR.
    VARTYPE want = vtRet == VT_BSTRA ? static_cast<VARTYPE>(VT_BSTR) : vtRet;
    HRESULT cr = VariantChangeType(&r, &r, 0, want);
    if (FAILED(cr)) {
      VariantClear(&r);
      AfxThrowOleException(cr);
    }
    vtRet = want;
  }
  // Without a result pointer the value is discarded, though a failed conversion has already
  // thrown.
  if (!result) {
    VariantClear(&r);
    return;
  }
  storeResult(vtRet, r, result);
}

void COleDispatchDriver::GetProperty(DISPID dispId, VARTYPE vtProp, void* value) const {
  // Invoke is not const, hence the cast; a null paramInfo sends no arguments.
  const_cast<COleDispatchDriver*>(this)->InvokeHelper(dispId, DISPATCH_PROPERTYGET, vtProp, value, nullptr);
}

void COleDispatchDriver::SetProperty(DISPID dispId, VARTYPE vtProp, ...) {
#ifndef _UNICODE
  if (vtProp == VT_BSTR) vtProp = VT_BSTRA;  // a text of the build's own width
#endif
  // A by-reference type is rewritten into the tag form, so VT_BYREF | VT_I4 becomes 0x43.
  BYTE params[2] = {static_cast<BYTE>(vtProp & VT_BYREF ? ((vtProp & ~VT_BYREF) | kByRefTag) : vtProp), 0};
  // An interface value is assigned by reference; every other type by value.
  WORD flags = vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
  va_list args;
  va_start(args, vtProp);
  try {
    InvokeHelperV(dispId, flags, VT_EMPTY, nullptr, params, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}
