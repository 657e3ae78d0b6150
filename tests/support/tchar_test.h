// Test helpers shared by both release builds: text literals of the build's width.
#pragma once
#include <gtest/gtest.h>
#include "afx.h"
#include <ostream>

inline void PrintTo(const CStringW& s, std::ostream* os) {
  *os << '"' << cstr::narrow(s.str()) << '"';
}
inline void PrintTo(const CStringA& s, std::ostream* os) {
  *os << '"' << s.str() << '"';
}

// Narrow test data as a CString of the build's width.
inline CString T(const char* utf8) {
  return CString(CStringA(utf8));
}
inline std::string U(const CString& s) {
  return CStringA(s).str();
}
