// Deep cloning with tracing.
#include "r16/CloneUtils.h"
#include "dbapserv.h"
#include "dbobjptr.h"
#include "acutads.h"

namespace {
// Rule of asterisks printed above and below each mapping dump.
const TCHAR* const kStars = _T("*********************************************");

// A null database falls back to the host's working database, which can itself be null when no
// drawing is current, so callers still test the result.
AcDbDatabase* orWorking(AcDbDatabase* db) {
  return db ? db : acdbHostApplicationServices()->workingDatabase();
}

// Clones the objects; then each cloned entity is opened for write and handed to visit with
// whether it is a primary clone. Every entity opened is closed again.
template <typename Visit>
Acad::ErrorStatus cloneAndVisit(AcDbDatabase* db, const AcDbObjectIdArray& ids, AcDbObjectId ownerId,
                                Visit visit) {
  db = orWorking(db);
  if (!db) return Acad::eNoDatabase;
  // deepCloneObjects takes a non-const array, so the caller's ids are copied first.
  AcDbObjectIdArray sources(ids);
  AcDbIdMapping mapping;
  // The primary clones are placed under ownerId, and the mapping gets one pair for each object the
  // clone touched, owned objects included.
  Acad::ErrorStatus es = db->deepCloneObjects(sources, ownerId, mapping);
  if (es != Acad::eOk) return es;
  AcDbIdMappingIter it(mapping);
  for (it.start(); !it.done(); it.next()) {
    AcDbIdPair pair;
    if (!it.getMap(pair) || !pair.isCloned()) continue;
    // AcDbEntityPointer opens only entities, so cloned non-entities fail to open here and are
    // skipped; the pointer closes each entity at the end of its iteration.
    AcDbEntityPointer entity(pair.value(), AcDb::kForWrite);
    if (entity.openStatus() != Acad::eOk) continue;
    Acad::ErrorStatus visited = visit(entity.object(), pair.isPrimary());
    // Only the first failure is kept, but the loop goes on so every clone is visited; for example,
    // visits returning eOk, eInvalidInput, eNotApplicable give eInvalidInput.
    if (visited != Acad::eOk && es == Acad::eOk) es = visited;
  }
  return es;
}
}  // namespace

void printIdMapping(const AcDbIdMapping& mapping, const TCHAR* eventName) {
  acutPrintf(_T("\n%s\n"), kStars);
  acutPrintf(_T("\nEVENT: %s"), eventName ? eventName : _T(""));
  AcDbIdMappingIter it(mapping);
  for (it.start(); !it.done(); it.next()) {
    AcDbIdPair pair;
    if (!it.getMap(pair)) continue;
    CString className = _T("*Unknown*");
    // A clone that cannot be opened for read keeps the class name "*Unknown*".
    AcDbObjectPointer<AcDbObject> clone(pair.value(), AcDb::kForRead);
    if (clone.openStatus() == Acad::eOk) className = getClassName(clone);
    acutPrintf(_T("\nCloned:   <%-20s>"), className.GetString());
    // Ids are printed as their session integers, cast to long to match %ld.
    acutPrintf(_T("\n%ld  -->  %ld"), static_cast<long>(pair.key().asOldId()),
               static_cast<long>(pair.value().asOldId()));
    acutPrintf(_T("\nIsCloned: %ld"), static_cast<long>(pair.isCloned()));
    acutPrintf(_T("\nIsXlated: %ld"), static_cast<long>(pair.isOwnerXlated()));
  }
  acutPrintf(_T("\n%s\n"), kStars);
}

Acad::ErrorStatus deepCloneAndTransform(AcDbDatabase* db, const AcDbObjectIdArray& ids, AcDbObjectId ownerId,
                                        const AcGeMatrix3d& matrix, bool verbose) {
  // Non-primary clones are only traced; a failed transform is returned, while later clones are
  // still transformed.
  return cloneAndVisit(db, ids, ownerId, [&](AcDbEntity* entity, bool primary) {
    if (!primary) {
      if (verbose) acutPrintf(_T("\nCloned: %s"), getClassName(entity).GetString());
      return Acad::eOk;
    }
    Acad::ErrorStatus es = entity->transformBy(matrix);
    if (verbose) acutPrintf(_T("\nCloned And Transformed: %s"), getClassName(entity).GetString());
    return es;
  });
}

Acad::ErrorStatus cloneObjectsInto(AcDbDatabase* db, const AcDbObjectIdArray& ids, AcDbObjectId ownerId,
                                   bool verbose) {
  // Clones are left unchanged, yet each entity is still opened for write by cloneAndVisit.
  return cloneAndVisit(db, ids, ownerId, [&](AcDbEntity* entity, bool) {
    if (verbose) acutPrintf(_T("\nCloned: %s"), getClassName(entity).GetString());
    return Acad::eOk;
  });
}

Acad::ErrorStatus deepCloneAndTransformOne(AcDbDatabase* db, AcDbObjectId id, AcDbObjectId ownerId,
                                           const AcGeMatrix3d& matrix, bool verbose) {
  AcDbObjectIdArray ids;
  // A single id is wrapped in an array for the array form.
  ids.append(id);
  return deepCloneAndTransform(db, ids, ownerId, matrix, verbose);
}

Acad::ErrorStatus cloneObjectInto(AcDbDatabase* db, AcDbObjectId id, AcDbObjectId ownerId, bool verbose) {
  AcDbObjectIdArray ids;
  ids.append(id);
  return cloneObjectsInto(db, ids, ownerId, verbose);
}
