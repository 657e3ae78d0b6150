// MFC's typed collection templates: CArray holds its elements by value and copies them in.
#pragma once
#include "afx.h"
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_items.empty(); }
  void SetSize(INT_PTR n) { m_items.resize(static_cast<size_t>(n)); }
  const TYPE& GetAt(INT_PTR i) const {
    ASSERT(i >= 0 && i < GetSize());
    return m_items[static_cast<size_t>(i)];
  }
  TYPE& ElementAt(INT_PTR i) {
    ASSERT(i >= 0 && i < GetSize());
    return m_items[static_cast<size_t>(i)];
  }
  void SetAt(INT_PTR i, ARG_TYPE item) { ElementAt(i) = item; }
  const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
  TYPE& operator[](INT_PTR i) { return ElementAt(i); }
  INT_PTR Add(ARG_TYPE item) {
    m_items.push_back(item);
    return GetUpperBound();
  }
  INT_PTR Append(const CArray& other) {
    INT_PTR first = GetSize();
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return first;
  }
  void Copy(const CArray& other) { m_items = other.m_items; }
  void InsertAt(INT_PTR i, ARG_TYPE item) { m_items.insert(m_items.begin() + i, item); }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
  }
  void RemoveAll() { m_items.clear(); }

 private:
  std::vector<TYPE> m_items;
};
