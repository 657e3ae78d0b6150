// CComboBox: a headless combo box holding its items, their data, the selection and the width
// of its drop-down list.
#pragma once
#include "afxcwnd.h"
#include <memory>
HOST_API_BEGIN

// The storage of items, their data and the selection, shared by list and combo boxes.
class CHeadlessItems;

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETDROPPEDWIDTH 0x015f
#define CB_SETDROPPEDWIDTH 0x0160

class CComboBox : public CWnd {
 public:
  CComboBox();
  ~CComboBox() override;

  int GetCount() const;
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
  int GetCurSel() const;
  int SetCurSel(int index);
  // The first item from start + 1 (wrapping) whose whole text equals text without case; CB_ERR if none.
  int FindStringExact(int start, LPCTSTR text) const;
  // The drop-down list is never narrower than the box; CB_ERR for a negative width.
  int SetDroppedWidth(UINT width);
  int GetDroppedWidth() const { return m_droppedWidth; }

 private:
  std::unique_ptr<CHeadlessItems> m_items;
  int m_droppedWidth = 0;
};

HOST_API_END
