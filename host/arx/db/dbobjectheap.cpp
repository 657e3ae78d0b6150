// The heap of database objects. Objects made one after another (a text, its dictionaries, its
// fields) lie side by side rather than between the strings made with them, so a batch that walks
// a large drawing reads neighbouring memory. Freed blocks are used again by objects of their size.
#include "dbmain.h"
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace {
constexpr size_t kGrain = 16;
constexpr size_t kLargest = 2048;  // larger objects come from the general heap
constexpr size_t kChunk = 256 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

class ObjectHeap {
 public:
  void* take(size_t size) {
    const size_t rounded = roundUp(size);
    std::lock_guard<std::mutex> hold(m_lock);
    FreeBlock*& list = m_free[rounded / kGrain];
    if (list) {
      FreeBlock* block = list;
      list = block->next;
      return block;
    }
    if (m_left < rounded) {
      // The rest of the chunk goes nowhere: chunks are large against objects.
      m_chunks.push_back(static_cast<char*>(::operator new(kChunk)));
      m_next = m_chunks.back();
      m_left = kChunk;
    }
    void* p = m_next;
    m_next += rounded;
    m_left -= rounded;
    return p;
  }
  void give(void* p, size_t size) {
    const size_t rounded = roundUp(size);
    std::lock_guard<std::mutex> hold(m_lock);
    FreeBlock*& list = m_free[rounded / kGrain];
    list = new (p) FreeBlock{list};
  }
  static bool fits(size_t size) { return size > 0 && size <= kLargest; }

 private:
  static size_t roundUp(size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }
  std::mutex m_lock;
  FreeBlock* m_free[kLargest / kGrain + 1] = {};
  std::vector<char*> m_chunks;  // never handed back: an object may be freed at exit
  char* m_next = nullptr;
  size_t m_left = 0;
};

ObjectHeap& heap() {
  static ObjectHeap* h = new ObjectHeap;  // outlives every object, even those freed at exit
  return *h;
}
}  // namespace

// Under the address sanitizer every object comes from the general heap, where a use after free
// is caught.
#if defined(__SANITIZE_ADDRESS__)
#define STANDIN_OBJECT_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STANDIN_OBJECT_HEAP 0
#endif
#endif
#ifndef STANDIN_OBJECT_HEAP
#define STANDIN_OBJECT_HEAP 1
#endif

void* AcDbObject::operator new(size_t size) {
  if (!STANDIN_OBJECT_HEAP || !ObjectHeap::fits(size)) return ::operator new(size);
  return heap().take(size);
}

void AcDbObject::operator delete(void* p, size_t size) {
  if (!p) return;
  if (!STANDIN_OBJECT_HEAP || !ObjectHeap::fits(size))
    ::operator delete(p);
  else
    heap().give(p, size);
}
