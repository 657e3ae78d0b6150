// Headless combo box search and drop-down width, following the CB_ message results; the items
// and selection are kept by CHeadlessItems.
#include "afxcombobox.h"
#include "headlessitems.h"

CComboBox::CComboBox() : m_items(new CHeadlessItems) {}
CComboBox::~CComboBox() = default;

int CComboBox::GetCount() const {
  return m_items->Count();
}

int CComboBox::AddString(LPCTSTR item) {
  return m_items->Add(item);
}

int CComboBox::InsertString(int index, LPCTSTR item) {
  return m_items->Insert(index, item);
}

int CComboBox::DeleteString(UINT index) {
  return m_items->Delete(static_cast<int>(index));
}

void CComboBox::ResetContent() {
  m_items->Reset();
}

void CComboBox::GetLBText(int index, CString& text) const {
  m_items->Text(index, text);
}

int CComboBox::GetLBTextLen(int index) const {
  return m_items->TextLength(index);
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  return m_items->Data(index);
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return m_items->SetData(index, data);
}

int CComboBox::GetCurSel() const {
  return m_items->Selection();
}

int CComboBox::SetCurSel(int index) {
  return m_items->Select(index);
}

int CComboBox::FindStringExact(int start, LPCTSTR text) const {
  int n = GetCount();
  if (!text || n == 0) return CB_ERR;
  int from = start < 0 || start >= n ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (from + k) % n;
    if (m_items->Text(i).CompareNoCase(text) == 0) return i;
  }
  return CB_ERR;
}

int CComboBox::SetDroppedWidth(UINT width) {
  if (static_cast<int>(width) < 0) return CB_ERR;
  m_droppedWidth = static_cast<int>(width);
  return m_droppedWidth;
}
