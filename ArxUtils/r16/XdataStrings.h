// One string of extended data under an application, on an object given by id or entity name,
// written and read as the evaluation plug-in's source timestamp is.
#pragma once
#include "arxHeaders.h"
#include "afx.h"

// 1 written, 0 when the object cannot be opened or the arguments are refused. append adds the
// text after the application's other strings instead of replacing them.
int setXdataStringById(AcDbObjectId id, const TCHAR* appName, const TCHAR* text, bool append);
int setXdataStringByEname(const ads_name entity, const TCHAR* appName, const TCHAR* text, bool append);
// The application's first string outside 1002 braces; the text is emptied when there is none.
// A null or empty application name is refused, as the setters refuse it.
bool getXdataStringById(AcDbObjectId id, const TCHAR* appName, CString& text);
bool getXdataStringByEname(const ads_name entity, const TCHAR* appName, CString& text);
