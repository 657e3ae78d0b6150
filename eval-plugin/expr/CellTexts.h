// CCellTexts: the texts of a rectangle of cells, row by row, kept end to end in one buffer, so
// that a range of any size is read with a few allocations and not one string per cell.
#pragma once
#include "afx.h"
#include <memory_resource>
#include <vector>

class CCellTexts {
 public:
  // The memory comes from the resource given (the engine's own, for its variables).
  explicit CCellTexts(std::pmr::memory_resource* pResource = std::pmr::get_default_resource())
      : m_chars(pResource), m_starts(pResource) {}

  void Add(LPCTSTR text) { Add(text, text ? static_cast<int>(_tcslen(text)) : 0); }
  void Add(LPCTSTR text, int length) {
    const size_t start = m_chars.size();
    const size_t count = text && length > 0 ? static_cast<size_t>(length) : 0;
    m_starts.push_back(start);
    // Cells are short: a loop of appends costs less than the library's general insert.
    for (size_t i = 0; i < count; ++i) m_chars.push_back(text[i]);
    m_chars.push_back(0);
  }
  // Room for this many more cells of a few characters each.
  void Reserve(size_t cells) {
    m_starts.reserve(m_starts.size() + cells);
    m_chars.reserve(m_chars.size() + cells * 8);
  }
  size_t GetCount() const { return m_starts.size(); }
  bool IsEmpty() const { return m_starts.empty(); }
  // The cell's text, ended by a NUL; valid until the next Add.
  LPCTSTR GetAt(size_t index) const { return m_chars.data() + m_starts[index]; }
  // Both must draw on the same resource.
  void Swap(CCellTexts& other) {
    m_chars.swap(other.m_chars);
    m_starts.swap(other.m_starts);
  }

 private:
  std::pmr::vector<TCHAR> m_chars;  // each text followed by its NUL
  std::pmr::vector<size_t> m_starts;
};
