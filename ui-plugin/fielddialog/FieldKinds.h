// The category and the field kinds that the Field dialog hook serves: field ids, evaluator ids,
// the string ids of their names and the templates of their pages; and the two small choices the
// hook makes (which code the dialog shows, which message a failed field gets).
#pragma once
#include "afx.h"

constexpr UINT kTallyverCategoryId = 72345;

struct CFieldKind {
  UINT fieldId;
  LPCTSTR evaluatorId;
  UINT nameId;  // string table
  UINT templateId;
};
// In the order the hook lists the names. Release 16 serves the first six.
extern const CFieldKind kFieldKinds[];
extern const int kFieldKindCount;

const CFieldKind* findFieldKind(UINT fieldId);
// Evaluator ids compare without case; null for a kind this build does not serve.
const CFieldKind* findFieldKindByEvaluator(const CString& evaluatorId);
// The evaluator ids in the order the hook reports them; returns how many the array then holds.
INT_PTR listEvaluatorIds(CStringArray* ids);

// A code the user typed into the dialog wins while it is not blank (trimmed); else the page's.
CString chooseFieldCode(BOOL typedCodeDirty, CString typedCode, const CString& pageCode);
// Message of a field that does not evaluate: status 4 means no evaluator took the code.
UINT fieldErrorMessageId(int evaluationStatus);
