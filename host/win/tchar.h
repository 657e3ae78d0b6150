// Generic-text mappings: TCHAR routines of the build's own width.
#pragma once
#include "standin_winapi.h"
#include <cwctype>
#include <cctype>
#include <cstdlib>

HOST_API_BEGIN
// The CRT's absolute path of a relative one, resolved against the working folder.
wchar_t* _wfullpath(wchar_t* absPath, const wchar_t* relPath, size_t maxLength);
char* _fullpath(char* absPath, const char* relPath, size_t maxLength);
HOST_API_END

// The CRT's case-blind comparison of wide strings, with the C library's result (the difference
// of the first lower-cased characters that differ). Names compared this way are nearly all
// ASCII: those fold without the library's table lookup.
inline int _wcsicmp(const wchar_t* a, const wchar_t* b) {
  wint_t ca, cb;
  do {
    ca = static_cast<wint_t>(*a++);
    cb = static_cast<wint_t>(*b++);
    ca = ca < 0x80 ? (ca >= L'A' && ca <= L'Z' ? ca + 32 : ca) : std::towlower(ca);
    cb = cb < 0x80 ? (cb >= L'A' && cb <= L'Z' ? cb + 32 : cb) : std::towlower(cb);
  } while (ca != 0 && ca == cb);
  return static_cast<int>(ca - cb);
}

#ifdef _UNICODE
#define __T(x) L##x
#define _tcslen wcslen
#define _tfullpath _wfullpath
#define _tcscpy wcscpy
#define _tcsncpy wcsncpy
#define _tcscmp wcscmp
#define _tcsicmp _wcsicmp
#define _tcsnicmp wcsncasecmp
#define _tcsncmp wcsncmp
#define _tcschr wcschr
#define _tcsrchr wcsrchr
#define _tcsstr wcsstr
#define _tcstol wcstol
#define _tcstoi64 wcstoll
#define _tcstoul wcstoul
#define _tcstod wcstod
#define _ttoi(s) ((int)wcstol((s), nullptr, 10))
#define _ttoi64(s) wcstoll((s), nullptr, 10)
#define _tstof(s) wcstod((s), nullptr)
#define _totupper towupper
#define _totlower towlower
#define _istdigit iswdigit
#define _istspace iswspace
#define _istalpha iswalpha
#define _istalnum iswalnum
#define _istlower iswlower
#define _istupper iswupper
#else
#define __T(x) x
#define _tcslen strlen
#define _tfullpath _fullpath
#define _tcscpy strcpy
#define _tcsncpy strncpy
#define _tcscmp strcmp
#define _tcsicmp strcasecmp
#define _tcsnicmp strncasecmp
#define _tcsncmp strncmp
#define _tcschr strchr
#define _tcsrchr strrchr
#define _tcsstr strstr
#define _tcstol strtol
#define _tcstoi64 strtoll
#define _tcstoul strtoul
#define _tcstod strtod
#define _ttoi atoi
#define _ttoi64 atoll
#define _tstof atof
#define _totupper toupper
#define _totlower tolower
#define _istdigit isdigit
#define _istspace isspace
#define _istalpha isalpha
#define _istalnum isalnum
#define _istlower islower
#define _istupper isupper
#endif
#define _T(x) __T(x)
#define _TEXT(x) __T(x)
#define TEXT(x) __T(x)
#define _stricmp strcasecmp
#define _wcsnicmp wcsncasecmp
#define _strnicmp strncasecmp
