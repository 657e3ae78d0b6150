// Horizontal extent of a list box from the text extents of its items.
#include "ListBoxExtent.h"
#include <algorithm>

void setListBoxHorizontalExtent(CListBox* box) {
  if (!box) return;
  CClientDC dc(box);
  // A box without a font of its own draws with the DC's font, so measure with that.
  CFont* boxFont = box->GetFont();
  CFont* previous = boxFont ? dc.SelectObject(boxFont) : nullptr;
  int widest = 0;
  CString item;
  for (int i = 0; i < box->GetCount(); ++i) {
    box->GetText(i, item);
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(item).cx));
  }
  if (previous) dc.SelectObject(previous);
  box->SetHorizontalExtent(widest + 4 * GetSystemMetrics(SM_CXBORDER));
}
