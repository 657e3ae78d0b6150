// BSTR: a counted wide string whose length sits just before its first character, released
// with SysFreeString by whichever module ends up holding it.
#pragma once
#include "standin_winapi.h"
HOST_API_BEGIN

typedef OLECHAR* BSTR;

BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

HOST_API_END
