// The stand-in's own reach into CString: the standard string it keeps, and a CString made from
// one, for the host's parsers and files (MFC's CString offers neither).
#pragma once
#include "cstringt.h"
#include "standin_win.h"
#include <string>
#include <utility>

namespace standin {

struct StringAccess {
  template <typename C>
  static const std::basic_string<C>& str(const CStringT<C>& s) {
    return s.m_s;
  }
  template <typename C>
  static CStringT<C> make(std::basic_string<C> s) {
    return CStringT<C>(std::move(s));
  }
};

template <typename C>
const std::basic_string<C>& str(const CStringT<C>& s) {
  return StringAccess::str(s);
}
inline CStringA cstring(std::string s) {
  return StringAccess::make(std::move(s));
}
inline CStringW cstring(std::wstring s) {
  return StringAccess::make(std::move(s));
}
// UTF-8 text (files, script lines) as a string of the build's width.
inline CString fromUtf8(const std::string& s) {
#ifdef _UNICODE
  return cstring(widen(s));
#else
  return cstring(s);
#endif
}

}  // namespace standin
