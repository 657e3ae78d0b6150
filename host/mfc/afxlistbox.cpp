// Headless list boxes over the window state.
#include "afxwin.h"
#include "standin_window.h"

// The items, like the selection and horizontal extent, live in the window state that Headless()
// returns, so every method here reads or changes that state directly.
int CListBox::GetCount() const {
  return Headless().items.Count();
}

// Without LBS_SORT the item is appended; with it, the item goes in at the index SortedIndex gives,
// so the returned index is where it landed rather than the last one.
int CListBox::AddString(LPCTSTR item) {
  auto& w = Headless();
  if (!(w.style & LBS_SORT)) return w.items.Add(item);
  return w.items.Insert(w.items.SortedIndex(item), item);
}

int CListBox::InsertString(int index, LPCTSTR item) {
  return Headless().items.Insert(index, item);
}

// The UINT index becomes an int before Delete sees it, so values above INT_MAX turn negative.
int CListBox::DeleteString(UINT index) {
  return Headless().items.Delete(static_cast<int>(index));
}

void CListBox::ResetContent() {
  Headless().items.Reset();
}

void CListBox::GetText(int index, CString& text) const {
  Headless().items.Text(index, text);
}

int CListBox::GetTextLen(int index) const {
  return Headless().items.TextLength(index);
}

DWORD_PTR CListBox::GetItemData(int index) const {
  return Headless().items.Data(index);
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  return Headless().items.SetData(index, data);
}

int CListBox::GetCurSel() const {
  return Headless().items.Selection();
}

int CListBox::SetCurSel(int index) {
  return Headless().items.Select(index);
}

int CListBox::FindString(int start, LPCTSTR text) const {
  return Headless().items.Find(start, text, false);
}

// FindString and FindStringExact differ only in the last argument passed to Find.
int CListBox::FindStringExact(int start, LPCTSTR text) const {
  return Headless().items.Find(start, text, true);
}

// A failed search returns LB_ERR without calling SetCurSel, so the current selection stays as it
// was; on success the result is SetCurSel's.
int CListBox::SelectString(int start, LPCTSTR text) {
  int i = FindString(start, text);
  return i == LB_ERR ? LB_ERR : SetCurSel(i);
}

// A negative extent is stored as 0.
void CListBox::SetHorizontalExtent(int cxExtent) {
  Headless().horizontalExtent = cxExtent < 0 ? 0 : cxExtent;
}

int CListBox::GetHorizontalExtent() const {
  return Headless().horizontalExtent;
}

void CCheckListBox::SetCheck(int index, int check) {
  Headless().items.SetCheck(index, check);
}

int CCheckListBox::GetCheck(int index) const {
  return Headless().items.Check(index);
}

// Any nonzero BOOL counts as enabled.
void CCheckListBox::Enable(int index, BOOL enabled) {
  Headless().items.SetEnabled(index, enabled != FALSE);
}

BOOL CCheckListBox::IsEnabled(int index) const {
  return Headless().items.Enabled(index);
}
