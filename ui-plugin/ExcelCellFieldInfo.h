// One Excel cell field of the drawing as the workbooks manager lists it, and the rules the
// manager keeps: the order of its rows, the workbooks it accepts, the replacement of a workbook
// in a field code, and the ids that the drawing's field list holds.
#pragma once
#include "StdAfx.h"

#include "afxtempl.h"

class CExcelCellFieldInfo {
 public:
  AcDbObjectId m_fieldId;
  CString m_workbook;  // as the field keeps it: a full path or one relative to the drawing
  CString m_worksheet;
  CString m_cell;  // a reference or a name
  CString m_value;
};
typedef CArray<CExcelCellFieldInfo, const CExcelCellFieldInfo&> CExcelCellFieldInfoArray;

// The record of an Excel cell field, from the text its evaluator keeps, or from its code when
// that changed since the evaluator last compiled it; false for a field of another kind, or text
// that does not split into workbook, sheet and cell.
bool readExcelCellFieldInfo(const AcDbField* field, CExcelCellFieldInfo& info);
// Whether row a goes before row b: by workbook, then sheet, then cell, each as text without case.
bool excelCellInfoGoesBefore(const CExcelCellFieldInfo& a, const CExcelCellFieldInfo& b);
// Inserts the record before the first row that does not go before it (before its equals).
void insertExcelCellInfoSorted(CExcelCellFieldInfoArray& rows, const CExcelCellFieldInfo& info);
// A path ending in ".xls" or ".xlsx", compared without case.
bool isExcelWorkbookPath(const CString& path);
// The code with the old workbook replaced by the new one, when the code holds the old text
// (compared with case) exactly once; false, and the code as it was, otherwise.
bool replaceWorkbookInCode(const CString& code, const CString& oldWorkbook, const CString& newWorkbook,
                           CString& changed);
// The field ids of the field list object's data list (as acdbEntGet gives it), in list order:
// the references after its "AcDbIdSet" marker and count.
void fieldListIds(const resbuf* data, AcDbObjectIdArray& ids);
