// AcArray: the host's growable array, with the host's member names only (no iterators, no
// size()); the stand-in reaches the elements as a std::vector through internal/standin_array.h.
#pragma once
#include "standin_hostapi.h"
#include <algorithm>
#include <cassert>
#include <vector>
HOST_API_BEGIN

namespace standin {
struct ArrayAccess;
}

template <typename T>
class AcArray {
 public:
  AcArray() = default;
  // The physical length only reserves capacity, and a non-positive grow length becomes 8. The grow
  // length is stored and reported, while actual growth follows std::vector.
  explicit AcArray(int physicalLength, int growLength = 8) : m_grow(growLength > 0 ? growLength : 8) {
    m_items.reserve(static_cast<size_t>(physicalLength > 0 ? physicalLength : 0));
  }
  AcArray(const AcArray&) = default;
  AcArray(AcArray&&) noexcept = default;
  AcArray& operator=(const AcArray&) = default;
  AcArray& operator=(AcArray&&) noexcept = default;
  ~AcArray() = default;

  // Equality compares the elements in order and ignores capacity and grow length.
  bool operator==(const AcArray& other) const { return m_items == other.m_items; }

  int length() const { return static_cast<int>(m_items.size()); }
  int logicalLength() const { return length(); }
  bool isEmpty() const { return m_items.empty(); }
  // A negative length is treated as 0, and added elements are value-initialized.
  AcArray& setLogicalLength(int n) {
    m_items.resize(static_cast<size_t>(n > 0 ? n : 0));
    return *this;
  }
  int physicalLength() const { return static_cast<int>(m_items.capacity()); }
  // Setting the physical length below the current length cuts off the tail, so length 5 with
  // setPhysicalLength(3) leaves 3 elements. reserve never shrinks capacity, so physicalLength can
  // stay above n.
  AcArray& setPhysicalLength(int n) {
    if (n < length()) m_items.resize(static_cast<size_t>(n > 0 ? n : 0));
    m_items.reserve(static_cast<size_t>(n > 0 ? n : 0));
    return *this;
  }
  int growLength() const { return m_grow; }
  AcArray& setGrowLength(int n) {
    if (n > 0) m_grow = n;
    return *this;
  }

  T& operator[](int i) { return at(i); }
  const T& operator[](int i) const { return at(i); }
  // The index check is an assert, so it is active only in builds where assert is enabled.
  T& at(int i) {
    assert(i >= 0 && i < length());
    return m_items[static_cast<size_t>(i)];
  }
  const T& at(int i) const {
    assert(i >= 0 && i < length());
    return m_items[static_cast<size_t>(i)];
  }
  AcArray& setAt(int i, const T& value) {
    at(i) = value;
    return *this;
  }
  AcArray& setAll(const T& value) {
    std::fill(m_items.begin(), m_items.end(), value);
    return *this;
  }
  T& first() { return at(0); }
  const T& first() const { return at(0); }
  T& last() { return at(length() - 1); }
  const T& last() const { return at(length() - 1); }

  // The return value is the index of the new element.
  int append(const T& value) {
    m_items.push_back(value);
    return length() - 1;
  }
  AcArray& append(const AcArray& other) {
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return *this;
  }
  // An index equal to the length appends the value at the end.
  AcArray& insertAt(int i, const T& value) {
    assert(i >= 0 && i <= length());
    m_items.insert(m_items.begin() + i, value);
    return *this;
  }
  AcArray& removeAt(int i) {
    assert(i >= 0 && i < length());
    m_items.erase(m_items.begin() + i);
    return *this;
  }
  // Only the first match at or after start is removed.
  bool remove(const T& value, int start = 0) {
    int i = 0;
    if (!find(value, i, start)) return false;
    removeAt(i);
    return true;
  }
  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeLast() { return removeAt(length() - 1); }
  AcArray& removeAll() {
    m_items.clear();
    return *this;
  }
  // Both bounds are inclusive: removeSubArray(1, 3) on five elements removes three and leaves two.
  AcArray& removeSubArray(int start, int end) {
    assert(start >= 0 && start <= end && end < length());
    m_items.erase(m_items.begin() + start, m_items.begin() + end + 1);
    return *this;
  }

  bool contains(const T& value, int start = 0) const {
    int i = 0;
    return find(value, i, start);
  }
  // A negative start is treated as 0, and index is left unchanged when nothing matches.
  bool find(const T& value, int& index, int start = 0) const {
    for (int i = start < 0 ? 0 : start; i < length(); ++i)
      if (m_items[static_cast<size_t>(i)] == value) {
        index = i;
        return true;
      }
    return false;
  }
  int findFrom(const T& value, int start) const {
    int i = -1;
    return find(value, i, start) ? i : -1;
  }

  AcArray& reverse() {
    std::reverse(m_items.begin(), m_items.end());
    return *this;
  }
  AcArray& swap(int i, int j) {
    std::swap(at(i), at(j));
    return *this;
  }
  // The pointer becomes invalid once an append or insert reallocates the storage.
  const T* asArrayPtr() const { return m_items.data(); }
  T* asArrayPtr() { return m_items.data(); }

 private:
  friend struct standin::ArrayAccess;
  std::vector<T> m_items;
  int m_grow = 8;
};

HOST_API_END
