// Deep cloning with tracing: objects cloned under a new owner, the primary clones moved by a
// matrix, and the id mapping printed pair by pair. A null database is the working one.
#pragma once
#include "ArxUtils.h"
#include "dbidmap.h"
#include "gemat3d.h"

// The mapping's pairs between two lines of asterisks, under "EVENT: " and the event's name.
void printIdMapping(const AcDbIdMapping& mapping, const TCHAR* eventName);
// Clones the objects under the owner; the primary clones are transformed by the matrix.
Acad::ErrorStatus deepCloneAndTransform(AcDbDatabase* db, const AcDbObjectIdArray& ids, AcDbObjectId ownerId,
                                        const AcGeMatrix3d& matrix, bool verbose);
Acad::ErrorStatus cloneObjectsInto(AcDbDatabase* db, const AcDbObjectIdArray& ids, AcDbObjectId ownerId,
                                   bool verbose);
Acad::ErrorStatus deepCloneAndTransformOne(AcDbDatabase* db, AcDbObjectId id, AcDbObjectId ownerId,
                                           const AcGeMatrix3d& matrix, bool verbose);
Acad::ErrorStatus cloneObjectInto(AcDbDatabase* db, AcDbObjectId id, AcDbObjectId ownerId, bool verbose);
