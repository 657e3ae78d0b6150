// Building and splitting the codes of the defined object page.
#include "DefinedObjectField.h"

namespace {
const TCHAR* const kEvaluatorId = _T("AcDefinedObj");
}

CString buildDefinedObjectCode(const CString& drawingPath, const CString& objectItem,
                               const CString& property) {
  CString code;
  if (objectItem.IsEmpty() || drawingPath.IsEmpty() || property.IsEmpty()) {
    code.Format(_T("%%<\\%s >%%"), kEvaluatorId);
    return code;
  }
  code.Format(_T("%%<\\%s %s|%s.%s>%%"), kEvaluatorId, drawingPath.GetString(),
              handleOfObjectItem(objectItem).GetString(), property.GetString());
  return code;
}

CString definedObjectItem(const CString& handle, const CString& description) {
  if (description.IsEmpty()) return handle;
  CString item;
  item.Format(_T("%s - %s"), handle.GetString(), description.GetString());
  return item;
}

CString handleOfObjectItem(const CString& item) {
  const int blank = item.Find(_T(' '));
  return blank > 0 ? item.Left(blank) : item;
}

void splitDefinedObjectData(const CString& text, CString& drawing, CString& handle, CString& property) {
  drawing.Empty();
  handle.Empty();
  property.Empty();
  const int bar = text.Find(_T('|'));
  if (bar <= 0) return;
  drawing = text.Left(bar);
  const CString rest = text.Mid(bar + 1);
  // The last dot: a handle typed with dots of its own keeps them (and so names no object).
  const int dot = rest.ReverseFind(_T('.'));
  if (dot <= 0) return;
  handle = rest.Left(dot);
  property = rest.Mid(dot + 1);
}
