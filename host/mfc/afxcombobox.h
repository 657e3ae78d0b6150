// CComboBox: a headless combo box holding its items, their data, the selection and the width
// of its drop-down list.
#pragma once
#include "afxcwnd.h"
#include <vector>
HOST_API_BEGIN

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETDROPPEDWIDTH 0x015f
#define CB_SETDROPPEDWIDTH 0x0160

class CComboBox : public CWnd {
 public:
  int GetCount() const { return static_cast<int>(m_items.size()); }
  // Appends the item; returns its index.
  int AddString(LPCTSTR item);
  // Inserts before index (-1: at the end); CB_ERR for an index past the end.
  int InsertString(int index, LPCTSTR item);
  // Returns the number of items left, or CB_ERR for a bad index.
  int DeleteString(UINT index);
  void ResetContent();
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  // CB_ERR for a bad index, as the control answers.
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int GetCurSel() const { return m_curSel; }
  int SetCurSel(int index);
  // The first item from start + 1 (wrapping) whose whole text equals text without case; CB_ERR if none.
  int FindStringExact(int start, LPCTSTR text) const;
  // The drop-down list is never narrower than the box; CB_ERR for a negative width.
  int SetDroppedWidth(UINT width);
  int GetDroppedWidth() const { return m_droppedWidth; }

 private:
  struct Item {
    CString text;
    DWORD_PTR data;
  };
  bool valid(int index) const { return index >= 0 && index < GetCount(); }
  std::vector<Item> m_items;
  int m_curSel = CB_ERR;
  int m_droppedWidth = 0;
};

HOST_API_END
