// strftime codes on broken-down time fields, into a text of either width; CTime and
// COleDateTime format through it.
#pragma once
#include "standin_hostapi.h"
#include <ctime>
#include <cwchar>
#include <string>
HOST_API_BEGIN

namespace standin {

inline size_t formatTmInto(char* out, size_t size, const char* fmt, const struct tm& t) {
  return std::strftime(out, size, fmt, &t);
}
inline size_t formatTmInto(wchar_t* out, size_t size, const wchar_t* fmt, const struct tm& t) {
  return std::wcsftime(out, size, fmt, &t);
}

// The buffer grows until the text fits: strftime answers 0 both for no room and for an empty text.
template <class Ch>
std::basic_string<Ch> formatTm(const Ch* fmt, const struct tm& t) {
  std::basic_string<Ch> out(64, Ch(0));
  for (int i = 0; i < 8; ++i) {
    size_t n = formatTmInto(&out[0], out.size(), fmt, t);
    if (n || !*fmt) {
      out.resize(n);
      return out;
    }
    out.resize(out.size() * 4);
  }
  return std::basic_string<Ch>();
}

}  // namespace standin

HOST_API_END
