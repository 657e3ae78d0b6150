// MFC automation: OLE exceptions, the dispatch driver that calls automation members by id
// with VTS_ parameter lists, and COleVariant.
#pragma once
#include "afx.h"
#include "ole2.h"
#include <cstdarg>

HOST_API_BEGIN

// Parameter types of InvokeHelper, one byte per argument; 0x40 marks a pointer (by reference).
#define VTS_I2 "\x02"        // short
#define VTS_I4 "\x03"        // long (32 bits)
#define VTS_R4 "\x04"        // float
#define VTS_R8 "\x05"        // double
#define VTS_DATE "\x07"      // DATE
#define VTS_WBSTR "\x08"     // LPCOLESTR
#define VTS_DISPATCH "\x09"  // LPDISPATCH
#define VTS_SCODE "\x0A"     // SCODE
#define VTS_BOOL "\x0B"      // BOOL
#define VTS_VARIANT "\x0C"   // const VARIANT* or COleVariant*
#define VTS_UNKNOWN "\x0D"   // LPUNKNOWN
#define VTS_BSTRA "\x0E"     // LPCSTR
#define VTS_I1 "\x10"
#define VTS_UI1 "\x11"
#define VTS_UI2 "\x12"
#define VTS_UI4 "\x13"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR8 "\x45"
#define VTS_PBSTR "\x48"
#define VTS_PDISPATCH "\x49"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_NONE nullptr
#define VT_BSTRA 14  // an MFC-only tag: a narrow string argument
#ifdef _UNICODE
#define VTS_BSTR VTS_WBSTR  // LPCTSTR of the build's width
#define VT_BSTRT VT_BSTR
#else
#define VTS_BSTR VTS_BSTRA
#define VT_BSTRT VT_BSTRA
#endif

class COleException : public CException {
 public:
  COleException() = default;
  explicit COleException(SCODE sc) : m_sc(sc) {}
  BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
  // The status an exception stands for: its own for an OLE exception, E_UNEXPECTED otherwise.
  static SCODE Process(const CException* exception);

  SCODE m_sc = S_OK;
};

class COleDispatchException : public CException {
 public:
  COleDispatchException(LPCTSTR description, UINT helpId, WORD wCode);
  BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) const override;

  WORD m_wCode = 0;
  SCODE m_scError = S_OK;
  DWORD m_dwHelpContext = 0;
  CString m_strHelpFile;
  CString m_strDescription;
  CString m_strSource;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
[[noreturn]] void AfxThrowOleDispatchException(WORD wCode, LPCTSTR description, UINT helpId = 0);

class COleDispatchDriver {
 public:
  COleDispatchDriver() = default;
  explicit COleDispatchDriver(LPDISPATCH dispatch, BOOL autoRelease = TRUE)
      : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease) {}
  COleDispatchDriver(const COleDispatchDriver& other);
  COleDispatchDriver& operator=(const COleDispatchDriver& other);
  virtual ~COleDispatchDriver() { ReleaseDispatch(); }

  BOOL CreateDispatch(REFCLSID clsid, COleException* error = nullptr);
  BOOL CreateDispatch(LPCTSTR progId, COleException* error = nullptr);
  void AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease = TRUE);
  LPDISPATCH DetachDispatch();
  void ReleaseDispatch();
  operator LPDISPATCH() { return m_lpDispatch; }

  // Calls member dispId; raises COleDispatchException when the object reports an error
  // (DISP_E_EXCEPTION) and COleException for any other failure. The result is written to
  // *result as vtRet says: VT_I2 short, VT_I4 LONG, VT_R8 double, VT_BOOL BOOL, VT_BSTR CString,
  // VT_DISPATCH LPDISPATCH (owned), VT_VARIANT VARIANT (owned), VT_DATE DATE, VT_ERROR SCODE.
  void InvokeHelper(DISPID dispId, WORD flags, VARTYPE vtRet, void* result, const BYTE* paramInfo, ...);
  void InvokeHelperV(DISPID dispId, WORD flags, VARTYPE vtRet, void* result, const BYTE* paramInfo,
                     va_list args);
  void GetProperty(DISPID dispId, VARTYPE vtProp, void* value) const;
  void SetProperty(DISPID dispId, VARTYPE vtProp, ...);

  LPDISPATCH m_lpDispatch = nullptr;
  BOOL m_bAutoRelease = TRUE;
};

class COleVariant : public tagVARIANT {
 public:
  COleVariant() { VariantInit(this); }
  COleVariant(const VARIANT& src) {
    VariantInit(this);
    Copy(src);
  }
  COleVariant(const COleVariant& src) {
    VariantInit(this);
    Copy(src);
  }
  COleVariant(LPCTSTR text);
  COleVariant(LPCTSTR text, VARTYPE vt);  // VT_BSTR or VT_BSTRT
  COleVariant(const CString& text) : COleVariant(static_cast<LPCTSTR>(text)) {}
  COleVariant(BYTE value) {
    VariantInit(this);
    vt = VT_UI1;
    bVal = value;
  }
  COleVariant(short value, VARTYPE type = VT_I2);  // VT_I2 or VT_BOOL
  COleVariant(long value, VARTYPE type = VT_I4);   // VT_I4, VT_ERROR or VT_BOOL
  COleVariant(int value, VARTYPE type = VT_I4) : COleVariant(static_cast<long>(value), type) {}
  COleVariant(double value) {
    VariantInit(this);
    vt = VT_R8;
    dblVal = value;
  }
  COleVariant(float value) {
    VariantInit(this);
    vt = VT_R4;
    fltVal = value;
  }
  ~COleVariant() { VariantClear(this); }

  COleVariant& operator=(const COleVariant& src) {
    Copy(src);
    return *this;
  }
  COleVariant& operator=(const VARIANT& src) {
    Copy(src);
    return *this;
  }
  COleVariant& operator=(LPCTSTR text);
  COleVariant& operator=(long value);
  COleVariant& operator=(double value);
  bool operator==(const VARIANT& other) const;

  void Clear() { VariantClear(this); }
  // Changes the type in place (or from src); raises COleException when it cannot.
  void ChangeType(VARTYPE type, LPVARIANT src = nullptr);
  void Attach(VARIANT& src);
  VARIANT Detach();
  operator LPVARIANT() { return this; }
  operator const VARIANT*() const { return this; }

 private:
  void Copy(const VARIANT& src);
};

// A VARIANT that holds a safe array. Failures of the array calls raise COleException.
class COleSafeArray : public tagVARIANT {
 public:
  COleSafeArray() { VariantInit(this); }
  COleSafeArray(const COleSafeArray&) = delete;
  COleSafeArray& operator=(const COleSafeArray&) = delete;
  ~COleSafeArray() { VariantClear(this); }

  // Drops the array held before, then holds a new one of the element type and bounds.
  void Create(VARTYPE vtSrc, DWORD dims, DWORD* elements);
  void Create(VARTYPE vtSrc, DWORD dims, SAFEARRAYBOUND* bounds);
  void CreateOneDim(VARTYPE vtSrc, DWORD elements, const void* srcData = nullptr, long lowerBound = 0);
  void Clear();
  void Destroy();
  void Attach(VARIANT& src);
  VARIANT Detach();
  DWORD GetDim();
  DWORD GetElemSize();  // 0 without an array
  void GetLBound(DWORD dim, long* bound);
  void GetUBound(DWORD dim, long* bound);
  void GetElement(long* indices, void* data);
  void PutElement(long* indices, void* data);
  operator LPVARIANT() { return this; }
  operator const VARIANT*() const { return this; }
};

HOST_API_END
