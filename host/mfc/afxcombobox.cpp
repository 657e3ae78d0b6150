// Headless combo box search and drop-down width, following the CB_ message results; the items
// and selection are kept by CHeadlessItems.
#include "afxcombobox.h"

int CComboBox::FindStringExact(int start, LPCTSTR text) const {
  int n = GetCount();
  if (!text || n == 0) return CB_ERR;
  int from = start < 0 || start >= n ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (from + k) % n;
    if (m_items.Text(i).CompareNoCase(text) == 0) return i;
  }
  return CB_ERR;
}

int CComboBox::SetDroppedWidth(UINT width) {
  if (static_cast<int>(width) < 0) return CB_ERR;
  m_droppedWidth = static_cast<int>(width);
  return m_droppedWidth;
}
