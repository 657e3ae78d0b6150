// Headless combo box over the window state, following the CB_ message results.
#include "afxwin.h"
#include "standin_window.h"

// Each method hands on to the item store of the window state; before Attach or Create, that is the
// object's own detached state.
int CComboBox::GetCount() const {
  return Headless().items.Count();
}

int CComboBox::AddString(LPCTSTR item) {
  auto& w = Headless();
  // With CBS_SORT the item goes at the index that SortedIndex picks, which keeps the list in
  // order; without it, the item is appended.
  if (!(w.style & CBS_SORT)) return w.items.Add(item);
  return w.items.Insert(w.items.SortedIndex(item), item);
}

int CComboBox::InsertString(int index, LPCTSTR item) {
  return Headless().items.Insert(index, item);
}

int CComboBox::DeleteString(UINT index) {
  return Headless().items.Delete(static_cast<int>(index));
}

void CComboBox::ResetContent() {
  Headless().items.Reset();
}

void CComboBox::GetLBText(int index, CString& text) const {
  Headless().items.Text(index, text);
}

int CComboBox::GetLBTextLen(int index) const {
  return Headless().items.TextLength(index);
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  return Headless().items.Data(index);
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return Headless().items.SetData(index, data);
}

int CComboBox::GetCurSel() const {
  return Headless().items.Selection();
}

int CComboBox::SetCurSel(int index) {
  return Headless().items.Select(index);
}

int CComboBox::FindStringExact(int start, LPCTSTR text) const {
  return Headless().items.Find(start, text, true);
}

int CComboBox::FindString(int start, LPCTSTR text) const {
  return Headless().items.Find(start, text, false);
}

// The match is by prefix, not by the whole text; when nothing matches, the selection stays as it
// was and CB_ERR comes back.
int CComboBox::SelectString(int start, LPCTSTR text) {
  int i = FindString(start, text);
  return i == CB_ERR ? CB_ERR : SetCurSel(i);
}

int CComboBox::SetDroppedWidth(UINT width) {
  // A width above INT_MAX turns negative in the cast; for example, (UINT)-5 comes back as -5 and
  // is refused with CB_ERR.
  if (static_cast<int>(width) < 0) return CB_ERR;
  Headless().droppedWidth = static_cast<int>(width);
  return Headless().droppedWidth;
}

int CComboBox::GetDroppedWidth() const {
  return Headless().droppedWidth;
}
