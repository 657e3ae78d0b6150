// Writing the defined object code and the page's and the evaluator's splits of it.
#include "DefinedObjectCode.h"

namespace {
// The drawing before the first "|"; the rest after it. False when the "|" is missing or first.
bool cutDrawing(const CString& text, CString& drawing, CString& rest) {
  const int bar = text.Find(_T('|'));
  if (bar <= 0) return false;
  drawing = text.Left(bar);
  rest = text.Mid(bar + 1);
  return true;
}

void cutAtDot(const CString& rest, int dot, CString& handle, CString& property) {
  if (dot <= 0) return;
  handle = rest.Left(dot);
  property = rest.Mid(dot + 1);
}
}  // namespace

CString buildDefinedObjectFieldCode(const CString& drawingPath, const CString& handle,
                                    const CString& property) {
  return buildFieldCode(kDefinedObjectEvaluatorId, drawingPath + _T("|") + handle + _T(".") + property);
}

void splitDefinedObjectData(const CString& text, CString& drawing, CString& handle, CString& property) {
  drawing.Empty();
  handle.Empty();
  property.Empty();
  CString rest;
  if (cutDrawing(text, drawing, rest)) cutAtDot(rest, rest.ReverseFind(_T('.')), handle, property);
}

void splitDefinedObjectCode(const CString& text, CString& drawing, CString& handle, CString& property) {
  drawing.Empty();
  handle.Empty();
  property.Empty();
  CString rest;
  if (cutDrawing(text, drawing, rest)) cutAtDot(rest, rest.Find(_T('.')), handle, property);
}
