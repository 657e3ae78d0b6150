// MFC's typed collection templates: CArray holds its elements by value and copies them in;
// CMap maps keys to values.
#pragma once
#include "afx.h"
#include <map>
#include <vector>

#ifndef MFC_POSITION_DEFINED
#define MFC_POSITION_DEFINED
// An empty tag type: a POSITION is only an opaque pointer, which CMap sets to the address of one
// of its elements.
struct __POSITION {};
typedef __POSITION* POSITION;
#endif

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_items.empty(); }
  // Growing adds value-initialized elements; shrinking drops the ones at the end.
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
  // Returns the new element's index: with 3 elements, Add returns 3.
  INT_PTR Add(ARG_TYPE item) {
    m_items.push_back(item);
    return GetUpperBound();
  }
  // Returns the index of the first appended element, which is the old size.
  INT_PTR Append(const CArray& other) {
    INT_PTR first = GetSize();
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return first;
  }
  void Copy(const CArray& other) { m_items = other.m_items; }
  void InsertAt(INT_PTR i, ARG_TYPE item) { m_items.insert(m_items.begin() + i, item); }
  // Removes count elements starting at index i.
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
  }
  void RemoveAll() { m_items.clear(); }

 private:
  std::vector<TYPE> m_items;
};

// Keys to values. The order of a walk (GetStartPosition, GetNextAssoc) is the map's own, as
// in MFC, where it follows the hash table; callers rely on no particular one.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  // The block size and hash settings are ignored, since the items live in a std::map.
  explicit CMap(INT_PTR blockSize = 10) { (void)blockSize; }
  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_items.empty(); }
  void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) {
    (void)hashSize;
    (void)allocNow;
  }
  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    auto it = m_items.find(key);
    if (it == m_items.end()) return FALSE;
    value = it->second;
    return TRUE;
  }
  // A missing key is inserted with a value-initialized VALUE.
  VALUE& operator[](ARG_KEY key) { return m_items[key]; }
  void SetAt(ARG_KEY key, ARG_VALUE value) { m_items[key] = value; }
  BOOL RemoveKey(ARG_KEY key) { return m_items.erase(key) ? TRUE : FALSE; }
  void RemoveAll() { m_items.clear(); }
  // The walk begins at the smallest key, as std::map keeps its keys in ascending order.
  POSITION GetStartPosition() const { return m_items.empty() ? nullptr : positionOf(m_items.begin()); }
  void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
    auto* entry = reinterpret_cast<const typename Items::value_type*>(position);
    ASSERT(entry);
    key = entry->first;
    value = entry->second;
    // The POSITION holds only the element's address, so the next element is found again by key;
    // each step costs a logarithmic search and the walk goes in ascending key order.
    auto next = m_items.upper_bound(entry->first);
    position = next == m_items.end() ? nullptr : positionOf(next);
  }

 private:
  using Items = std::map<KEY, VALUE>;
  static POSITION positionOf(typename Items::const_iterator it) {
    return reinterpret_cast<POSITION>(const_cast<typename Items::value_type*>(&*it));
  }
  Items m_items;
};
