// Values as text, for listings and traces. Each routine writes the text into the caller's
// string and returns it. Numbers go through the host's own conversions (units and precision
// as the host takes them), into buffers sized for any number they can write.
#pragma once
#include "arxHeaders.h"
#include "afx.h"
#include "gepnt2d.h"
#include "gepnt3d.h"
#include "windows.h"

const TCHAR* point3dToText(const AcGePoint3d& point, int unit, int precision, CString& text);
const TCHAR* point2dToText(const AcGePoint2d& point, int unit, int precision, CString& text);
const TCHAR* point3dToParenText(const AcGePoint3d& point, int unit, int precision, CString& text);
const TCHAR* point2dToParenText(const AcGePoint2d& point, int unit, int precision, CString& text);
// Full precision, "%.15g".
const TCHAR* point3dToRawText(const AcGePoint3d& point, CString& text);
const TCHAR* point2dToRawText(const AcGePoint2d& point, CString& text);
const TCHAR* intToText(int value, CString& text);
// The first word of the object's entity name, in hexadecimal.
const TCHAR* enameToText(const AcDbObject* object, CString& text);
const TCHAR* pointerToText(const void* address, CString& text);
// "h Hr., m Min., s Sec, ms Msec".
const TCHAR* dateTimeToText(const SYSTEMTIME& time, CString& text);
const TCHAR* angleToText(double angle, int unit, int precision, CString& text);
const TCHAR* realToText(double value, int unit, int precision, CString& text);
const TCHAR* boolToText(bool flag, CString& text);
const TCHAR* booleanToText(int flag, CString& text);
// A negative index counts as its absolute value; 0 "ByBlock", 256 "ByLayer"; with names, 1 to 7
// are "1-Red" to "7-White".
const TCHAR* colorIndexToText(int index, bool withNames, CString& text);
// "<class handle>"; "AcDbObjectId::kNull" for a null id, the status text when it cannot be opened.
const TCHAR* objectIdToText(AcDbObjectId id, CString& text);
const TCHAR* objectToText(const AcDbObject* object, CString& text);
// The database's address and file name; "NULL" for none.
const TCHAR* databaseToText(AcDbDatabase* db, CString& text);
