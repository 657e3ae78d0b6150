// Calls on the stand-in Excel through automation, as a client would make them.
#pragma once
#include "tchar_test.h"
#include "afxdisp.h"
#include "standin_excel.h"
#include <string>

namespace exceltest {

// An optional automation argument is omitted by passing a VT_ERROR variant that holds
// DISP_E_PARAMNOTFOUND.
const COleVariant kMissing(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR);

// Reads a property that returns an interface. The caller owns the returned reference, usually by
// handing it to a COleDispatchDriver. A failed call arrives as one of the MFC exceptions that
// errorOf catches.
inline LPDISPATCH object(COleDispatchDriver& d, DISPID id) {
  LPDISPATCH r = nullptr;
  d.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &r, VTS_NONE);
  return r;
}

inline std::string text(COleDispatchDriver& d, DISPID id) {
  CString r;
  d.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BSTR, &r, VTS_NONE);
  return U(r);
}

inline LONG number(COleDispatchDriver& d, DISPID id) {
  LONG r = 0;
  d.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_I4, &r, VTS_NONE);
  return r;
}

// Reads the collection's item at the given index. The tests pass 1 for the first sheet and 2 for
// the second.
inline LPDISPATCH item(COleDispatchDriver& d, LONG index) {
  static BYTE params[] = VTS_I4;
  LPDISPATCH r = nullptr;
  d.InvokeHelper(0xAA, DISPATCH_PROPERTYGET, VT_DISPATCH, &r, params, index);
  return r;
}

// Asks the sheet for the range named by one reference text, with the second corner omitted. Cell
// addresses, defined names and sheet-qualified references all go through this same call.
inline LPDISPATCH range(COleDispatchDriver& sheet, const char* reference) {
  static BYTE params[] = VTS_VARIANT VTS_VARIANT;
  COleVariant cell(T(reference));
  LPDISPATCH r = nullptr;
  sheet.InvokeHelper(0xC5, DISPATCH_PROPERTYGET, VT_DISPATCH, &r, params, static_cast<const VARIANT*>(&cell),
                     static_cast<const VARIANT*>(&kMissing));
  return r;
}

// Range.Text of a reference; "<null>" when the range shows different texts.
inline std::string shown(COleDispatchDriver& sheet, const char* reference) {
  COleDispatchDriver r(range(sheet, reference));
  VARIANT v;
  VariantInit(&v);
  r.InvokeHelper(0x8A, DISPATCH_PROPERTYGET, VT_VARIANT, &v, VTS_NONE);
  // The BSTR is narrowed with its length taken from SysStringLen, so embedded NULs survive.
  std::string out =
      v.vt == VT_NULL ? "<null>" : cstr::narrow(std::wstring(v.bstrVal, SysStringLen(v.bstrVal)));
  VariantClear(&v);
  return out;
}

// Range.ColumnWidth of a reference, in characters; -1 when its columns differ (Null).
inline double columnWidth(COleDispatchDriver& sheet, const char* reference) {
  COleDispatchDriver r(range(sheet, reference));
  COleVariant v;
  r.InvokeHelper(0xF2, DISPATCH_PROPERTYGET, VT_VARIANT, &v, VTS_NONE);
  // COleVariant clears itself on destruction, so no VariantClear is needed here.
  return v.vt == VT_NULL ? -1 : v.dblVal;
}

inline void setColumnWidth(COleDispatchDriver& sheet, const char* reference, double chars) {
  COleDispatchDriver r(range(sheet, reference));
  r.SetProperty(0xF2, VT_R8, chars);
}

inline void put(COleDispatchDriver& sheet, const char* reference, const VARIANT& value) {
  COleDispatchDriver r(range(sheet, reference));
  static BYTE params[] = VTS_VARIANT;
  r.InvokeHelper(0x6, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, &value);
}

// Opens path, passing 1 and then readOnly as the next two arguments. The tests pass 1 for readOnly
// where the book must not be saved.
inline LPDISPATCH openBook(COleDispatchDriver& workbooks, const std::string& path, long readOnly = 0) {
  static BYTE params[] = VTS_BSTR VTS_VARIANT VTS_VARIANT;
  COleVariant update(1L), ro(readOnly);
  LPDISPATCH r = nullptr;
  CString p = T(path.c_str());
  workbooks.InvokeHelper(0x2AA, DISPATCH_METHOD, VT_DISPATCH, &r, params, p.GetString(),
                         static_cast<const VARIANT*>(&update), static_cast<const VARIANT*>(&ro));
  return r;
}

// The text of the automation error a call raised; empty when it raised none.
template <typename F>
std::string errorOf(F call) {
  try {
    call();
  } catch (COleDispatchException* e) {
    std::string s = U(e->m_strDescription);
    // MFC throws these exceptions as heap objects by pointer; each must be freed with Delete once
    // its text is copied.
    e->Delete();
    return s;
  } catch (COleException* e) {
    // The 32-bit code is printed as an unsigned decimal, the same form the tests build with
    // std::to_string.
    std::string s = "status " + std::to_string(static_cast<unsigned long>(static_cast<DWORD>(e->m_sc)));
    e->Delete();
    return s;
  }
  return std::string();
}

// Fixture workbooks are looked up under the source tree, not the build directory.
inline std::string fixture(const char* name) {
  return std::string(TEST_SOURCE_DIR) + "/fixtures/excel/" + name;
}

}  // namespace exceltest
