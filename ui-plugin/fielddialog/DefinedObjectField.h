// The code of a defined-object field as the page writes and reads it: "drawing|handle.property"
// after the evaluator id, and the object items the page lists.
#pragma once
#include "StdAfx.h"

// The one property a defined object offers; a word of the code, not a text of the page.
constexpr const TCHAR* kDefinedObjectContents = _T("Contents");

// "%<\AcDefinedObj drawing|handle.property>%"; the incomplete code "%<\AcDefinedObj >%" while the
// drawing path, the object item or the property is missing.
CString buildDefinedObjectCode(const CString& drawingPath, const CString& objectItem,
                               const CString& property);
// The object item of a record: the handle alone, or "handle - description".
CString definedObjectItem(const CString& handle, const CString& description);
// The handle of an object item: the text up to its first blank, when one stands after the first
// character.
CString handleOfObjectItem(const CString& item);
// The stored argument text split back, not trimmed: the drawing ends at the first "|", the
// handle at the last "." after it. A separator at the very start of its part is not one, and a
// part not found stays empty.
void splitDefinedObjectData(const CString& text, CString& drawing, CString& handle, CString& property);
