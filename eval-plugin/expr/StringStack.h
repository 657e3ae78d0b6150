// The engine's working stacks: CStack, a last-in first-out list, and CStringStack, a stack
// of texts. A working stack lives for one conversion or one evaluation.
#pragma once
#include "afx.h"
#include "TvAssert.h"
#include <memory_resource>
#include <vector>

template <class TYPE, class ARG_TYPE>
class CStack : public CObject {
 public:
  // MFC lists grow in blocks of nodes; 10 is the engine's block size.
  explicit CStack(INT_PTR nBlockSize = 10) { m_items.reserve(static_cast<size_t>(nBlockSize)); }
  // Items from the resource given: a working stack on the machine stack takes no heap.
  CStack(std::pmr::memory_resource* pResource, INT_PTR nBlockSize) : m_items(pResource) {
    m_items.reserve(static_cast<size_t>(nBlockSize));
  }
  ~CStack() override {}

  void Push(ARG_TYPE item) { m_items.push_back(item); }
  // Callers check IsEmpty first: popping an empty stack is a programming error.
  TYPE Pop() {
    TV_ASSERT(!m_items.empty());
    TYPE item = m_items.back();
    m_items.pop_back();
    return item;
  }
  // The top element, or a default one when the stack is empty.
  TYPE Top() const { return m_items.empty() ? TYPE() : m_items.back(); }
  TYPE& TopRef() {
    TV_ASSERT(!m_items.empty());
    return m_items.back();
  }
  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_items.size()); }
  BOOL IsEmpty() const { return m_items.empty(); }
  void RemoveAll() { m_items.clear(); }

 protected:
  std::pmr::vector<TYPE> m_items;  // the top is the last element
};

class CStringStack : public CStack<CString, const CString&> {
 public:
  CStringStack() : CStack<CString, const CString&>(10) {}
  ~CStringStack() override {}

  // All elements from the top down, joined with ", ".
  CString ToString() const {
    CString text;
    for (size_t i = m_items.size(); i-- > 0;) {
      if (i + 1 < m_items.size()) text += _T(", ");
      text += m_items[i];
    }
    return text;
  }
};
