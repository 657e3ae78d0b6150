// Common controls: CListCtrl, a headless list view in report mode with columns, rows, their
// data, selection and check boxes.
#pragma once
#include "standin_afxcwnd.h"
HOST_API_BEGIN

#ifndef MFC_POSITION_DEFINED
#define MFC_POSITION_DEFINED
struct __POSITION {};
typedef __POSITION* POSITION;
#endif

// The list-view state bits: focus and selection are single flags, while the state image index sits
// in the top four bits that LVIS_STATEIMAGEMASK covers.
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_STATEIMAGEMASK 0xF000
// Shifts a state image index into bits 12 to 15; for example, 2 gives 0x2000, which lies inside
// LVIS_STATEIMAGEMASK (0xF000).
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVIF_TEXT 0x0001
#define LVIF_STATE 0x0008
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002

// The list view's notification payload: the header, the row and column concerned, the new and old
// state bits, and which fields changed.
typedef struct tagNMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
} NMLISTVIEW, *LPNMLISTVIEW;

// Every call works on the headless window state that Headless() finds or makes, so a list filled
// before it has a window keeps its rows once Attach joins it to one.
class CListCtrl : public CWnd {
 public:
  int InsertColumn(int col, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int col);
  int GetColumnCount() const;
  int InsertItem(int item, LPCTSTR text);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL SetItemText(int item, int subItem, LPCTSTR text);
  CString GetItemText(int item, int subItem) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  // Sets the state bits under mask; no LVN_ITEMCHANGED reaches the parent (a program change).
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  int GetNextItem(int start, int flags) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  BOOL GetCheck(int item) const;
  BOOL SetCheck(int item, BOOL check = TRUE);
  DWORD SetExtendedStyle(DWORD exStyle);
  DWORD GetExtendedStyle() const;
  // Scrolling and column width have no headless effect, and both report success.
  BOOL EnsureVisible(int, BOOL) { return TRUE; }
  BOOL SetColumnWidth(int, int) { return TRUE; }

 protected:
  // Windows of this class name get a CListCtrl from wrapperOf, and a detached state made for this
  // object takes this class name.
  const char* HeadlessClass() const override { return "SysListView32"; }
};

HOST_API_END
