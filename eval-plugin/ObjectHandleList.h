// The object handle list of area and length fields: "Object(<1F;2A>)", hexadecimal entity
// handles separated by ";", each looked up in the drawing the field is evaluated in.
#pragma once
#include "StdAfx.h"

// The handle items of a code text, in order (repeats kept, empty items skipped, no trimming).
// kEvalInvalidCode when the text does not begin with "Object(" (any letter case).
int ReadObjectHandleList(const CString& text, CStringArray& handles);

// The object a handle text names in db; false when there is none (or no db).
bool ObjectIdFromHandle(AcDbDatabase* db, const CString& handle, AcDbObjectId& id);

// Adds contribution(id) for every item of the list that names an object of db; items that do
// not are skipped. kEvalSuccess, or kEvalInvalidCode for a text that is no handle list.
int SumOverObjectHandles(AcDbDatabase* db, const CString& text, double (*contribution)(AcDbObjectId id), double& sum);
