// Headless combo box items, item data and selection, following the CB_ message results.
#include "afxcombobox.h"

int CComboBox::AddString(LPCTSTR item) {
  m_items.push_back({CString(item), 0});
  return GetCount() - 1;
}

int CComboBox::InsertString(int index, LPCTSTR item) {
  if (index == -1) return AddString(item);
  if (index < 0 || index > GetCount()) return CB_ERR;
  m_items.insert(m_items.begin() + index, Item{CString(item), 0});
  if (m_curSel >= index) ++m_curSel;
  return index;
}

int CComboBox::DeleteString(UINT index) {
  int i = static_cast<int>(index);
  if (!valid(i)) return CB_ERR;
  m_items.erase(m_items.begin() + i);
  if (m_curSel == i) m_curSel = CB_ERR;
  else if (m_curSel > i) --m_curSel;
  return GetCount();
}

void CComboBox::ResetContent() {
  m_items.clear();
  m_curSel = CB_ERR;
}

void CComboBox::GetLBText(int index, CString& text) const {
  if (valid(index)) text = m_items[static_cast<size_t>(index)].text;
  else text.Empty();
}

int CComboBox::GetLBTextLen(int index) const {
  return valid(index) ? m_items[static_cast<size_t>(index)].text.GetLength() : CB_ERR;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  return valid(index) ? m_items[static_cast<size_t>(index)].data : static_cast<DWORD_PTR>(CB_ERR);
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  if (!valid(index)) return CB_ERR;
  m_items[static_cast<size_t>(index)].data = data;
  return CB_OKAY;
}

int CComboBox::SetCurSel(int index) {
  m_curSel = valid(index) ? index : CB_ERR;
  return m_curSel;
}

int CComboBox::FindStringExact(int start, LPCTSTR text) const {
  int n = GetCount();
  if (!text || n == 0) return CB_ERR;
  int from = start < 0 || start >= n ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (from + k) % n;
    if (m_items[static_cast<size_t>(i)].text.CompareNoCase(text) == 0) return i;
  }
  return CB_ERR;
}

int CComboBox::SetDroppedWidth(UINT width) {
  if (static_cast<int>(width) < 0) return CB_ERR;
  m_droppedWidth = static_cast<int>(width);
  return m_droppedWidth;
}
