// The editor's current viewport: none in model space, a viewport entity of the layout in paper
// space once one is made current.
#include "aced.h"
#include "dbapserv.h"
#include "dbents.h"
#include "standin_dbaccess.h"

AcDbObjectId acedGetCurViewportObjectId() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || db->tilemode()) return AcDbObjectId::kNull;
  const AcDbObjectId id = standin::DbAccess::currentViewport(db);
  // A viewport erased since it was made current leaves the layout without one.
  if (!id.isValid() || id.isErased()) return AcDbObjectId::kNull;
  return id;
}

Acad::ErrorStatus acedSetCurrentVPort(const AcDbViewport* pVp) {
  if (!pVp) return Acad::eNullObjectPointer;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || pVp->database() != db || pVp->objectId().isNull()) return Acad::eNotInDatabase;
  if (db->tilemode()) return Acad::eNotApplicable;
  if (pVp->ownerId() != db->paperSpaceId()) return Acad::eInvalidInput;
  standin::DbAccess::setCurrentViewport(db, pVp->objectId());
  return Acad::eOk;
}
