// The category and the field kinds that the Field dialog hook serves, one row per kind: its ids,
// its name, its page and the template that page is made from; and the two small choices the
// hook makes (which code the dialog shows, which message a failed field gets).
#pragma once
#include "afx.h"

class AsdkFieldOptionDialog;
class CAcFdUiFieldDialog;
class CAcFdUiFieldDialogHook;

constexpr UINT kTallyverCategoryId = 72345;

struct CFieldKind {
  UINT fieldId;
  LPCTSTR evaluatorId;
  UINT nameId;  // string table
  // The template of the kind's page; a pop-up template is shown in the dialog as a child.
  UINT templateId;
  // Its place among the evaluator ids the hook reports, which is not the order of the names.
  int evaluatorRank;
  // Makes the kind's page from the plug-in's resources when a Field dialog opens.
  AsdkFieldOptionDialog* (*createPage)(CAcFdUiFieldDialogHook* pHook, CAcFdUiFieldDialog* pFieldDlg);
};
// In the order the hook lists the names. Release 16 serves the first six.
extern const CFieldKind kFieldKinds[];
extern const int kFieldKindCount;

const CFieldKind* findFieldKind(UINT fieldId);
// Evaluator ids compare without case; null for a kind this build does not serve.
const CFieldKind* findFieldKindByEvaluator(const CString& evaluatorId);
// Appends the evaluator ids by their rank; returns how many the array then holds.
INT_PTR listEvaluatorIds(CStringArray* ids);

// A code the user typed into the dialog wins while it is not blank (trimmed); else the page's.
CString chooseFieldCode(BOOL typedCodeDirty, CString typedCode, const CString& pageCode);
// Message of a field that does not evaluate: status 4 means no evaluator took the code.
UINT fieldErrorMessageId(int evaluationStatus);
