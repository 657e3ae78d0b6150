// Combo and list box helpers: finding an item by its data, sizing a drop-down list.
#include "ArxUtils.h"
#include <algorithm>

namespace {
// Combo and list boxes answer the same item calls.
template <typename Box>
int findItemByData(Box* box, DWORD_PTR data) {
  if (!box) return -1;
  for (int i = 0; i < box->GetCount(); ++i)
    if (box->GetItemData(i) == data) return i;
  return -1;
}
}  // namespace

int findComboItemByData(CComboBox* combo, DWORD_PTR data) {
  return findItemByData(combo, data);
}
int findListItemByData(CListBox* list, DWORD_PTR data) {
  return findItemByData(list, data);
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
