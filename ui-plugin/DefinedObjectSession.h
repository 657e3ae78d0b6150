// The session list of defined objects and the value service that reads their texts, from the
// working drawing or from other drawings' files.
#pragma once
#include "StdAfx.h"

#include "DefinedObject.h"

// Every defined object met since the plug-in loaded, with its last text; only ever appended to,
// and never two records of one drawing and handle.
extern CDefinedObjectArray g_definedObjectSession;

// Message 100: adds every defined object of the store that the session list does not hold yet.
void refreshDefinedObjectSession();
// Message 101: the end of a batch leaves the session list as it is.
void endDefinedObjectSession();
// The Tallyver_List_DefObj_InSession command: one line per session record, in list order.
void printDefinedObjectSession();

// The value service: value receives the text of the object, or a message. 3 (invalid input) for
// a missing drawing, the read status for a drawing that cannot be read, else 0.
Acad::ErrorStatus getDefinedObjectValue(CString drawing, CString handle, CString property, CString& value);
// The text and display type of the entity with that handle; type is unchanged on failure.
Acad::ErrorStatus readObjectText(AcDbDatabase* db, const CString& handle, CString& type, CString& text);
// "AcDbMText" -> "M Text": "AcDb" dropped, a blank before every later capital.
CString getDisplayTypeName(const CString& className);
// Both null, or both valid and less than half a second apart.
bool isSameFileTime(const COleDateTime& a, const COleDateTime& b);
