// The table cell evaluator: Table(<handle>).$C$R, read without regard to letter case.
#include "AsdkTableCellEvaluator.h"
#include "HostText.h"
#include "dbobjptr.h"
#include "CellReference.h"
#include "ObjectHandleList.h"
#include "dbtable.h"
#include "AcValue.h"

namespace {
CString CellText(const AcDbTable* table, int row, int column) {
#ifdef TALLYVER_R16
  return takeHostCopy(table->textString(row, column));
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
  if (!CCellReference::ParseCellAddress(cell, row, column) || row < 1 || column < 1) return kEvalInvalidCode;

  AcDbObjectPointer<AcDbTable> table(tableId, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return kEvalInvalidCode;
  value.set(CellText(table, row - 1, column - 1).GetString());
  return kEvalSuccess;
}
