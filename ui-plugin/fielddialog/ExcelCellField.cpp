// Field codes of the Excel cell page.
#include "ExcelCellField.h"
#include "CellReference.h"

namespace {
// A whole number above 0, as a user or an older code may give a column.
bool columnNumber(const CString& text, int* number) {
  // With at most nine digits, _ttoi stays inside int range. "0" passes the digit test but fails
  // the final check.
  if (text.IsEmpty() || text.GetLength() > 9) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < _T('0') || text[i] > _T('9')) return false;
  *number = _ttoi(text);
  return *number > 0;
}
}  // namespace

CString buildExcelCellCode(const CExcelCellChoices& c) {
  const bool incomplete = c.path.IsEmpty() || c.sheet.IsEmpty() || c.column.IsEmpty() || c.row.IsEmpty() ||
                          (c.useCellName && c.cellName.IsEmpty());
  // Only the parts that go into the code are checked: the cell name when it is used, else the
  // column and the row.
  if (incomplete || breaksFieldCode(c.path) || breaksFieldCode(c.sheet) ||
      (c.useCellName ? breaksFieldCode(c.cellName) : breaksFieldCode(c.column) || breaksFieldCode(c.row)))
    return buildFieldCode(kExcelCellEvaluatorId, CString());
  if (c.useCellName) return buildExcelCellFieldCode(c.path, c.sheet, c.cellName);
  CString column = c.column;
  int number = 0;
  // Example: column "28" is replaced by CCellReference's letters for 28, while a column already in
  // letters fails columnNumber and is written as typed.
  if (columnNumber(column, &number)) column = CCellReference::ColumnToLetters(number);
  return buildExcelCellFieldCode(c.path, c.sheet, _T("$") + column + _T("$") + c.row);
}

bool readExcelCellPart(const CString& cell, CExcelCellChoices* c) {
  // Any "$" marks an address. Text without one is kept as a cell name without being checked, so
  // this branch never returns false.
  if (cell.Find(_T('$')) < 0) {
    c->cellName = cell;
    c->useCellName = true;
    return true;
  }
  int row = 0, column = 0;
  if (!CCellReference::ParseCellAddress(cell, row, column)) return false;
  c->useCellName = false;
  c->row.Format(_T("%d"), row);
  c->column = CCellReference::ColumnToLetters(column);
  return true;
}
