// The table cell code, "%<\TableCell Table(<handle>).$C$R>%": the page writes it, the evaluator
// reads the cell by it, and the editor reactor points a copied field at the copied table.
#pragma once
#include "afx.h"
#include "FieldCode.h"

constexpr const TCHAR* kTableCellEvaluatorId = _T("TableCell");

// "Table(<2F0>).$B$3" for a table's handle and a cell address; release 16 writes the handle
// without angle brackets.
CString buildTableCellReference(const CString& tableHandle, const CString& cellAddress);
// "%<\TableCell reference>%", also for an empty reference.
CString buildTableCellCode(const CString& reference);

// The table's handle and the cell of the first reference found in the text (the stored argument
// or a whole code), read without letter case: both come back in capitals, the cell running to
// the end of the text. Angle brackets around the handle are optional, and the handle holds only
// letters and digits. False when no reference reads so.
bool readTableCellReference(const CString& text, CString* handle, CString* cell);
// The release-16 evaluator's reading: any text between "TABLE(" and ")." is the handle, brackets
// included, as that release wrote none.
bool readRelease16TableCellReference(const CString& text, CString* handle, CString* cell);
