// Headless list box: the items and selection are kept by CHeadlessItems.
#include "afxlistbox.h"
#include "headlessitems.h"

CListBox::CListBox() : m_items(new CHeadlessItems) {}
CListBox::~CListBox() = default;

int CListBox::GetCount() const {
  return m_items->Count();
}

int CListBox::AddString(LPCTSTR item) {
  return m_items->Add(item);
}

int CListBox::InsertString(int index, LPCTSTR item) {
  return m_items->Insert(index, item);
}

int CListBox::DeleteString(UINT index) {
  return m_items->Delete(static_cast<int>(index));
}

void CListBox::ResetContent() {
  m_items->Reset();
}

void CListBox::GetText(int index, CString& text) const {
  m_items->Text(index, text);
}

int CListBox::GetTextLen(int index) const {
  return m_items->TextLength(index);
}

DWORD_PTR CListBox::GetItemData(int index) const {
  return m_items->Data(index);
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  return m_items->SetData(index, data);
}

int CListBox::GetCurSel() const {
  return m_items->Selection();
}

int CListBox::SetCurSel(int index) {
  return m_items->Select(index);
}
