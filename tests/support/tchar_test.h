// Test helpers shared by both release builds: text literals of the build's width.
#pragma once
#include <gtest/gtest.h>
#include "afx.h"
#include "standin_cstring.h"
#include <ostream>

inline void PrintTo(const CStringW& s, std::ostream* os) {
  *os << '"' << standin::utf8(s) << '"';
}
inline void PrintTo(const CStringA& s, std::ostream* os) {
  *os << '"' << standin::str(s) << '"';
}

// Narrow test data (UTF-8) as a CString of the build's width.
inline CString T(const char* utf8) {
  return standin::fromUtf8(utf8);
}
inline std::string U(const CString& s) {
  return standin::utf8(s);
}
