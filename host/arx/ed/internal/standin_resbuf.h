// The kind of value each group code or value type carries: one table for copying, reading,
// writing and filtering result buffers.
#pragma once
#include "adscodes.h"
HOST_API_BEGIN

enum AcRbValueKind { kRbNone, kRbString, kRbReal, kRbPoint, kRbShort, kRbLong, kRbName, kRbBinary, kRbInt64 };
AcRbValueKind acutRbValueKind(int type);

HOST_API_END
