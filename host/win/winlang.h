// Language and version queries.
#pragma once
#include "hostapi.h"
HOST_API_BEGIN

LANGID GetSystemDefaultLangID();
LANGID GetUserDefaultLangID();

HOST_API_END
