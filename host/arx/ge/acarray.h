// AcArray: the host's growable array, over std::vector, with the host's member names.
#pragma once
#include "hostapi.h"
#include <algorithm>
#include <cassert>
#include <vector>
HOST_API_BEGIN

template <typename T>
class AcArray : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  AcArray() = default;
  explicit AcArray(int physicalLength, int = 8) {
    this->reserve(static_cast<size_t>(physicalLength > 0 ? physicalLength : 0));
  }

  int length() const { return static_cast<int>(this->size()); }
  int logicalLength() const { return length(); }
  bool isEmpty() const { return this->empty(); }
  AcArray& setLogicalLength(int n) {
    this->resize(static_cast<size_t>(n));
    return *this;
  }
  AcArray& setPhysicalLength(int n) {
    this->reserve(static_cast<size_t>(n));
    return *this;
  }
  int append(const T& value) {
    this->push_back(value);
    return length() - 1;
  }
  AcArray& append(const AcArray& other) {
    this->insert(this->end(), other.begin(), other.end());
    return *this;
  }
  T& at(int i) {
    assert(i >= 0 && i < length());
    return (*this)[static_cast<size_t>(i)];
  }
  const T& at(int i) const {
    assert(i >= 0 && i < length());
    return (*this)[static_cast<size_t>(i)];
  }
  AcArray& setAt(int i, const T& value) {
    at(i) = value;
    return *this;
  }
  AcArray& insertAt(int i, const T& value) {
    this->insert(this->begin() + i, value);
    return *this;
  }
  AcArray& removeAt(int i) {
    this->erase(this->begin() + i);
    return *this;
  }
  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeLast() {
    this->pop_back();
    return *this;
  }
  AcArray& removeAll() {
    this->clear();
    return *this;
  }
  T& first() { return this->front(); }
  const T& first() const { return this->front(); }
  T& last() { return this->back(); }
  const T& last() const { return this->back(); }
  bool contains(const T& value, int start = 0) const {
    int i;
    return find(value, i, start);
  }
  bool find(const T& value, int& index, int start = 0) const {
    for (int i = start; i < length(); ++i)
      if ((*this)[static_cast<size_t>(i)] == value) {
        index = i;
        return true;
      }
    return false;
  }
  AcArray& reverse() {
    std::reverse(this->begin(), this->end());
    return *this;
  }
  const T* asArrayPtr() const { return this->data(); }
  T* asArrayPtr() { return this->data(); }
};

HOST_API_END
