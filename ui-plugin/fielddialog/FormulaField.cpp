// Field codes, cell references and nested codes of the formula page.
#include "FormulaField.h"

#ifndef TALLYVER_R16
#include "ArxUtils.h"
#include "FormulaFunctions.h"
#include "TableCellField.h"
#include "afxwin.h"
#include "dbfield.h"
#include "dbid.h"
#include "fieldcodes/ObjectReferenceCode.h"
#include "resource.h"

CString buildFormulaCode(const CString& formulaText, const CString& format) {
  return buildFormulaFieldCode(cleanFormula(formulaText), format);
}

CString cleanFormula(const CString& formulaText) {
  CString formula = formulaText;
  formula.TrimRight(_T(' '));
  formula.TrimLeft(_T(" ="));
  return formula;
}

void listFormulaFunctions(CStringArray* names) {
  for (int i = 0; i < kFunctionCount; ++i)
    if (ExpressionFunctionTable[i].m_bListed) names->Add(ExpressionFunctionTable[i].m_name);
}

CString formatCellName(int row, int column) {
  // A formula names a cell as the table cell field does, without the dollar signs.
  CString name = formatCellReference(row, column);
  name.Remove(_T('$'));
  return name;
}

CString cellReference(const CString& tableHandle, const CString& ownerTableHandle, int row, int column) {
  CString reference = formatCellName(row + 1, column + 1);
  if (!reference.IsEmpty() && tableHandle.CompareNoCase(ownerTableHandle) != 0)
    reference = tableHandle + _T("!") + reference;
  return reference;
}

namespace {
// Every "%<\_ObjId n>%" whose number is the id of an object of the drawing becomes
// "%<\_ObjHandle h>%"; a number of another session names nothing and stays.
CString objectIdsToHandles(CString code) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const int startLength = static_cast<int>(_tcslen(kObjectIdCodeStart));
  for (int at = code.Find(kObjectIdCodeStart); at >= 0; at = code.Find(kObjectIdCodeStart, at + 1)) {
    const int digits = at + startLength;
    int end = digits;
    while (end < code.GetLength() && code[end] >= _T('0') && code[end] <= _T('9')) ++end;
    if (end == digits || code.Mid(end, 2) != _T(">%")) continue;
    const CString number = code.Mid(digits, end - digits);
    // Ids are 64-bit numbers: a 32-bit read would turn a large one into another object.
    AcDbObjectId id;
    if (!findObjectByOldId(db, static_cast<Adesk::IntDbId>(_tcstoi64(number, nullptr, 10)), id)) continue;
    ACHAR handle[17] = {0};
    id.handle().getIntoAsciiBuffer(handle);
    code.Replace(buildObjectIdCode(number), buildObjectHandleCode(handle));
  }
  return code;
}
}  // namespace

CString convertNestedFieldCode(const CString& code) {
  CString text = code;
  int start = 0, end = 0;
  const CString objProp = kObjectPropertyCodeStart;
  if (acdbFindField(text, 0, start, end) == Acad::eOk &&
      text.Mid(start, objProp.GetLength()).CompareNoCase(objProp) == 0)
    text = objectIdsToHandles(text);
  CString spread;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (i > 0) spread += static_cast<TCHAR>(0x1F);
    spread += text[i];
  }
  CString call;
  call.Format(_T("ACAD_FIELD('%s')"), spread.GetString());
  return call;
}

UINT nestedFieldCodeProblem(const CString& trimmedCode) {
  if (!acdbHasFields(trimmedCode)) return IDS_INVALID_NESTED_CODE;
  CString upper = trimmedCode;
  upper.MakeUpper();
  if (upper.Find(_T("%<\\TVEXPR")) >= 0) return IDS_CANNOT_NEST_FORMULA;
  return 0;
}

#endif
