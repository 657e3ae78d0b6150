// CComboBox: a headless combo box holding its items, their data, the selection and the width
// of its drop-down list.
#pragma once
#include "afxcwnd.h"
#include "headlessitems.h"
HOST_API_BEGIN

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETDROPPEDWIDTH 0x015f
#define CB_SETDROPPEDWIDTH 0x0160

class CComboBox : public CWnd {
 public:
  int GetCount() const { return m_items.Count(); }
  // Appends the item; returns its index.
  int AddString(LPCTSTR item) { return m_items.Add(item); }
  // Inserts before index (-1: at the end); CB_ERR for an index past the end.
  int InsertString(int index, LPCTSTR item) { return m_items.Insert(index, item); }
  // Returns the number of items left, or CB_ERR for a bad index.
  int DeleteString(UINT index) { return m_items.Delete(static_cast<int>(index)); }
  void ResetContent() { m_items.Reset(); }
  void GetLBText(int index, CString& text) const { m_items.Text(index, text); }
  int GetLBTextLen(int index) const { return m_items.TextLength(index); }
  // CB_ERR for a bad index, as the control answers.
  DWORD_PTR GetItemData(int index) const { return m_items.Data(index); }
  int SetItemData(int index, DWORD_PTR data) { return m_items.SetData(index, data); }
  int GetCurSel() const { return m_items.Selection(); }
  int SetCurSel(int index) { return m_items.Select(index); }
  // The first item from start + 1 (wrapping) whose whole text equals text without case; CB_ERR if none.
  int FindStringExact(int start, LPCTSTR text) const;
  // The drop-down list is never narrower than the box; CB_ERR for a negative width.
  int SetDroppedWidth(UINT width);
  int GetDroppedWidth() const { return m_droppedWidth; }

 private:
  CHeadlessItems m_items;
  int m_droppedWidth = 0;
};

HOST_API_END
