// The table cell evaluator: Table(<handle>).$C$R, read without regard to letter case.
#include "AsdkTableCellEvaluator.h"
#include "HostText.h"
#include "dbobjptr.h"
#include "CellReference.h"
#include "ObjectHandleList.h"
#include "RegexMatch.h"
#include "dbtable.h"
#include "AcValue.h"

namespace {
#ifdef TALLYVER_R16
// Release 16 wrote the handle without angle brackets.
const ACHAR* const kPattern = _T("TABLE\\({.*}\\)\\.{.*}");
#else
const ACHAR* const kPattern = _T("TABLE\\([<]*{[A-Z0-9a-z]+}[>]*\\)\\.{.*}");
#endif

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

  code.MakeUpper();
  CStringArray groups;
  if (!regexMatch(code, kPattern, &groups) || groups.GetSize() != 2) return kEvalInvalidCode;

  AcDbObjectId tableId;
  if (!objectIdFromHandle(db, groups[0], tableId)) return kEvalInvalidCode;

  int row = 0, column = 0;
  if (!CCellReference::ParseCellAddress(groups[1], row, column) || row < 1 || column < 1)
    return kEvalInvalidCode;

  AcDbObjectPointer<AcDbTable> table(tableId, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return kEvalInvalidCode;
  value.set(CellText(table, row - 1, column - 1).GetString());
  return kEvalSuccess;
}
