// Automation helpers: BSTR (standin_bstr.h), VARIANT handling and conversion, safe arrays, number texts
// of an English (United States) system, OLE automation dates (days since 1899-12-30, local time)
// and their texts under a locale (the user's default locale unless a locale id is given), and
// the running-object table.
#pragma once
#include "oaidl.h"

HOST_API_BEGIN

INT SysReAllocString(BSTR* target, const OLECHAR* s);

void VariantInit(VARIANTARG* v);
HRESULT VariantClear(VARIANTARG* v);
HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src);
HRESULT VariantCopyInd(VARIANT* dest, const VARIANTARG* src);
HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANTARG* dest, const VARIANTARG* src, LCID lcid, USHORT flags, VARTYPE vt);
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02
#define VARIANT_LOCALBOOL 0x10

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements);
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** out);
UINT SafeArrayGetDim(SAFEARRAY* array);
UINT SafeArrayGetElemsize(SAFEARRAY* array);
HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt);
HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);
// Indices run in dimension order: indices[0] is dimension 1.
HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* value);
HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* value);
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, LONG* indices, void** element);
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);

HRESULT VarBstrFromR8(double value, LCID lcid, ULONG flags, BSTR* out);
HRESULT VarR8FromStr(LPCOLESTR text, LCID lcid, ULONG flags, double* out);

#define VAR_TIMEVALUEONLY 0x00000001
#define VAR_DATEVALUEONLY 0x00000002
// Text of a date: the locale's short date and long time, the date alone at midnight and the
// time alone on day 0. Out of range (before year 100, after 9999): E_INVALIDARG.
HRESULT VarBstrFromDate(DATE dateIn, LCID lcid, ULONG flags, BSTR* out);
// A date from text in the locale's order, or year first; DISP_E_TYPEMISMATCH for text that
// is no date, DISP_E_OVERFLOW for a year outside 100 to 9999.
HRESULT VarDateFromStr(LPCOLESTR text, LCID lcid, ULONG flags, DATE* out);

// Whole seconds only: milliseconds are ignored one way and zero the other.
INT SystemTimeToVariantTime(const SYSTEMTIME* systemTime, double* variantTime);
INT VariantTimeToSystemTime(double variantTime, LPSYSTEMTIME systemTime);

// The running-object table: servers register their class object, clients find it by class.
#define ACTIVEOBJECT_STRONG 0x0
#define ACTIVEOBJECT_WEAK 0x1
HRESULT GetActiveObject(REFCLSID clsid, void* reserved, IUnknown** unknown);
HRESULT RegisterActiveObject(IUnknown* unknown, REFCLSID clsid, DWORD flags, DWORD* registration);
HRESULT RevokeActiveObject(DWORD registration, void* reserved);

HOST_API_END
