// Headless list view: rows of cells with data and state bits, as the LVM_ messages keep them.
#include "afxwin.h"
#include "afxcmn.h"
#include "standin_window.h"

namespace {
// A row index is valid only from 0 to one less than the row count; every per-row getter and setter
// below checks it and answers FALSE, 0 or an empty text when it fails.
bool valid(const standin::HeadlessWindow& w, int item) {
  return item >= 0 && item < static_cast<int>(w.rows.size());
}
}  // namespace

// A negative column fails with -1, and one past the end is clamped: inserting column 7 among three
// columns puts it at 3 and returns 3. Only the heading is kept, and the cells of existing rows do
// not shift.
int CListCtrl::InsertColumn(int col, LPCTSTR heading, int, int, int) {
  auto& c = Headless().columns;
  if (col < 0) return -1;
  if (col > static_cast<int>(c.size())) col = static_cast<int>(c.size());
  c.insert(c.begin() + col, CString(heading));
  return col;
}

// Only the heading goes; each row's cells keep their positions.
BOOL CListCtrl::DeleteColumn(int col) {
  auto& c = Headless().columns;
  if (col < 0 || col >= static_cast<int>(c.size())) return FALSE;
  c.erase(c.begin() + col);
  return TRUE;
}

int CListCtrl::GetColumnCount() const {
  return static_cast<int>(Headless().columns.size());
}

// The index is clamped as in InsertColumn: a negative index fails with -1, and one past the end
// appends and returns where the row landed. The new row holds one cell, the text.
int CListCtrl::InsertItem(int item, LPCTSTR text) {
  auto& w = Headless();
  if (item < 0) return -1;
  if (item > static_cast<int>(w.rows.size())) item = static_cast<int>(w.rows.size());
  standin::ListViewRow row;
  row.cells.push_back(CString(text));
  // Under LVS_EX_CHECKBOXES a row starts with state image 1, which GetCheck reads as unchecked.
  if (w.listExStyle & LVS_EX_CHECKBOXES) row.state = INDEXTOSTATEIMAGEMASK(1);
  w.rows.insert(w.rows.begin() + item, row);
  return item;
}

BOOL CListCtrl::DeleteItem(int item) {
  auto& w = Headless();
  if (!valid(w, item)) return FALSE;
  w.rows.erase(w.rows.begin() + item);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  Headless().rows.clear();
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  return static_cast<int>(Headless().rows.size());
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
  auto& w = Headless();
  if (!valid(w, item) || subItem < 0) return FALSE;
  auto& cells = w.rows[static_cast<size_t>(item)].cells;
  // Cells grow on demand: setting sub-item 3 on a row with one cell resizes it to four, with cells
  // 1 and 2 empty.
  if (static_cast<int>(cells.size()) <= subItem) cells.resize(static_cast<size_t>(subItem) + 1);
  cells[static_cast<size_t>(subItem)] = text;
  return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  auto& w = Headless();
  if (!valid(w, item) || subItem < 0) return CString();
  auto& cells = w.rows[static_cast<size_t>(item)].cells;
  // A sub-item past the row's cells reads as empty rather than failing, so a row may hold fewer
  // cells than there are columns.
  return subItem < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(subItem)] : CString();
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  auto& w = Headless();
  if (!valid(w, item)) return FALSE;
  w.rows[static_cast<size_t>(item)].data = data;
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  auto& w = Headless();
  return valid(w, item) ? w.rows[static_cast<size_t>(item)].data : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  auto& w = Headless();
  // Item -1 sets the state of every row.
  if (item == -1) {
    for (auto& r : w.rows) r.state = (r.state & ~mask) | (state & mask);
    return TRUE;
  }
  if (!valid(w, item)) return FALSE;
  auto& r = w.rows[static_cast<size_t>(item)];
  // A single-selection list keeps one selected row.
  if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (w.style & LVS_SINGLESEL))
    for (auto& other : w.rows) other.state &= ~static_cast<UINT>(LVIS_SELECTED);
  // Only bits in mask change. For a row with LVIS_SELECTED and LVIS_FOCUSED, SetItemState(i, 0,
  // LVIS_SELECTED) leaves LVIS_FOCUSED set.
  r.state = (r.state & ~mask) | (state & mask);
  return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  auto& w = Headless();
  return valid(w, item) ? w.rows[static_cast<size_t>(item)].state & mask : 0;
}

int CListCtrl::GetNextItem(int start, int flags) const {
  auto& w = Headless();
  // The search starts at start + 1, so -1 begins at row 0. When both flags are given, a row needs
  // both bits, and flags 0 takes the next row. The result is -1 when no row matches.
  for (int i = start + 1; i < static_cast<int>(w.rows.size()); ++i) {
    UINT s = w.rows[static_cast<size_t>(i)].state;
    if ((flags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) continue;
    if ((flags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

UINT CListCtrl::GetSelectedCount() const {
  UINT n = 0;
  for (auto& r : Headless().rows)
    if (r.state & LVIS_SELECTED) ++n;
  return n;
}

// A position is the index of the selected row plus one; null ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  int i = GetNextItem(-1, LVNI_SELECTED);
  // The + 1 keeps row 0 from turning into a null position.
  return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(i + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  // With rows 2 and 5 selected, the first position is 3. This call returns 2 and sets pos to 6;
  // the next returns 5 and sets pos to null.
  int i = static_cast<int>(reinterpret_cast<uintptr_t>(pos)) - 1;
  int next = GetNextItem(i, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(next + 1));
  return i;
}

BOOL CListCtrl::GetCheck(int item) const {
  // The state image index sits in the bits of LVIS_STATEIMAGEMASK from bit 12 up. Only index 2
  // counts as checked, so image 1 or no image reads as unchecked.
  return (GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) == 2;
}

BOOL CListCtrl::SetCheck(int item, BOOL check) {
  // This goes through SetItemState, so a bad row returns FALSE and item -1 sets every row.
  return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
  DWORD old = Headless().listExStyle;
  // The whole style is replaced with no mask, and the old one is returned. Rows already present
  // keep their state images; only rows inserted later get the checkbox image.
  Headless().listExStyle = exStyle;
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const {
  return Headless().listExStyle;
}
