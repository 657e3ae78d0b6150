// Number formatting under a field format string: units (%lu), precision (%pr), conversion factor
// (%ct8[...]), prefix and suffix (%ps[...,...]), zero suppression (%zs).
#pragma once
#include "afx.h"
HOST_API_BEGIN

CString acFormatNumber(double value, const CString& format, bool integral);

HOST_API_END
