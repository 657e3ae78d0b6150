// Building the codes of the defined object page and its object items.
#include "DefinedObjectField.h"

#ifndef TALLYVER_R16

CString buildDefinedObjectCode(const CString& drawingPath, const CString& objectItem,
                               const CString& property) {
  // A missing drawing path, object item or property gives the evaluator's empty code, so the page
  // never writes a partial reference.
  if (objectItem.IsEmpty() || drawingPath.IsEmpty() || property.IsEmpty())
    return buildFieldCode(kDefinedObjectEvaluatorId, CString());
  return buildDefinedObjectFieldCode(drawingPath, handleOfObjectItem(objectItem), property);
}

CString definedObjectItem(const CString& handle, const CString& description) {
  if (description.IsEmpty()) return handle;
  CString item;
  item.Format(_T("%s - %s"), handle.GetString(), description.GetString());
  return item;
}

// Example: "1A2B - Door" gives "1A2B". An item with no blank, or with a blank at index 0, is
// returned whole.
CString handleOfObjectItem(const CString& item) {
  const int blank = item.Find(_T(' '));
  return blank > 0 ? item.Left(blank) : item;
}

#endif
