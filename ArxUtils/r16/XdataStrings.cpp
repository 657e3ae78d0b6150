/*
 * Writes and reads one extended-data string through writeXdata and readXdata on an object opened
 * by id. The pointer closes the object when it leaves scope. The entity-name variants turn the
 * name into an id and delegate to the id routines.
 */
#include "r16/XdataStrings.h"
#include "XdataString.h"
#include "acutads.h"
#include "dbobjptr.h"

int setXdataStringById(AcDbObjectId id, const TCHAR* appName, const TCHAR* text, bool append) {
  AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
  if (object.openStatus() != Acad::eOk) {
    acutPrintf(_T("acdbOpenEntity failed in setXdata function"));
    return 0;
  }
  // A null text is written as an empty string; append reaches writeXdata as 1 or 0.
  return writeXdata(object, appName, CString(text ? text : _T("")), append ? 1 : 0);
}

int setXdataStringByEname(const ads_name entity, const TCHAR* appName, const TCHAR* text, bool append) {
  AcDbObjectId id;
  // An entity name that does not resolve returns 0 without the message the id path prints.
  if (acdbGetObjectId(id, entity) != Acad::eOk) return 0;
  return setXdataStringById(id, appName, text, append);
}

bool getXdataStringById(AcDbObjectId id, const TCHAR* appName, CString& text) {
  text.Empty();
  // No name would read every application's data: another's string is no answer.
  if (!appName || !*appName) return false;
  AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
  if (object.openStatus() != Acad::eOk) return false;
  CString value;
  int found = readXdata(object, appName, value);
  // Assigned only on a find; text was emptied on entry, so a miss returns false with an empty
  // text.
  if (found) text = value;
  return found != 0;
}

bool getXdataStringByEname(const ads_name entity, const TCHAR* appName, CString& text) {
  AcDbObjectId id;
  // Emptied here as well, since the id routine that would empty it is not reached.
  if (acdbGetObjectId(id, entity) != Acad::eOk) {
    text.Empty();
    acutPrintf(_T("\nacdbGetObjectId failed in FILE: %s;LINE: %d"), _T(__FILE__), __LINE__);
    return false;
  }
  return getXdataStringById(id, appName, text);
}
