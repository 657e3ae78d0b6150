// The cells of an Excel selection address such as "$B$3:$D$7,$F$2": single cells as written,
// ranges visited row by row. The cells are counted before they are made, so that a selection
// of whole sheets is not turned into millions of texts unasked.
#pragma once
#include "afx.h"
#include <vector>

// One item of the address between commas.
struct CSelectionItem {
  CString text;
  bool range = false;    // holds ":" after its first character
  bool readable = true;  // a single cell always; a range when its corners read and are in order
  int row1 = 0, column1 = 0, row2 = 0, column2 = 0;
  long long cellCount() const;
};

// The last row of an Excel sheet; a corner below it names no cell.
constexpr int kLastSheetRow = 1048576;

std::vector<CSelectionItem> splitSelectionAddress(const CString& selection);
long long countSelectionCells(const std::vector<CSelectionItem>& items);

// Walks the cells of the readable items in order, one at a time: a single cell's own text, a
// range's cells rows outer, columns inner, each as $C$R. A selection of millions of cells is
// walked without a list of them. The items must outlive the cursor.
class CSelectionCursor {
 public:
  explicit CSelectionCursor(const std::vector<CSelectionItem>& items) : m_items(items) {}
  // The next cell; false past the last one.
  bool Next(CString& reference);

 private:
  const std::vector<CSelectionItem>& m_items;
  size_t m_item = 0;
  // The next cell of the range being walked; row 0 while no range is.
  int m_row = 0, m_column = 0;
};
