// The Excel cell code, "%<\ExcelCell path:sheet:cell>%": the page and the multi-cell command
// write it, the evaluator and the workbooks manager read its argument text back.
#pragma once
#include "afx.h"
#include "FieldCode.h"

constexpr const TCHAR* kExcelCellEvaluatorId = _T("ExcelCell");

// "%<\ExcelCell path:sheet:cell>%", the parts as given (the incomplete code is the envelope's).
CString buildExcelCellFieldCode(const CString& path, const CString& sheet, const CString& cell);

// Where the path of "path:sheet:cell" ends (the colon before the sheet), or -1 when a part is
// missing or empty. Colons are looked for from the end, and one at the very start does not cut,
// so that a drive colon or a colon in a folder name stays in the path.
int excelCellPathEnd(const CString& code);
// The sheet and the cell after a path that ends at pathEnd (as excelCellPathEnd finds it).
void splitExcelCellSheetAndCell(const CString& code, int pathEnd, CString& sheet, CString& cell);
// Cuts "path:sheet:cell" at its last two colons as above. False, the parts untouched, when a part
// is missing or empty.
bool splitExcelCellCode(const CString& code, CString& path, CString& sheet, CString& cell);
