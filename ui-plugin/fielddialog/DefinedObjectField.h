// The code of a defined-object field as the page writes it (fieldcodes/DefinedObjectCode.h reads
// it back), and the object items the page lists.
#pragma once
#include "StdAfx.h"
#include "fieldcodes/DefinedObjectCode.h"

#ifndef TALLYVER_R16

// "%<\AcDefinedObj drawing|handle.property>%"; the incomplete code "%<\AcDefinedObj >%" while the
// drawing path, the object item or the property is missing.
CString buildDefinedObjectCode(const CString& drawingPath, const CString& objectItem,
                               const CString& property);
// The object item of a record: the handle alone, or "handle - description".
CString definedObjectItem(const CString& handle, const CString& description);
// The handle of an object item: the text up to its first blank, when one stands after the first
// character.
CString handleOfObjectItem(const CString& item);

#endif
