// OLE automation dates (days since 1899-12-30, local time) and their conversion to and from
// text under a locale: the user's default locale unless a locale id is given.
#pragma once
#include "windows.h"
#include "bstr.h"
HOST_API_BEGIN

#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#endif
#ifndef LANG_USER_DEFAULT
#define LANG_USER_DEFAULT 0x0400
#endif
#ifndef LOCALE_NOUSEROVERRIDE
#define LOCALE_NOUSEROVERRIDE 0x80000000
#endif
#define VAR_TIMEVALUEONLY 0x00000001
#define VAR_DATEVALUEONLY 0x00000002

#ifndef DISP_E_TYPEMISMATCH
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#endif
#ifndef DISP_E_OVERFLOW
#define DISP_E_OVERFLOW ((HRESULT)0x8002000AL)
#endif

// Text of a date: the locale's short date and long time, the date alone at midnight and the
// time alone on day 0. Out of range (before year 100, after 9999): E_INVALIDARG.
HRESULT VarBstrFromDate(DATE dateIn, LCID lcid, ULONG flags, BSTR* out);
// A date from text in the locale's order, or year first; DISP_E_TYPEMISMATCH for text that
// is no date, DISP_E_OVERFLOW for a year outside 100 to 9999.
HRESULT VarDateFromStr(LPCOLESTR text, LCID lcid, ULONG flags, DATE* out);

// Whole seconds only: milliseconds are ignored one way and zero the other.
INT SystemTimeToVariantTime(const SYSTEMTIME* systemTime, double* variantTime);
INT VariantTimeToSystemTime(double variantTime, LPSYSTEMTIME systemTime);

LCID GetUserDefaultLCID();

HOST_API_END
