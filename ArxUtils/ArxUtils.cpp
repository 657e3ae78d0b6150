// Drawing helpers around the database and the host's variables: the error line, system
// variables, handles, symbol records, block and layer tables, the current space.
#include "ArxUtils.h"
#include "rxmfcapi.h"

void printArxError(Acad::ErrorStatus status, const TCHAR* sourceFile, int line) {
  if (status == Acad::eOk) return;
  acutPrintf(_T("\nARX ERROR: %s. %s: %d"), errorStatusText(status).GetString(), sourceFile ? sourceFile : _T(""), line);
}

CString errorStatusText(Acad::ErrorStatus status) { return acadErrorStatusText(status); }

Acad::ErrorStatus getIntSysVar(const TCHAR* name, int* value) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM) return Acad::eInvalidInput;
  if (rb.restype == RTSTR) {
    // Not an integer variable: its text is released and its value read as 0.
    free(rb.resval.rstring);
    rb.resval.rint = 0;
  }
  if (value) *value = rb.resval.rint;
  return Acad::eOk;
}

Acad::ErrorStatus getBlockTableRecord(const TCHAR* name, AcDbBlockTableRecord** record, AcDb::OpenMode mode,
                                      AcDbDatabase* db) {
  if (record) *record = nullptr;
  if (!db || !record) return Acad::eInvalidInput;
  AcDbBlockTable* table = nullptr;
  Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  es = table->getAt(name, *record, mode);
  // A name that is not there is an answer, not an error.
  if (es != Acad::eOk && es != Acad::eKeyNotFound) PRINT_ARX_ERROR(es);
  table->close();
  return es;
}

CString getObjectHandleString(const AcDbObject* object, CString& text) {
  text.Empty();
  if (!object) return text;
  ACHAR buffer[17];
  AcDbHandle handle;
  object->getAcDbHandle(handle);
  if (handle.getIntoAsciiBuffer(buffer, 17)) text = buffer;
  return text;
}

CString getHandleStringFromId(AcDbObjectId id, CString& text) {
  text.Empty();
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return text;
  getObjectHandleString(object, text);
  object->close();
  return text;
}

Acad::ErrorStatus getSymbolRecordName(AcDbObjectId id, CString& name) {
  if (id.isNull()) {
    name = _T("AcDbObjectId::kNull");
    return Acad::eNullObjectId;
  }
  AcDbSymbolTableRecord* record = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(record, id, AcDb::kForRead);
  if (es != Acad::eOk) {
    PRINT_ARX_ERROR(es);
    return Acad::eInvalidInput;
  }
  record->getName(name);
  record->close();
  return Acad::eOk;
}

int getLayerNames(CStringArray* names, AcDbDatabase* db) {
  if (!names) return 0;
  names->RemoveAll();
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  AcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it) != Acad::eOk) {
    table->close();
    return 0;
  }
  for (; !it->done(); it->step()) {
    AcDbLayerTableRecord* record = nullptr;
    if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
    names->Add(record->name());
    record->close();
  }
  delete it;
  table->close();
  return 1;
}

Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* db) {
  if (!db) return Acad::eInvalidInput;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return Acad::eInvalidInput;
  Acad::ErrorStatus es = space->appendAcDbEntity(entity);
  if (es != Acad::eOk) acutPrintf(_T("\nERROR: could not add entity to current space (%s)"), errorStatusText(es).GetString());
  space->close();
  return es;
}

Acad::ErrorStatus appendToCurrentSpace(AcDbEntity* entity) {
  return addToCurrentSpace(entity, acdbHostApplicationServices()->workingDatabase());
}
