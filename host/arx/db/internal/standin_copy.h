// Copies of objects and deep clones: the stand-in's copying, by each class's own field table.
#pragma once
#include "dbmain.h"
#include "dbidmap.h"

namespace standin {

// A new object of the same class holding the same fields, not in any database; null when the
// class cannot be created.
HOST_API_BEGIN
AcDbObject* copyObjectData(const AcDbObject* source);

// Clones the objects, and everything each one owns, under a new owner (a block table record
// for entities), recording every pair in the mapping; editor reactors hear beginDeepClone and
// endDeepClone around it. References between cloned objects are not re-pointed.
Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& ids, const AcDbObjectId& owner,
                                   AcDbIdMapping& mapping);
HOST_API_END

}  // namespace standin
