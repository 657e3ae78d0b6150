// Two-ended search over a string array.
#include "StringArrayEx.h"

CStringArrayEx::~CStringArrayEx() {}

int CStringArrayEx::Find(CString text, BOOL noCase) const {
  auto equal = [&](INT_PTR k) {
    const CString& item = GetAt(k);
    return noCase ? item.CompareNoCase(text) == 0 : item.Compare(text) == 0;
  };
  // Front and back move towards each other; the front is checked first at every step.
  for (INT_PTR i = 0, j = GetUpperBound(); j >= i; ++i, --j) {
    if (equal(i)) return static_cast<int>(i);
    if (equal(j)) return static_cast<int>(j);
  }
  return -1;
}
