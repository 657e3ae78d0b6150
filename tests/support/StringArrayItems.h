// A CStringArray filled from narrow test data, and its items read back as narrow strings.
#pragma once
#include "tchar_test.h"
#include <string>
#include <vector>

inline CStringArray& fill(CStringArray& array, const std::vector<const char*>& items) {
  for (const char* item : items) array.Add(T(item));
  return array;
}

inline std::vector<std::string> items(const CStringArray& array) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) out.push_back(U(array[i]));
  return out;
}
