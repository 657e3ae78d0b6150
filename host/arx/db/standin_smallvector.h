// A vector whose first few elements live inside its owner. Most objects' lists hold one element
// (a dictionary's one entry, a field's one child, its one data key): kept inline, a batch over a
// large drawing reads them with the object instead of from a block of their own.
#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace standin {

// Elements live in m_inline until more than N are held, then move to a heap block. m_items always
// points at the storage in use, and m_capacity counts its elements, N while inline.
template <typename T, size_t N>
class SmallVector {
  static_assert(N > 0, "an inline capacity of at least one");

 public:
  using value_type = T;
  using size_type = size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  SmallVector() = default;
  SmallVector(const SmallVector& o) { assign(o.begin(), o.end()); }
  // takeFrom needs this vector to be empty and inline, which the member initializers give a new
  // object.
  SmallVector(SmallVector&& o) noexcept { takeFrom(o); }
  SmallVector& operator=(const SmallVector& o) {
    if (this != &o) assign(o.begin(), o.end());
    return *this;
  }
  SmallVector& operator=(SmallVector&& o) noexcept {
    if (this != &o) {
      // Clearing and releasing first puts this vector back into the empty inline state that
      // takeFrom requires.
      clear();
      release();
      takeFrom(o);
    }
    return *this;
  }
  ~SmallVector() {
    clear();
    release();
  }

  template <typename It>
  void assign(It first, It last) {
    clear();
    // Reserving the whole count up front means the placement loop never reallocates; a count
    // within N keeps the elements inline.
    reserve(static_cast<size_t>(std::distance(first, last)));
    for (; first != last; ++first) new (m_items + m_size++) T(*first);
  }

  iterator begin() { return m_items; }
  iterator end() { return m_items + m_size; }
  const_iterator begin() const { return m_items; }
  const_iterator end() const { return m_items + m_size; }
  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  T& operator[](size_t i) { return m_items[i]; }
  const T& operator[](size_t i) const { return m_items[i]; }
  T& front() { return m_items[0]; }
  const T& front() const { return m_items[0]; }
  T& back() { return m_items[m_size - 1]; }
  const T& back() const { return m_items[m_size - 1]; }

  void reserve(size_t n) {
    if (n <= m_capacity) return;
    // The block is raw storage, and the elements are built in it by moving. release then frees the
    // old block, or does nothing when the old storage was inline.
    T* items = static_cast<T*>(::operator new(n * sizeof(T)));
    std::uninitialized_move(m_items, m_items + m_size, items);
    std::destroy(m_items, m_items + m_size);
    release();
    m_items = items;
    m_capacity = n;
  }
  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (m_size == m_capacity) {
      // The new element may be made from one already held: make it before the move.
      T item(std::forward<Args>(args)...);
      // Capacity doubles from its current value: with N = 1 and one element held, the next push
      // makes room for 2, then 4.
      reserve(2 * m_capacity);
      return *new (m_items + m_size++) T(std::move(item));
    }
    return *new (m_items + m_size++) T(std::forward<Args>(args)...);
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }
  void pop_back() { std::destroy_at(m_items + --m_size); }
  template <typename... Args>
  iterator emplace(const_iterator pos, Args&&... args) {
    const size_t at = static_cast<size_t>(pos - m_items);
    emplace_back(std::forward<Args>(args)...);
    // The new element is built at the end and then rotated into place: with three held and at = 1,
    // [a b c x] becomes [a x b c].
    std::rotate(m_items + at, m_items + m_size - 1, m_items + m_size);
    return m_items + at;
  }
  iterator insert(const_iterator pos, const T& item) { return emplace(pos, item); }
  iterator insert(const_iterator pos, T&& item) { return emplace(pos, std::move(item)); }
  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    T* from = m_items + (first - m_items);
    T* to = m_items + (last - m_items);
    // The tail from last is moved down over the erased range, and the moved-from objects left at
    // the end are then destroyed.
    T* newEnd = std::move(to, end(), from);
    std::destroy(newEnd, end());
    m_size -= static_cast<size_t>(to - from);
    return from;
  }
  void clear() {
    std::destroy(m_items, m_items + m_size);
    m_size = 0;
  }

 private:
  T* inlineItems() { return reinterpret_cast<T*>(m_inline); }
  bool isInline() const { return m_items == reinterpret_cast<const T*>(m_inline); }
  // Frees only a heap block, never the inline buffer, and leaves the vector pointing at the inline
  // buffer with capacity N. The caller must already have destroyed the elements.
  void release() {
    if (!isInline()) ::operator delete(m_items);
    m_items = inlineItems();
    m_capacity = N;
  }
  // Leaves o empty and inline; this must be empty and inline.
  void takeFrom(SmallVector& o) noexcept {
    // Inline elements cannot change owner, so they are moved one by one. A heap block is handed
    // over whole, and o gets its inline buffer back.
    if (o.isInline()) {
      std::uninitialized_move(o.begin(), o.end(), m_items);
      m_size = o.m_size;
      o.clear();
      return;
    }
    m_items = o.m_items;
    m_size = o.m_size;
    m_capacity = o.m_capacity;
    o.m_items = o.inlineItems();
    o.m_size = 0;
    o.m_capacity = N;
  }

  T* m_items = inlineItems();
  unsigned m_size = 0;
  unsigned m_capacity = N;
  // Raw bytes aligned for T, so no T is built until an element is placed there.
  alignas(T) unsigned char m_inline[N * sizeof(T)];
};

}  // namespace standin
