// Item, data, check and selection bookkeeping shared by the headless list and combo boxes.
#include "headlessitems.h"

int CHeadlessItems::Add(LPCTSTR text) {
  Item item;
  item.text = text;
  m_items.push_back(item);
  // The new item is last, so its index is Count()-1.
  return Count() - 1;
}

// An index of -1, or one equal to Count(), adds at the end, and one beyond that returns -1. A
// selection at or after the insert point moves up, so with selection 2, inserting at 1 leaves it
// at 3.
int CHeadlessItems::Insert(int index, LPCTSTR text) {
  if (index == -1) return Add(text);
  if (index < 0 || index > Count()) return -1;
  Item item;
  item.text = text;
  m_items.insert(m_items.begin() + index, item);
  if (m_selection >= index) ++m_selection;
  return index;
}

// Stops after every item that compares less than or equal, ignoring case, so inserting "b" into
// {a, B, c} gives 2 and equal texts keep their insertion order.
int CHeadlessItems::SortedIndex(LPCTSTR text) const {
  int i = 0;
  while (i < Count() && Text(i).CompareNoCase(text) <= 0) ++i;
  return i;
}

int CHeadlessItems::Delete(int index) {
  if (!Valid(index)) return -1;
  m_items.erase(m_items.begin() + index);
  // Deleting the selected item clears the selection, and one after it shifts down. The count that
  // remains is returned.
  if (m_selection == index)
    m_selection = -1;
  else if (m_selection > index)
    --m_selection;
  return Count();
}

void CHeadlessItems::Reset() {
  m_items.clear();
  m_selection = -1;
}

void CHeadlessItems::Text(int index, CString& text) const {
  if (Valid(index))
    text = Text(index);
  else
    text.Empty();
}

int CHeadlessItems::TextLength(int index) const {
  return Valid(index) ? Text(index).GetLength() : -1;
}

DWORD_PTR CHeadlessItems::Data(int index) const {
  // An invalid index yields all bits set.
  return Valid(index) ? m_items[static_cast<size_t>(index)].data : static_cast<DWORD_PTR>(-1);
}

int CHeadlessItems::SetData(int index, DWORD_PTR data) {
  if (!Valid(index)) return -1;
  m_items[static_cast<size_t>(index)].data = data;
  return 0;
}

int CHeadlessItems::Select(int index) {
  m_selection = Valid(index) ? index : -1;
  return m_selection;
}

int CHeadlessItems::Find(int start, LPCTSTR text, bool exact) const {
  int n = Count();
  if (!text || n == 0) return -1;
  CString want(text);
  // The search begins just after start and wraps around, visiting each item once, so with n 3 and
  // start 1 it checks 2, 0, 1. An out-of-range start begins at 0. A non-exact match compares a
  // case-insensitive prefix.
  int from = start < 0 || start >= n ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (from + k) % n;
    const CString& t = Text(i);
    if (exact ? t.CompareNoCase(want) == 0 : t.Left(want.GetLength()).CompareNoCase(want) == 0) return i;
  }
  return -1;
}
