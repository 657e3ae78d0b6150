// "ExcelCell": the text a cell of an Excel workbook shows, read through the plug-in's own
// invisible Excel, and read again only when the workbook file's last-write time differs from the
// stamp kept on the field.
#pragma once
#include "AsdkFieldEvaluatorBase.h"
#include "AcValue.h"

// Cuts "path:sheet:cell" at its last two colons that do not start the text, so that a drive
// colon stays in the path. False when a part is missing or empty.
bool splitExcelCellCode(const CString& code, CString& path, CString& sheet, CString& cell);
// Where the path of such a code ends (the colon before the sheet), or -1 when a part is missing.
int excelCellPathEnd(const CString& code);

class AsdkExcelCellEvaluator : public AsdkFieldEvaluatorBase {
 public:
  // Ends an Excel that an earlier run left behind.
  AsdkExcelCellEvaluator();
  // Quits the Excel still held, if any.
  ~AsdkExcelCellEvaluator() override;
  const ACHAR* GetEvaluatorName() const override { return _T("ExcelCell"); }
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override;
};
