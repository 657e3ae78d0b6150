// Splitting, counting and expanding a selection address.
#include "SelectionCells.h"
#include "CellReference.h"
#include "StringTokenizer.h"
#include "TableCellField.h"

// A single cell counts 1 and an unreadable range counts 0. The product is taken in 64 bits.
// Example: $B$3:$D$7 spans rows 3..7 and columns 2..4, so it gives 5 * 3 = 15.
long long CSelectionItem::cellCount() const {
  if (!range) return 1;
  if (!readable) return 0;
  return static_cast<long long>(row2 - row1 + 1) * (column2 - column1 + 1);
}

std::vector<CSelectionItem> splitSelectionAddress(const CString& selection) {
  std::vector<CSelectionItem> items;
  CStringTokenizer tokens(selection, _T(","));
  CString token;
  while (tokens.NextToken(token)) {
    CSelectionItem item;
    item.text = token;
    item.range = token.Find(_T(':')) > 0;
    if (item.range) {
      int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
      // A corner that fails to parse becomes 0, which fails the readable check below; the item's
      // corners then stay 0.
      if (!CCellReference::ParseRangeStart(token, r1, c1)) r1 = c1 = 0;
      if (!CCellReference::ParseRangeEnd(token, r2, c2)) r2 = c2 = 0;
      // Example: $D$7:$B$3 has c2 = 2 below c1 = 4, so it is unreadable and yields no cells.
      item.readable = r1 >= 1 && c1 >= 1 && r2 >= r1 && c2 >= c1 && r2 <= kLastSheetRow;
      if (item.readable) {
        item.row1 = r1;
        item.column1 = c1;
        item.row2 = r2;
        item.column2 = c2;
      }
    }
    items.push_back(item);
  }
  return items;
}

long long countSelectionCells(const std::vector<CSelectionItem>& items) {
  long long count = 0;
  for (const CSelectionItem& item : items) count += item.cellCount();
  return count;
}

bool CSelectionCursor::Next(CString& reference) {
  while (m_item < m_items.size()) {
    const CSelectionItem& item = m_items[m_item];
    if (!item.range) {
      ++m_item;
      reference = item.text;
      return true;
    }
    if (!item.readable) {
      ++m_item;
      continue;
    }
    // Row 0 means this range has not started yet, so its first cell is the top-left corner.
    if (m_row == 0) {
      m_row = item.row1;
      m_column = item.column1;
    }
    reference = formatCellReference(m_row, m_column);
    // Past the last column the walk moves to the next row's first column; past the last row it
    // resets to 0 and moves to the next item. Example: $B$3:$C$4 gives $B$3, $C$3, $B$4, $C$4.
    if (++m_column > item.column2) {
      m_column = item.column1;
      if (++m_row > item.row2) {
        m_row = 0;
        ++m_item;
      }
    }
    return true;
  }
  return false;
}
