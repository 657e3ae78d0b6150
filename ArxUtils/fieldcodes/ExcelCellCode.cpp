// Writing and cutting the Excel cell code.
#include "ExcelCellCode.h"

CString buildExcelCellFieldCode(const CString& path, const CString& sheet, const CString& cell) {
  return buildFieldCode(kExcelCellEvaluatorId, path + _T(":") + sheet + _T(":") + cell);
}

int excelCellPathEnd(const CString& code) {
  const int last = code.ReverseFind(_T(':'));
  // The last colon must come after the first character and before the end, so the cell is never
  // empty.
  if (last <= 0 || last + 1 >= code.GetLength()) return -1;
  // The colon before the last one: the sheet lies between them.
  int middle = last - 1;
  while (middle >= 0 && code[middle] != _T(':')) --middle;
  // Middle at or below 0 means no path or an empty one; middle right before last means an empty
  // sheet. For "C:\a.xls:S1:A1" last is 11 and middle is 8: path "C:\a.xls", sheet "S1", cell
  // "A1".
  if (middle <= 0 || middle + 1 >= last) return -1;
  return middle;
}

void splitExcelCellSheetAndCell(const CString& code, int pathEnd, CString& sheet, CString& cell) {
  const int last = code.ReverseFind(_T(':'));
  // The sheet runs from after pathEnd up to the last colon, last - pathEnd - 1 characters.
  sheet = code.Mid(pathEnd + 1, last - pathEnd - 1);
  cell = code.Mid(last + 1);
}

bool splitExcelCellCode(const CString& code, CString& path, CString& sheet, CString& cell) {
  const int pathEnd = excelCellPathEnd(code);
  if (pathEnd < 0) return false;
  path = code.Left(pathEnd);
  splitExcelCellSheetAndCell(code, pathEnd, sheet, cell);
  return true;
}
