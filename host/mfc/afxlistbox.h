// CListBox: a headless list box holding its items, selection and horizontal scroll extent.
#pragma once
#include "afxcwnd.h"
#include "headlessitems.h"
HOST_API_BEGIN

#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_SETHORIZONTALEXTENT 0x0194
#define LB_GETHORIZONTALEXTENT 0x0193

class CListBox : public CWnd {
 public:
  int GetCount() const { return m_items.Count(); }
  // Appends the item; returns its index.
  int AddString(LPCTSTR item) { return m_items.Add(item); }
  // Inserts before index (-1: at the end); LB_ERR for an index past the end.
  int InsertString(int index, LPCTSTR item) { return m_items.Insert(index, item); }
  // Returns the number of items left, or LB_ERR for a bad index.
  int DeleteString(UINT index) { return m_items.Delete(static_cast<int>(index)); }
  void ResetContent() { m_items.Reset(); }
  void GetText(int index, CString& text) const { m_items.Text(index, text); }
  int GetTextLen(int index) const { return m_items.TextLength(index); }
  // LB_ERR for a bad index, as the control answers.
  DWORD_PTR GetItemData(int index) const { return m_items.Data(index); }
  int SetItemData(int index, DWORD_PTR data) { return m_items.SetData(index, data); }
  int GetCurSel() const { return m_items.Selection(); }
  // LB_ERR (and no selection) for an index out of range, as with -1.
  int SetCurSel(int index) { return m_items.Select(index); }
  // The width in pixels over which the box scrolls horizontally (LB_SETHORIZONTALEXTENT).
  void SetHorizontalExtent(int cxExtent) { m_extent = cxExtent < 0 ? 0 : cxExtent; }
  int GetHorizontalExtent() const { return m_extent; }

 private:
  CHeadlessItems m_items;
  int m_extent = 0;
};

HOST_API_END
