// The session list of defined objects, refreshed at the start of every evaluation batch.
#pragma once
#include "StdAfx.h"

// Message 100: adds every defined object of the store that the session list does not hold yet.
void refreshDefinedObjectSession();
// Message 101: the end of a batch leaves the session list as it is.
void endDefinedObjectBatch();
// The value service: the text of a defined object of a drawing, or a message.
Acad::ErrorStatus getDefinedObjectValue(CString drawing, CString handle, CString property, CString& value);
