// Symbol tables of every kind, layers by name, and the host's documents.
#include "r16/SymbolTableUtils.h"
#include "r16/UtilErrorLine.h"
#include "dbapserv.h"
#include "dbobjptr.h"
#include "HostText.h"

namespace {
// Null means the working database; the result is still checked for null by the callers below.
AcDbDatabase* orWorking(AcDbDatabase* db) {
  return db ? db : acdbHostApplicationServices()->workingDatabase();
}

// The table's id for a record class; null for a class that has no table.
AcDbObjectId tableIdFor(AcRxClass* recordClass, AcDbDatabase* db) {
  if (!recordClass || !db) return AcDbObjectId();
  // Classes are compared by exact pointer, so a class derived from one of these record classes
  // finds no table.
  const struct {
    AcRxClass* cls;
    AcDbObjectId id;
  } tables[] = {
      {AcDbBlockTableRecord::desc(), db->blockTableId()},
      {AcDbDimStyleTableRecord::desc(), db->dimStyleTableId()},
      {AcDbLayerTableRecord::desc(), db->layerTableId()},
      {AcDbLinetypeTableRecord::desc(), db->linetypeTableId()},
      {AcDbTextStyleTableRecord::desc(), db->textStyleTableId()},
      {AcDbRegAppTableRecord::desc(), db->regAppTableId()},
      {AcDbUCSTableRecord::desc(), db->UCSTableId()},
      {AcDbViewTableRecord::desc(), db->viewTableId()},
      {AcDbViewportTableRecord::desc(), db->viewportTableId()},
  };
  for (const auto& t : tables)
    if (recordClass == t.cls) return t.id;
  return AcDbObjectId();
}
}  // namespace

// Ownership of the record passes here. On success it is closed and the caller must not use the
// pointer; on failure a record not yet in a database is deleted, while one that already has an id
// is left alone.
Acad::ErrorStatus addSymbolTableRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* record) {
  if (!record) return Acad::eInvalidInput;
  Acad::ErrorStatus es = table ? table->add(record) : Acad::eInvalidInput;
  if (es == Acad::eOk)
    record->close();
  else if (record->objectId().isNull())
    // A record that a database already holds is not the caller's to give away.
    delete record;
  return es;
}

AcDbSymbolTable* openSymbolTable(AcRxClass* recordClass, AcDb::OpenMode mode, AcDbDatabase* db) {
  const AcDbObjectId id = tableIdFor(recordClass, orWorking(db));
  AcDbSymbolTable* table = nullptr;
  // A class with no table skips the open and is reported like a failed open; on success the caller
  // must close the table.
  Acad::ErrorStatus es = id.isNull() ? Acad::eInvalidInput : acdbOpenObject(table, id, mode);
  if (es != Acad::eOk) {
    printUtilError(es, 4060);
    return nullptr;
  }
  return table;
}

Acad::ErrorStatus makeLayer(const TCHAR* name, AcDbObjectId linetype, AcDbDatabase* db) {
  db = orWorking(db);
  if (!db || !name || !*name || !isValidSymbolName(name)) return Acad::eInvalidInput;
  AcDbLayerTablePointer table(db, AcDb::kForRead);
  Acad::ErrorStatus es = table.openStatus();
  if (es != Acad::eOk) return es;
  // An existing layer counts as success and is left as it is; its linetype is not changed to the
  // one passed.
  if (table->has(name)) return Acad::eOk;
  // The table is raised to write only once a new layer is known to be needed.
  es = table->upgradeOpen();
  if (es != Acad::eOk) return es;
  // A live object of the drawing that is no linetype would leave the layer drawn with
  // something that has no pattern: refused. A dead id stands for none.
  const bool live =
      !linetype.isNull() && linetype.isValid() && !linetype.isErased() && linetype.database() == db;
  if (live && !linetype.objectClass()->isDerivedFrom(AcDbLinetypeTableRecord::desc()))
    return Acad::eInvalidInput;
  auto* layer = new AcDbLayerTableRecord();
  es = layer->setName(name);
  if (es == Acad::eOk) {
    layer->setLinetypeObjectId(live ? linetype : db->continuousLinetype());
    es = addSymbolTableRecord(table, layer);
  } else {
    // A record whose name was refused was never added, so it is deleted here instead.
    delete layer;
  }
  // The host's bad-name status is folded into eInvalidInput, so callers see one code for a refused
  // name.
  return es == Acad::eInvalidSymbolTableName ? Acad::eInvalidInput : es;
}

Acad::ErrorStatus getSymbolRecordId(AcRxClass* recordClass, const TCHAR* name, AcDbObjectId& id,
                                    AcDbDatabase* db) {
  id.setNull();
  AcDbSymbolTable* table = openSymbolTable(recordClass, AcDb::kForRead, db);
  if (!table) return Acad::eInvalidInput;
  // The table is closed whether or not the name is found, and the lookup status is returned as it
  // is.
  Acad::ErrorStatus es = table->getAt(name, id);
  table->close();
  return es;
}

bool hasSymbolRecord(AcRxClass* recordClass, const TCHAR* name, AcDbDatabase* db) {
  AcDbObjectId id;
  return getSymbolRecordId(recordClass, name, id, db) == Acad::eOk;
}

// ids is appended to, not cleared. The status returned is that of creating the iterator, so
// unreadable records are skipped without an error.
Acad::ErrorStatus getSymbolRecordIds(AcRxClass* recordClass, AcDbObjectIdArray& ids, AcDbDatabase* db) {
  AcDbSymbolTable* table = openSymbolTable(recordClass, AcDb::kForRead, db);
  if (!table) return Acad::eInvalidInput;
  AcDbSymbolTableIterator* it = nullptr;
  Acad::ErrorStatus es = table->newIterator(it);
  if (es == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getRecordId(id) == Acad::eOk && !id.isErased()) ids.append(id);
    }
    delete it;
  }
  table->close();
  return es;
}

int getTextStyleNames(CStringArray& names, AcDbDatabase* db) {
  // names is emptied even when 0 is returned; a record that cannot be opened is skipped, and the
  // result is still 1.
  names.RemoveAll();
  db = orWorking(db);
  AcDbTextStyleTablePointer table(db, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return 0;
  AcDbTextStyleTableIterator* it = nullptr;
  if (table->newIterator(it) != Acad::eOk) return 0;
  for (; !it->done(); it->step()) {
    AcDbTextStyleTableRecord* style = nullptr;
    if (it->getRecord(style, AcDb::kForRead) != Acad::eOk) continue;
    names.Add(symbolName(style));
    style->close();
  }
  delete it;
  return 1;
}

AcDbVoidPtrArray& getActiveDatabases(AcDbVoidPtrArray& databases) {
  // With no active array from the host, databases is returned unchanged.
  if (const AcDbVoidPtrArray* active = acdbActiveDatabaseArray()) databases = *active;
  return databases;
}

void getOpenDocuments(AcArray<AcApDocument*>& documents) {
  AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
  if (!it) return;
  for (; !it->done(); it->step()) documents.append(it->document());
  delete it;
}
