// Ids, entity names and handles.
#pragma once
#include "ArxUtils.h"

Acad::ErrorStatus getEntityName(AcDbObjectId id, ads_name name);
// A name without an object id is reported on the command line.
Acad::ErrorStatus getObjectIdFromEname(const ads_name name, AcDbObjectId& id);
// The object of the handle text, never creating an id; eInvalidInput when there is none (with
// report, a line says why).
Acad::ErrorStatus handleToObjectId(AcDbDatabase* db, const TCHAR* handle, AcDbObjectId& id, bool report);
