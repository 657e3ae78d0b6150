// Host integer types and the character type of the host's API.
#pragma once
#include "standin_winapi.h"
#include "tchar.h"
HOST_API_BEGIN

namespace Adesk {
typedef int8_t Int8;
typedef int16_t Int16;
typedef int32_t Int32;
typedef int64_t Int64;
typedef uint8_t UInt8;
typedef uint16_t UInt16;
typedef uint32_t UInt32;
typedef uint64_t UInt64;
typedef bool Boolean;
typedef int64_t IntDbId;
typedef intptr_t IntPtr;
typedef uintptr_t UIntPtr;
const bool kFalse = false;
const bool kTrue = true;
}  // namespace Adesk

// The host's character type follows the build: wide in release 19, multi-byte in release 16.
typedef TCHAR ACHAR;
#define ACRX_T(x) _T(x)
#define ACHAR_DEFINED

HOST_API_END
