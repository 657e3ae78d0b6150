// Headless list box items and selection, following the LB_ message results.
#include "afxlistbox.h"

int CListBox::AddString(LPCTSTR item) {
  m_items.push_back(CString(item));
  m_data.push_back(0);
  return GetCount() - 1;
}

int CListBox::InsertString(int index, LPCTSTR item) {
  if (index == -1) return AddString(item);
  if (index < 0 || index > GetCount()) return LB_ERR;
  m_items.insert(m_items.begin() + index, CString(item));
  m_data.insert(m_data.begin() + index, 0);
  if (m_curSel >= index) ++m_curSel;
  return index;
}

int CListBox::DeleteString(UINT index) {
  int i = static_cast<int>(index);
  if (!valid(i)) return LB_ERR;
  m_items.erase(m_items.begin() + i);
  m_data.erase(m_data.begin() + i);
  if (m_curSel == i) m_curSel = LB_ERR;
  else if (m_curSel > i) --m_curSel;
  return GetCount();
}

void CListBox::ResetContent() {
  m_items.clear();
  m_data.clear();
  m_curSel = LB_ERR;
}

void CListBox::GetText(int index, CString& text) const {
  if (valid(index)) text = m_items[static_cast<size_t>(index)];
  else text.Empty();
}

int CListBox::GetTextLen(int index) const {
  return valid(index) ? m_items[static_cast<size_t>(index)].GetLength() : LB_ERR;
}

int CListBox::SetCurSel(int index) {
  if (!valid(index)) {
    m_curSel = LB_ERR;
    return LB_ERR;
  }
  m_curSel = index;
  return index;
}

DWORD_PTR CListBox::GetItemData(int index) const {
  return valid(index) ? m_data[static_cast<size_t>(index)] : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  if (!valid(index)) return LB_ERR;
  m_data[static_cast<size_t>(index)] = data;
  return LB_OKAY;
}
