// The field kinds of the Field dialog hook.
#include "FieldKinds.h"
#include "AsdkAreaLengthOptionDialog.h"
#include "AsdkBlockCntOptionDialog.h"
#include "AsdkExcelRangeOptionDialog.h"
#include "AsdkTableCellFieldOptionDialog.h"
#include "AsdkTextFileFieldOptionDialog.h"
#include "TallyverGlobals.h"
#include "resource.h"
#include "fieldcodes/AreaLengthCode.h"
#include "fieldcodes/BlockCountCode.h"
#include "fieldcodes/DefinedObjectCode.h"
#include "fieldcodes/ExcelCellCode.h"
#include "fieldcodes/FormulaCode.h"
#include "fieldcodes/TableCellCode.h"
#include "fieldcodes/TextFileCode.h"
#include <algorithm>
#include <vector>
#ifndef TALLYVER_R16
#include "AsdkDefinedObjectOptionDialog.h"
#include "AsdkFormulaOptionDialog.h"
#endif

namespace {
// Each row's createPage is one instance of this template. Passing g_moduleInstance loads the
// page's template from the plug-in's resources, and only the returned pointer refers to the new
// page.
template <class TPage>
AsdkFieldOptionDialog* makePage(CAcFdUiFieldDialogHook* pHook, CAcFdUiFieldDialog* pFieldDlg) {
  return new TPage(pHook, pFieldDlg, g_moduleInstance);
}
}  // namespace

// A new kind is a row here, its page class, and its template and name in both resource scripts;
// the page class must make its page from the template its row names.
const CFieldKind kFieldKinds[] = {
    {72344, kLengthEvaluatorId, IDS_FIELD_LENGTH, IDD_LENGTH_OPTIONS, 1, makePage<AsdkLengthOptionDialog>},
    {72343, kAreaEvaluatorId, IDS_FIELD_AREA, IDD_AREA_OPTIONS, 0, makePage<AsdkAreaOptionDialog>},
    {72342, kBlockCountEvaluatorId, IDS_FIELD_BLOCK_COUNT, IDD_BLOCKCOUNT_OPTIONS, 2,
     makePage<AsdkBlockCntOptionDialog>},
    {72341, kTextFileEvaluatorId, IDS_FIELD_TEXT_FILE, IDD_TEXT_FILE_OPTIONS, 3,
     makePage<AsdkTextFileFieldOptionDialog>},
    {72340, kExcelCellEvaluatorId, IDS_FIELD_EXCEL_CELL, IDD_EXCEL_CELL_OPTIONS, 4,
     makePage<AsdkExcelRangeOptionDialog>},
    {72339, kTableCellEvaluatorId, IDS_FIELD_TABLE_CELL, IDD_TABLE_CELL_OPTIONS, 5,
     makePage<AsdkTableCellFieldOptionDialog>},
#ifndef TALLYVER_R16
    {72346, kFormulaEvaluatorId, IDS_FIELD_FORMULA, IDD_FORMULA_OPTIONS, 6,
     makePage<AsdkFormulaOptionDialog>},
    {72347, kDefinedObjectEvaluatorId, IDS_FIELD_DEFINED_OBJECT, IDD_DEFINED_OBJECT_OPTIONS, 7,
     makePage<AsdkDefinedObjectOptionDialog>},
#endif
};
// Counted from the array itself, so the rows left out under TALLYVER_R16 are not counted: six rows
// then, eight otherwise.
const int kFieldKindCount = sizeof(kFieldKinds) / sizeof(kFieldKinds[0]);

// A linear search over the rows; it returns null when no row carries the id.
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

// Only pointers are sorted, so kFieldKinds keeps its name order. The ranks in the table are all
// distinct (0 to 5, or 0 to 7), so the sort's lack of stability cannot reorder equal entries.
// Entries already in ids are kept, and the returned count includes them.
INT_PTR listEvaluatorIds(CStringArray* ids) {
  std::vector<const CFieldKind*> ranked;
  for (const CFieldKind& kind : kFieldKinds) ranked.push_back(&kind);
  std::sort(ranked.begin(), ranked.end(),
            [](const CFieldKind* a, const CFieldKind* b) { return a->evaluatorRank < b->evaluatorRank; });
  for (const CFieldKind* kind : ranked) ids->Add(kind->evaluatorId);
  return ids->GetSize();
}

// typedCode is taken by value so that it can be trimmed here. Example: dirty with "  " gives
// pageCode, and when not dirty the typed text is ignored even if it is not blank.
CString chooseFieldCode(BOOL typedCodeDirty, CString typedCode, const CString& pageCode) {
  if (typedCodeDirty) {
    typedCode.Trim();
    if (!typedCode.IsEmpty()) return typedCode;
  }
  return pageCode;
}

// Every status other than 4 maps to the invalid-code message.
UINT fieldErrorMessageId(int evaluationStatus) {
  return evaluationStatus == 4 ? IDS_NO_EVALUATOR : IDS_INVALID_FIELD_CODE;
}
