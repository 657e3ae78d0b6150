// The paths a batch of evaluations has resolved, looked up by their text as written. Slots sit in
// one array and the texts in blocks beside them, so a lookup reads a slot and its text rather
// than hash nodes and string buffers strewn over the heap. Texts stay where they are until the
// table is cleared.
#pragma once
#include "StdAfx.h"
#include <memory>
#include <vector>

class ResolvedPaths {
 public:
  // The kept resolution of path, or null.
  LPCTSTR find(LPCTSTR path) const;
  // Keeps path with its resolution; returns the kept resolution.
  LPCTSTR add(LPCTSTR path, LPCTSTR resolved);

 private:
  struct Slot {
    size_t hash = 0;
    const TCHAR* path = nullptr;
    const TCHAR* resolved = nullptr;
  };
  static size_t hashOf(LPCTSTR text, size_t& length);
  const Slot* slotFor(LPCTSTR path, size_t hash) const;
  void grow();
  const TCHAR* keep(LPCTSTR text, size_t length);

  std::vector<Slot> m_slots;  // a power of two in size, at most half full
  size_t m_count = 0;
  std::vector<std::unique_ptr<TCHAR[]>> m_blocks;
  size_t m_blockFree = 0;
  TCHAR* m_blockNext = nullptr;
};
