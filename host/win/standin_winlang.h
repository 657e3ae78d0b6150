// Language and locale queries.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

LANGID GetSystemDefaultLangID();
LANGID GetUserDefaultLangID();

// LANG_USER_DEFAULT and LOCALE_USER_DEFAULT share one value; LOCALE_NOUSEROVERRIDE is a high flag
// bit combined with a locale id.
#define LANG_USER_DEFAULT 0x0400
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_NOUSEROVERRIDE 0x80000000
LCID GetUserDefaultLCID();

HOST_API_END
