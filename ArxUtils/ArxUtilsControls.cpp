// Combo and list box helpers: finding an item by its data, sizing a drop-down list.
#include "ArxUtils.h"
#include <algorithm>

int findComboItemByData(CComboBox* combo, DWORD_PTR data) {
  if (!combo) return -1;
  for (int i = 0; i < combo->GetCount(); ++i)
    if (combo->GetItemData(i) == data) return i;
  return -1;
}

int findListItemByData(CListBox* list, DWORD_PTR data) {
  if (!list) return -1;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetItemData(i) == data) return i;
  return -1;
}

void setComboDroppedWidth(CComboBox* combo) {
  if (!combo) return;
  CClientDC dc(combo);
  CFont* font = combo->GetFont();
  CFont* previous = font ? dc.SelectObject(font) : nullptr;
  int widest = 0;
  CString item;
  for (int i = 0; i < combo->GetCount(); ++i) {
    combo->GetLBText(i, item);
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(item).cx) + GetSystemMetrics(SM_CXVSCROLL));
  }
  widest += dc.GetTextExtent(_T(" "), 1).cx;
  if (previous) dc.SelectObject(previous);
  combo->SetDroppedWidth(static_cast<UINT>(widest));
}
