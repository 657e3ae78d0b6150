// The items of a headless list or combo box: texts, their data, check marks and the selection.
// Both controls answer alike: an index, the count left, or -1 (LB_ERR, CB_ERR) for an index out
// of range.
#pragma once
#include "cstringt.h"
#include <vector>
HOST_API_BEGIN

class CHeadlessItems {
 public:
  int Count() const { return static_cast<int>(m_items.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  int Add(LPCTSTR text);
  // Before index (-1: at the end); -1 for an index past the end. The selection stays on its item.
  int Insert(int index, LPCTSTR text);
  // Where a sorted box puts the text: after every item that does not sort after it (no case).
  int SortedIndex(LPCTSTR text) const;
  // The count left; the selection goes with its item.
  int Delete(int index);
  void Reset();
  // Empty for an index out of range.
  void Text(int index, CString& text) const;
  const CString& Text(int index) const { return m_items[static_cast<size_t>(index)].text; }
  int TextLength(int index) const;
  DWORD_PTR Data(int index) const;
  int SetData(int index, DWORD_PTR data);  // 0 or -1
  int Selection() const { return m_selection; }
  // -1 (and no selection) for an index out of range.
  int Select(int index);
  // From start + 1, wrapping: the whole text (exact) or its beginning equal without case; -1 if none.
  int Find(int start, LPCTSTR text, bool exact) const;
  int Check(int index) const { return Valid(index) ? m_items[static_cast<size_t>(index)].check : 0; }
  void SetCheck(int index, int check) {
    if (Valid(index)) m_items[static_cast<size_t>(index)].check = check;
  }
  bool Enabled(int index) const { return Valid(index) && m_items[static_cast<size_t>(index)].enabled; }
  void SetEnabled(int index, bool on) {
    if (Valid(index)) m_items[static_cast<size_t>(index)].enabled = on;
  }

 private:
  struct Item {
    CString text;
    DWORD_PTR data = 0;
    int check = 0;
    bool enabled = true;
  };
  std::vector<Item> m_items;
  int m_selection = -1;
};

HOST_API_END
