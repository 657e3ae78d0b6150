// CListBox: a headless list box holding its items, selection and horizontal scroll extent.
#pragma once
#include "afxcwnd.h"
#include <memory>
HOST_API_BEGIN

// The storage of items, their data and the selection, shared by list and combo boxes.
class CHeadlessItems;

#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_SETHORIZONTALEXTENT 0x0194
#define LB_GETHORIZONTALEXTENT 0x0193

class CListBox : public CWnd {
 public:
  CListBox();
  ~CListBox() override;

  int GetCount() const;
  // Appends the item; returns its index.
  int AddString(LPCTSTR item);
  // Inserts before index (-1: at the end); LB_ERR for an index past the end.
  int InsertString(int index, LPCTSTR item);
  // Returns the number of items left, or LB_ERR for a bad index.
  int DeleteString(UINT index);
  void ResetContent();
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  // LB_ERR for a bad index, as the control answers.
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int GetCurSel() const;
  // LB_ERR (and no selection) for an index out of range, as with -1.
  int SetCurSel(int index);
  // The width in pixels over which the box scrolls horizontally (LB_SETHORIZONTALEXTENT).
  void SetHorizontalExtent(int cxExtent) { m_extent = cxExtent < 0 ? 0 : cxExtent; }
  int GetHorizontalExtent() const { return m_extent; }

 private:
  std::unique_ptr<CHeadlessItems> m_items;
  int m_extent = 0;
};

HOST_API_END
