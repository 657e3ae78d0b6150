// Drawing helpers around the database and the host's variables: the error line, system
// variables, handles, symbol records, block and layer tables, the current space.
#include "ArxUtils.h"
#include "HostText.h"
#include "rxmfcapi.h"
#include "dbattdef.h"
#include "dbobjptr.h"
#include "acadstrc.h"
#include "acedads.h"
#include "acutads.h"
#include "rxobject.h"

namespace {
// Message boxes of these helpers: over the host's main window, titled "Tallyver", error icon.
void showError(const CString& text) {
  // When there is no host frame, the box has no owner window.
  CWnd* frame = acedGetAcadFrame();
  MessageBox(frame ? frame->GetSafeHwnd() : nullptr, text, _T("Tallyver"), MB_OK | MB_ICONERROR);
}
}  // namespace

void printArxError(Acad::ErrorStatus status, const TCHAR* sourceFile, int line) {
  if (status == Acad::eOk) return;
  // A null source label prints as an empty text.
  acutPrintf(_T("\nARX ERROR: %s. %s: %d"), errorStatusText(status).GetString(),
             sourceFile ? sourceFile : _T(""), line);
}

CString errorStatusText(Acad::ErrorStatus status) {
  return acadErrorStatusText(status);
}

Acad::ErrorStatus getIntSysVar(const TCHAR* name, int* value) {
  resbuf rb{};
  // When the host refuses, *value is left untouched.
  if (acedGetVar(name, &rb) != RTNORM) return Acad::eInvalidInput;
  // rint is the default, used for RTSHORT and for any type not tested below. A real 2.7 becomes 2
  // by truncation.
  int number = rb.resval.rint;
  // Variables of another type: read by their own member, never through the wrong one.
  if (rb.restype == RTLONG)
    number = rb.resval.rlong;
  else if (rb.restype == RTREAL)
    number = static_cast<int>(rb.resval.rreal);
  else if (rb.restype == RTSTR) {
    // A string variable reads as 0; its string goes to takeResultString instead of being read as a
    // number.
    takeResultString(rb);
    number = 0;
  }
  // value may be null, in which case the call only reports whether the host answered.
  if (value) *value = number;
  return Acad::eOk;
}

Acad::ErrorStatus setSysVarValue(const TCHAR* name, resbuf* value) {
  if (acedSetVar(name, value) == RTNORM) return Acad::eOk;
  CString text;
  text.Format(_T("Could not set system variable \"%s\"."), name ? name : _T(""));
  showError(text);
  return Acad::eInvalidInput;
}

Acad::ErrorStatus setShortSysVar(const TCHAR* name, short value) {
  // Zero-initialising makes rbnext null, so the host sees a single value.
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  return setSysVarValue(name, &rb);
}

Acad::ErrorStatus getBlockTableRecord(const TCHAR* name, AcDbBlockTableRecord** record, AcDb::OpenMode mode,
                                      AcDbDatabase* db) {
  // The out pointer is cleared before any check, so a caller sees null after every failure (unless
  // record itself is null).
  if (record) *record = nullptr;
  if (!db || !record) return Acad::eInvalidInput;
  AcDbBlockTablePointer table(db, AcDb::kForRead);
  Acad::ErrorStatus es = table.openStatus();
  if (es != Acad::eOk) return es;
  // The table is closed when its pointer leaves scope, but the record stays open in the requested
  // mode and the caller must close it.
  es = table->getAt(name, *record, mode);
  // A name that is not there is an answer, not an error.
  if (es != Acad::eOk && es != Acad::eKeyNotFound) PRINT_ARX_ERROR(es);
  return es;
}

CString getObjectHandleString(const AcDbObject* object, CString& text) {
  text.Empty();
  // A null object gives an empty text, both stored and returned.
  if (!object) return text;
  ACHAR buffer[17] = {0};
  AcDbHandle handle;
  object->getAcDbHandle(handle);
  handle.getIntoAsciiBuffer(buffer);
  text = buffer;
  return text;
}

CString getHandleStringFromId(AcDbObjectId id, CString& text) {
  text.Empty();
  // The object is opened for read only long enough to read its handle; the pointer closes it at
  // scope end.
  AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
  if (object.openStatus() == Acad::eOk) getObjectHandleString(object, text);
  return text;
}

Acad::ErrorStatus openObjectFromEname(const ads_name name, AcDbObject** object, AcDb::OpenMode mode) {
  if (object) *object = nullptr;
  if (!object) return Acad::eInvalidInput;
  AcDbObjectId id;
  Acad::ErrorStatus es = acdbGetObjectId(id, name);
  if (es != Acad::eOk) {
    PRINT_ARX_ERROR(es);
    return es;
  }
  es = acdbOpenAcDbObject(*object, id, mode);
  // After a successful open this prints nothing, because printArxError ignores eOk.
  PRINT_ARX_ERROR(es);
  return es;
}

bool findObjectByOldId(AcDbDatabase* db, Adesk::IntDbId oldId, AcDbObjectId& id) {
  id.setNull();
  // An old id of 0 is refused at once without asking the host.
  if (!db || oldId == 0) return false;
  // An object's entity name carries its old id: the host checks a name before it gives the id
  // (a walk over the drawing's handles would cost as many steps as its handle seed).
  const ads_name name = {static_cast<Adesk::IntPtr>(oldId), 0};
  AcDbObjectId found;
  // The database check refuses an object that the host knows but that belongs to another open
  // drawing.
  if (acdbGetObjectId(found, name) != Acad::eOk || !found.isValid() || found.database() != db) return false;
  id = found;
  return true;
}

Acad::ErrorStatus getSymbolRecordName(AcDbObjectId id, CString& name) {
  if (id.isNull()) {
    name = _T("AcDbObjectId::kNull");
    return Acad::eNullObjectId;
  }
  AcDbObjectPointer<AcDbSymbolTableRecord> record(id, AcDb::kForRead);
  if (record.openStatus() != Acad::eOk) {
    PRINT_ARX_ERROR(record.openStatus());
    // Every open failure, including an id of an object that is not a symbol table record, is
    // printed and then mapped to eInvalidInput; the real status is not returned.
    return Acad::eInvalidInput;
  }
  const ACHAR* recordName = nullptr;
  record->getName(recordName);
  // recordName points into the open record, so it is copied into name before the pointer closes
  // the record at scope end.
  name = recordName;
  return Acad::eOk;
}

Acad::ErrorStatus getAttributeDefinitionTags(CStringArray* tags, const TCHAR* blockName) {
  if (!tags) return Acad::eInvalidInput;
  // Looks only in the working drawing, whatever drawing the caller has in mind.
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return Acad::eNoDatabase;
  AcDbBlockTableRecordPointer block(blockName, db, AcDb::kForRead);
  Acad::ErrorStatus es = block.openStatus();
  if (es != Acad::eOk) {
    PRINT_ARX_ERROR(es);
    return es;
  }
  AcDbBlockTableRecordIterator* it = nullptr;
  es = block->newIterator(it);
  if (es != Acad::eOk) {
    PRINT_ARX_ERROR(es);
    return es;
  }
  for (; !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    AcDbAttributeDefinition* definition = AcDbAttributeDefinition::cast(entity);
    // Constant attributes ask for no value, so they take no field.
    if (definition && !definition->isConstant()) tags->Add(definition->tagConst());
    // Every entity is closed, whether or not it yielded a tag.
    entity->close();
  }
  delete it;
  return Acad::eOk;
}

Acad::ErrorStatus getBlockTableRecordIds(SdStrObjIdList& list, bool skipLayouts, bool skipXrefs,
                                         bool skipAnonymous, AcDbDatabase* db) {
  AcDbBlockTablePointer table(db, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return Acad::eInvalidInput;
  AcDbBlockTableIterator* it = nullptr;
  if (table->newIterator(it) != Acad::eOk) return Acad::eInvalidInput;
  for (; !it->done(); it->step()) {
    AcDbBlockTableRecord* record = nullptr;
    if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
    // An overlay counts as external for skipXrefs. With skipLayouts false, layout records such as
    // *Model_Space are listed too.
    bool external = record->isFromExternalReference() || record->isFromOverlayReference();
    bool skip = (skipLayouts && record->isLayout()) || (skipXrefs && external) ||
                (skipAnonymous && record->isAnonymous());
    const ACHAR* name = nullptr;
    // A name that cannot be read is dropped without a report. list is appended to, never cleared.
    if (!skip && record->getName(name) == Acad::eOk) list.addName(name, record->objectId());
    record->close();
  }
  delete it;
  return Acad::eOk;
}

CString getClassName(const AcRxObject* object) {
  AcRxClass* cls = object ? object->isA() : nullptr;
  if (!cls) {
    showError(_T("AcRxObject class has not called rxInit()!"));
    return _T("*Unknown*");
  }
  return cls->name();
}

int getLayerNames(CStringArray* names, AcDbDatabase* db) {
  if (!names) return 0;
  // The list is cleared first, so every failure leaves it empty and returns 0.
  names->RemoveAll();
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  AcDbLayerTablePointer table(db, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return 0;
  AcDbLayerTableIterator* it = nullptr;
  if (table->newIterator(it) != Acad::eOk) return 0;
  for (; !it->done(); it->step()) {
    AcDbLayerTableRecord* record = nullptr;
    if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
    const ACHAR* name = nullptr;
    if (record->getName(name) == Acad::eOk) names->Add(name);
    record->close();
  }
  delete it;
  // Returns 1 even when some records could not be opened.
  return 1;
}

Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* db) {
  if (!db) return Acad::eInvalidInput;
  AcDbBlockTableRecordPointer space(db->currentSpaceId(), AcDb::kForWrite);
  if (space.openStatus() != Acad::eOk) return Acad::eInvalidInput;
  // The space record is opened for write and closed at scope end. On success the database owns the
  // entity; on failure it is not added and stays the caller's.
  Acad::ErrorStatus es = space->appendAcDbEntity(entity);
  if (es != Acad::eOk)
    acutPrintf(_T("\nERROR: could not add entity to current space (%s)"), errorStatusText(es).GetString());
  return es;
}

Acad::ErrorStatus appendToCurrentSpace(AcDbEntity* entity) {
  // Always targets the working drawing.
  return addToCurrentSpace(entity, acdbHostApplicationServices()->workingDatabase());
}
