// CInlineArena: a memory resource over a block inside its owner (the machine stack, or the
// object that holds it), with room for N items of T. Working containers that fit take no heap;
// larger ones go on in blocks from the heap. Everything is given back at once when it goes.
#pragma once
#include <cstddef>
#include <memory_resource>

template <class T, std::size_t N>
class CInlineArena : public std::pmr::monotonic_buffer_resource {
 public:
  // The block is raw storage: its address may be handed to the base before it is "made".
  CInlineArena() : std::pmr::monotonic_buffer_resource(m_block, sizeof(m_block)) {}
  CInlineArena(const CInlineArena&) = delete;
  CInlineArena& operator=(const CInlineArena&) = delete;

 private:
  alignas(T) unsigned char m_block[N * sizeof(T)];
};
