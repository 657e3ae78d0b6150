// The stand-in's own reach into AcArray: its elements as the std::vector they are kept in, for
// the standard algorithms and range loops the host's interface does not offer.
#pragma once
#include "acarray.h"
#include <initializer_list>
#include <vector>

namespace standin {

struct ArrayAccess {
  template <typename T>
  static std::vector<T>& items(AcArray<T>& a) {
    return a.m_items;
  }
  template <typename T>
  static const std::vector<T>& items(const AcArray<T>& a) {
    return a.m_items;
  }
};

template <typename T>
std::vector<T>& items(AcArray<T>& a) {
  return ArrayAccess::items(a);
}
template <typename T>
const std::vector<T>& items(const AcArray<T>& a) {
  return ArrayAccess::items(a);
}

// An array of the given elements (the host's arrays take no initializer list).
template <typename T>
AcArray<T> arrayOf(std::initializer_list<T> elements) {
  AcArray<T> a;
  items(a).assign(elements.begin(), elements.end());
  return a;
}

}  // namespace standin
