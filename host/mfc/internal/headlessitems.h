// The items of a headless list or combo box: texts, their data and the selection. Both controls
// answer alike: an index, the count left, or -1 (LB_ERR, CB_ERR) for an index out of range.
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

 private:
  struct Item {
    CString text;
    DWORD_PTR data;
  };
  std::vector<Item> m_items;
  int m_selection = -1;
};

HOST_API_END
