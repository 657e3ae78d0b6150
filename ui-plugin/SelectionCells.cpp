// Splitting, counting and expanding a selection address.
#include "SelectionCells.h"
#include "CellReference.h"
#include "StringTokenizer.h"
#include "TableCellField.h"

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
      if (!CCellReference::ParseRangeStart(token, r1, c1)) r1 = c1 = 0;
      if (!CCellReference::ParseRangeEnd(token, r2, c2)) r2 = c2 = 0;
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

void expandSelection(const std::vector<CSelectionItem>& items, const CellTextChooser& choose,
                     CStringArrayEx& cells) {
  auto add = [&](const CString& reference) {
    CString text = choose(reference);
    if (!text.IsEmpty()) cells.Add(text);
  };
  for (const CSelectionItem& item : items) {
    if (!item.range) {
      add(item.text);
      continue;
    }
    if (!item.readable) continue;
    for (int row = item.row1; row <= item.row2; ++row)
      for (int column = item.column1; column <= item.column2; ++column) add(formatCellReference(row, column));
  }
}
