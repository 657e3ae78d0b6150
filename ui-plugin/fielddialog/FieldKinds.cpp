// The field kinds of the Field dialog hook.
#include "FieldKinds.h"
#include "resource.h"

const CFieldKind kFieldKinds[] = {
    {72344, _T("AcLength"), IDS_FIELD_LENGTH, IDD_LENGTH_OPTIONS},
    {72343, _T("AcArea"), IDS_FIELD_AREA, IDD_AREA_OPTIONS},
    {72342, _T("AcBlockCount"), IDS_FIELD_BLOCK_COUNT, IDD_BLOCKCOUNT_OPTIONS},
    {72341, _T("TextField"), IDS_FIELD_TEXT_FILE, IDD_TEXT_FILE_OPTIONS},
    {72340, _T("ExcelCell"), IDS_FIELD_EXCEL_CELL, IDD_EXCEL_CELL_OPTIONS},
    {72339, _T("TableCell"), IDS_FIELD_TABLE_CELL, IDD_TABLE_CELL_OPTIONS},
#ifndef TALLYVER_R16
    {72346, _T("TvExpr"), IDS_FIELD_FORMULA, IDD_FORMULA_OPTIONS},
    {72347, _T("AcDefinedObj"), IDS_FIELD_DEFINED_OBJECT, IDD_DEFINED_OBJECT_OPTIONS},
#endif
};
const int kFieldKindCount = sizeof(kFieldKinds) / sizeof(kFieldKinds[0]);

const CFieldKind* findFieldKind(UINT fieldId) {
  for (const CFieldKind& kind : kFieldKinds)
    if (kind.fieldId == fieldId) return &kind;
  return nullptr;
}

const CFieldKind* findFieldKindByEvaluator(const CString& evaluatorId) {
  for (const CFieldKind& kind : kFieldKinds)
    if (evaluatorId.CompareNoCase(kind.evaluatorId) == 0) return &kind;
  return nullptr;
}

INT_PTR listEvaluatorIds(CStringArray* ids) {
  static const LPCTSTR kOrder[] = {
      _T("AcArea"),    _T("AcLength"),  _T("AcBlockCount"), _T("TextField"),
      _T("ExcelCell"), _T("TableCell"), _T("TvExpr"),       _T("AcDefinedObj"),
  };
  for (LPCTSTR id : kOrder)
    if (findFieldKindByEvaluator(id)) ids->Add(id);
  return ids->GetSize();
}

CString chooseFieldCode(BOOL typedCodeDirty, CString typedCode, const CString& pageCode) {
  if (typedCodeDirty) {
    typedCode.Trim();
    if (!typedCode.IsEmpty()) return typedCode;
  }
  return pageCode;
}

UINT fieldErrorMessageId(int evaluationStatus) {
  return evaluationStatus == 4 ? IDS_NO_EVALUATOR : IDS_INVALID_FIELD_CODE;
}
