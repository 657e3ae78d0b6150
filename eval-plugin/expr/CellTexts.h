// CCellTexts: the texts of a rectangle of cells, row by row, kept end to end in one buffer, so
// that a range of any size is read with a few allocations and not one string per cell.
#pragma once
#include "afx.h"
#include <vector>

class CCellTexts {
 public:
  void Add(LPCTSTR text) { Add(text, text ? static_cast<int>(_tcslen(text)) : 0); }
  void Add(LPCTSTR text, int length) {
    m_starts.push_back(m_chars.size());
    if (text && length > 0) m_chars.insert(m_chars.end(), text, text + length);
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
  void Swap(CCellTexts& other) {
    m_chars.swap(other.m_chars);
    m_starts.swap(other.m_starts);
  }

 private:
  std::vector<TCHAR> m_chars;
  std::vector<size_t> m_starts;
};
