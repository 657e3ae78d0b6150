// Strings handed out to callers of the database classes: a malloc'd copy, which the caller
// releases with acutDelString.
#pragma once
#include "adesk.h"
#include "afx.h"
#include <cstdlib>
#include <cstring>
HOST_API_BEGIN

namespace standin {

inline ACHAR* newString(const ACHAR* s) {
  if (!s) s = _T("");
  const size_t bytes = (_tcslen(s) + 1) * sizeof(ACHAR);
  auto* out = static_cast<ACHAR*>(std::malloc(bytes));
  std::memcpy(out, s, bytes);
  return out;
}

// Multiline text with its formatting codes dropped: the plain text the host shows.
CString stripMTextFormat(const CString& s);

}  // namespace standin

HOST_API_END
