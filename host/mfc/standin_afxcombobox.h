// CComboBox: a headless combo box; its items, their data, the selection and the width of its
// drop-down list live in the window state.
#pragma once
#include "standin_afxcwnd.h"
HOST_API_BEGIN

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETDROPPEDWIDTH 0x015f
#define CB_SETDROPPEDWIDTH 0x0160

class CComboBox : public CWnd {
 public:
  int GetCount() const;
  // Appends the item (in text order for a sorted box); returns its index.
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
  int GetCurSel() const;
  // Sends no notification, as with CB_SETCURSEL.
  int SetCurSel(int index);
  // The first item from start + 1 (wrapping) whose whole text equals text without case; CB_ERR if none.
  int FindStringExact(int start, LPCTSTR text) const;
  // The first item from start + 1 (wrapping) whose text begins with text, without case.
  int FindString(int start, LPCTSTR text) const;
  // Selects the first item that begins with text; CB_ERR (selection unchanged) if none.
  int SelectString(int start, LPCTSTR text);
  // The drop-down list is never narrower than the box; CB_ERR for a negative width.
  int SetDroppedWidth(UINT width);
  int GetDroppedWidth() const;

 protected:
  const char* HeadlessClass() const override { return "ComboBox"; }
};

HOST_API_END
