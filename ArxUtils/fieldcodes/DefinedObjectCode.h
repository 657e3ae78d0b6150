// The defined object code, "%<\AcDefinedObj drawing|handle.property>%": the page writes it and
// reads it back, the evaluator asks the UI plug-in's value service by it.
#pragma once
#include "afx.h"
#include "FieldCode.h"

constexpr const TCHAR* kDefinedObjectEvaluatorId = _T("AcDefinedObj");
// The one property a defined object offers; a word of the code, not a text of the page.
constexpr const TCHAR* kDefinedObjectContents = _T("Contents");

// "%<\AcDefinedObj drawing|handle.property>%", the parts as given.
CString buildDefinedObjectFieldCode(const CString& drawingPath, const CString& handle,
                                    const CString& property);

// Two splits of the stored argument text, side by side, neither trimming its parts: the drawing
// ends at the first "|" (a drawing path may hold dots), a separator at the very start of its part
// is not one, and a part not found stays empty. They differ at the dot. A handle holds no dot,
// so the evaluator cuts at the first; the page cuts at the last, so that a handle typed with dots
// of its own shows whole in its box again (and names no object).
void splitDefinedObjectData(const CString& text, CString& drawing, CString& handle, CString& property);
void splitDefinedObjectCode(const CString& text, CString& drawing, CString& handle, CString& property);
