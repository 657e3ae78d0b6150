// The object handle list of area and length fields (fieldcodes/AreaLengthCode.h): hexadecimal
// entity handles, each looked up in the drawing the field is evaluated in.
#pragma once
#include "StdAfx.h"
#include "AcValue.h"

// The object a handle text names in db; false when there is none (or no db).
bool objectIdFromHandle(AcDbDatabase* db, const CString& handle, AcDbObjectId& id);

// Sets value to the sum of contribution(id) over the items of the list that name an object of
// db, in order; repeated items count each time, empty items and items that name nothing are
// skipped, and items are used as written (no blanks trimmed). kEvalSuccess, or
// kEvalInvalidCode (value untouched) for a text that is no handle list.
int sumOverObjectHandles(AcDbDatabase* db, const CString& text, double (*contribution)(AcDbObjectId id),
                         AcValue& value);
