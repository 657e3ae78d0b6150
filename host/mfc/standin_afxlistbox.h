// CListBox: a headless list box; its items, selection and horizontal scroll extent live in the
// window state.
#pragma once
#include "standin_afxcwnd.h"
HOST_API_BEGIN

#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_SETHORIZONTALEXTENT 0x0194
#define LB_GETHORIZONTALEXTENT 0x0193

class CListBox : public CWnd {
 public:
  int GetCount() const;
  // Appends the item (in text order for a sorted box); returns its index.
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
  // LB_ERR (and no selection) for an index out of range, as with -1; sends no notification.
  int SetCurSel(int index);
  int FindString(int start, LPCTSTR text) const;
  int FindStringExact(int start, LPCTSTR text) const;
  int SelectString(int start, LPCTSTR text);
  // The width in pixels over which the box scrolls horizontally (LB_SETHORIZONTALEXTENT).
  void SetHorizontalExtent(int cxExtent);
  int GetHorizontalExtent() const;

 protected:
  const char* HeadlessClass() const override { return "ListBox"; }
};

// A list box with a check box before each item (an owner-drawn list box in the template).
class CCheckListBox : public CListBox {
 public:
  void SetCheck(int index, int check);
  int GetCheck(int index) const;
  void Enable(int index, BOOL enabled = TRUE);
  BOOL IsEnabled(int index) const;
};

HOST_API_END
