// Ids, entity names and handles.
#include "r16/IdUtils.h"
#include "r16/UtilErrorLine.h"
#include "acutads.h"

Acad::ErrorStatus getEntityName(AcDbObjectId id, ads_name name) {
  return acdbGetAdsName(name, id);
}

Acad::ErrorStatus getObjectIdFromEname(const ads_name name, AcDbObjectId& id) {
  Acad::ErrorStatus es = acdbGetObjectId(id, name);
  if (es != Acad::eOk) printUtilError(es, 2179);
  return es;
}

Acad::ErrorStatus handleToObjectId(AcDbDatabase* db, const TCHAR* handle, AcDbObjectId& id, bool report) {
  id.setNull();
  Acad::ErrorStatus es = Acad::eInvalidInput;
  // Handles are hexadecimal numbers of at most 16 digits; anything else names no object.
  const size_t length = handle ? _tcslen(handle) : 0;
  // A null or empty handle, or one over 16 characters, fails here. A non-hex character such as
  // "2G" fails in the loop, before the database is asked.
  bool hex = length > 0 && length <= 16;
  for (size_t i = 0; hex && i < length; ++i)
    hex = _tcschr(_T("0123456789abcdefABCDEF"), handle[i]) != nullptr;
  // The false argument means the lookup never creates an id for an unknown handle.
  if (db && hex) es = db->getAcDbObjectId(id, false, AcDbHandle(handle));
  if (es == Acad::eOk) return Acad::eOk;
  id.setNull();
  if (report)
    acutPrintf(_T("\nERROR: Could not translate handle to objectId (%s)"), errorStatusText(es).GetString());
  // Every failure comes back as eInvalidInput; the lookup's own status shows only in the reported
  // line.
  return Acad::eInvalidInput;
}
