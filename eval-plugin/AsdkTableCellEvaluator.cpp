// The table cell evaluator: Table(<handle>).$C$R, read without regard to letter case.
#include "AsdkTableCellEvaluator.h"
#include "CellReference.h"
#include "ObjectHandleList.h"
#include "dbtable.h"
#include "AcValue.h"

namespace {
// Row and column are zero-based here. The release 16 branch copies the string the host allocates
// and then frees it. The other branch reads the text with the kIgnoreMtextFormat option, so
// formatting codes are left out.
CString CellText(const AcDbTable* table, int row, int column) {
#ifdef TALLYVER_R16
  ACHAR* text = table->textString(row, column);
  CString result = text ? text : _T("");
  if (text) acutDelString(text);
  return result;
#else
  AcString text;
  table->textString(row, column, AcValue::kIgnoreMtextFormat, text);
  return CString(text.kTCharPtr());
#endif
}
}  // namespace

int AsdkTableCellEvaluator::ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) {
  CString code;
  int status = ReadCodeText(field, code);
  if (status != kEvalSuccess) return status;

  CString handle, cell;
#ifdef TALLYVER_R16
  // Release 16 wrote the handle without angle brackets.
  if (!readRelease16TableCellReference(code, &handle, &cell)) return kEvalInvalidCode;
#else
  if (!readTableCellReference(code, &handle, &cell)) return kEvalInvalidCode;
#endif

  AcDbObjectId tableId;
  if (!objectIdFromHandle(db, handle, tableId)) return kEvalInvalidCode;

  int row = 0, column = 0;
  // The address in the code is one-based, so a row or column below 1 is rejected. A parsed row 3,
  // column 2 reads cell (2, 1) at the call below.
  if (!CCellReference::ParseCellAddress(cell, row, column) || row < 1 || column < 1) return kEvalInvalidCode;

  AcDbTable* table = nullptr;
  // A handle that names no table, or an object that cannot be opened, makes the code invalid
  // rather than an other error.
  if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) return kEvalInvalidCode;
  CString text = CellText(table, row - 1, column - 1);
  // The text is already copied into a CString, so the table can be closed before the value is set.
  table->close();
  value.set(text.GetString());
  return kEvalSuccess;
}
