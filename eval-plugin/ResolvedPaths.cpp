/*
 * An open-addressing table with linear probing over one slot vector, whose texts live in blocks
 * owned by the table. find and add hash the path, then slotFor walks from hash & mask to the first
 * slot that is empty or holds the same text. add grows the vector before it could pass half full,
 * and grow re-places every used slot by its stored hash. Kept texts never move, so pointers handed
 * out stay valid while the table lives.
 */
#include "ResolvedPaths.h"
#include <algorithm>
#include <cstring>

namespace {
const size_t kBlockChars = 8192;
}  // namespace

size_t ResolvedPaths::hashOf(LPCTSTR text, size_t& length) {
  // FNV-1a over the characters, measuring the text as it goes.
  size_t hash = 14695981039346656037ull;
  const TCHAR* p = text;
  for (; *p; ++p) {
    hash ^= static_cast<size_t>(*p);
    hash *= 1099511628211ull;
  }
  length = static_cast<size_t>(p - text);
  return hash;
}

const ResolvedPaths::Slot* ResolvedPaths::slotFor(LPCTSTR path, size_t hash) const {
  const size_t mask = m_slots.size() - 1;
  // Probing always stops, because the table is kept at most half full and so always has an empty
  // slot.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (!slot.path || (slot.hash == hash && _tcscmp(slot.path, path) == 0)) return &slot;
  }
}

LPCTSTR ResolvedPaths::find(LPCTSTR path) const {
  // Checking m_count first also keeps find off an empty slot vector, where the mask would wrap
  // round.
  if (!path || m_count == 0) return nullptr;
  size_t length = 0;
  const Slot* slot = slotFor(path, hashOf(path, length));
  return slot->path ? slot->resolved : nullptr;
}

LPCTSTR ResolvedPaths::add(LPCTSTR path, LPCTSTR resolved) {
  if (!path || !resolved) return nullptr;
  // The first add grows 0 slots to 16; with 16 slots the ninth add sees (8+1)*2 = 18 > 16 and
  // grows to 32.
  if ((m_count + 1) * 2 > m_slots.size()) grow();
  size_t length = 0;
  const size_t hash = hashOf(path, length);
  Slot* slot = const_cast<Slot*>(slotFor(path, hash));
  if (!slot->path) {
    slot->hash = hash;
    slot->path = keep(path, length);
    ++m_count;
  }
  // Adding a path again keeps a fresh copy of its resolution; the earlier copy stays in its block.
  slot->resolved = keep(resolved, _tcslen(resolved));
  return slot->resolved;
}

void ResolvedPaths::grow() {
  std::vector<Slot> old = std::move(m_slots);
  m_slots.assign(std::max<size_t>(16, old.size() * 2), Slot());
  for (const Slot& s : old)
    if (s.path) *const_cast<Slot*>(slotFor(s.path, s.hash)) = s;
}

const TCHAR* ResolvedPaths::keep(LPCTSTR text, size_t length) {
  // The tail of a full block is left unused, and a text of 8192 characters or more gets a block of
  // its own size.
  if (length + 1 > m_blockFree) {
    const size_t size = std::max(kBlockChars, length + 1);
    m_blocks.emplace_back(new TCHAR[size]);
    m_blockNext = m_blocks.back().get();
    m_blockFree = size;
  }
  TCHAR* kept = m_blockNext;
  std::memcpy(kept, text, length * sizeof(TCHAR));
  kept[length] = 0;
  m_blockNext += length + 1;
  m_blockFree -= length + 1;
  return kept;
}
