// Entity names and entity lists shared by the stand-in's selection, pick and drawing code.
#pragma once
#include "acedads.h"
#include "dbmain.h"
#include <vector>

namespace standin {
HOST_API_BEGIN

AcDbObjectId idFromName(const ads_name name);
void nameFromId(const AcDbObjectId& id, ads_name name);
// The name the host's exchange format gives the object's type ("LINE", "LWPOLYLINE", "INSERT").
CString dxfTypeName(const AcDbObject* object);
// An entity that a layout (model or paper space) owns directly, not erased.
bool isMainEntity(const AcDbObjectId& id);
// Main entities of the database in creation order: of every layout, or of the current space.
std::vector<AcDbObjectId> mainEntities(AcDbDatabase* db, bool allSpaces);

HOST_API_END
}  // namespace standin
