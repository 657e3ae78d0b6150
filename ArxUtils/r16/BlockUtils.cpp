// Block records made, emptied and opened, and entities appended to blocks and spaces.
#include "r16/BlockUtils.h"
#include "r16/UtilErrorLine.h"
#include "dbapserv.h"
#include "dbproxy.h"
#include "dbobjptr.h"
#include "acedads.h"
#include "acutads.h"
#include "HostText.h"
#include "shlwapi.h"
#include <memory>

namespace {
// A null database means the host's working one; every routine here that takes a database resolves
// it this way first.
AcDbDatabase* orWorking(AcDbDatabase* db) {
  return db ? db : acdbHostApplicationServices()->workingDatabase();
}

// Erases every entity of the record (open for write); the first failure is returned.
Acad::ErrorStatus emptyBlock(AcDbBlockTableRecord* record) {
  AcDbBlockTableRecordIterator* it = nullptr;
  // The iterator is deleted at the end on every path after it is made; an entity that cannot be
  // opened stops the walk and needs no close.
  Acad::ErrorStatus es = record->newIterator(it);
  if (es != Acad::eOk) return es;
  for (; !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    es = it->getEntity(entity, AcDb::kForWrite);
    if (es != Acad::eOk) break;
    es = entity->erase();
    // Closed whether or not the erase worked, before the failure breaks the loop.
    entity->close();
    if (es != Acad::eOk) break;
  }
  delete it;
  return es;
}

// Adds a new record of the name (and an empty path) to the block table, left open for write.
Acad::ErrorStatus addBlockRecord(const TCHAR* name, AcDbBlockTableRecord*& record, AcDbObjectId& id,
                                 AcDbDatabase* db) {
  record = nullptr;
  id.setNull();
  // The table is closed before returning, while a record that was added stays open for write: the
  // caller must close it. A record the table did not take was never in the database and is deleted
  // here.
  AcDbBlockTablePointer table(db, AcDb::kForWrite);
  Acad::ErrorStatus es = table.openStatus();
  if (es != Acad::eOk) return es;
  auto* made = new AcDbBlockTableRecord();
  es = made->setName(name);
  if (es == Acad::eOk) es = made->setPathName(_T(""));
  if (es == Acad::eOk) es = table->add(id, made);
  table.close();
  if (es != Acad::eOk) {
    delete made;
    id.setNull();
    return es;
  }
  record = made;
  return Acad::eOk;
}

// Appends the entity to the record opened by id, closing the record; null id on failure.
AcDbObjectId appendToRecordId(AcDbEntity* entity, AcDbObjectId recordId) {
  AcDbBlockTableRecordPointer record;
  // The record pointer closes the record when it leaves scope; the entity is not closed.
  if (!entity || record.open(recordId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  return appendToBlockRecord(entity, record);
}
}  // namespace

Acad::ErrorStatus addAnonymousBlockRecord(AcDbObjectId& id) {
  AcDbDatabase* db = orWorking(nullptr);
  if (!db) return Acad::eNoDatabase;
  AcDbBlockTableRecord* record = nullptr;
  // The record is closed at once; only the id goes out.
  Acad::ErrorStatus es = addBlockRecord(_T("*A"), record, id, db);
  if (es == Acad::eOk) record->close();
  return es;
}

Acad::ErrorStatus openOrCreateBlockWithId(const TCHAR* name, AcDbBlockTableRecord*& record, AcDbObjectId& id,
                                          AcDbDatabase* db) {
  record = nullptr;
  id.setNull();
  db = orWorking(db);
  if (!db || !name || !*name) return Acad::eInvalidInput;
  AcDbBlockTablePointer table(db, AcDb::kForRead);
  Acad::ErrorStatus es = table.openStatus();
  if (es != Acad::eOk) return es;
  // An existing record comes back open for write; the table is closed right after, in every case.
  es = table->getAt(name, record, AcDb::kForWrite);
  // Closed before a new record may be added to it.
  table.close();
  if (es == Acad::eOk) {
    id = record->objectId();
    // A found record is emptied of its entities; a failure there is only reported, and the call
    // still succeeds with the record open.
    Acad::ErrorStatus walked = emptyBlock(record);
    if (walked != Acad::eOk) printUtilError(walked, 4331);
    return Acad::eOk;
  }
  // A status other than a missing name is returned as it is; only a missing name makes a new
  // record, left open for write.
  if (es != Acad::eKeyNotFound) return es;
  es = addBlockRecord(name, record, id, db);
  if (es != Acad::eOk) printUtilError(es, 4354);
  return es;
}

Acad::ErrorStatus openOrCreateBlock(const TCHAR* name, AcDbBlockTableRecord*& record, AcDbDatabase* db) {
  AcDbObjectId id;
  return openOrCreateBlockWithId(name, record, id, db);
}

Acad::ErrorStatus getOrCreateBlockId(const TCHAR* name, AcDbObjectId& id, AcDbDatabase* db) {
  AcDbBlockTableRecord* record = nullptr;
  // The id-only form closes whatever record came back.
  Acad::ErrorStatus es = openOrCreateBlockWithId(name, record, id, db);
  if (record) record->close();
  return es;
}

Acad::ErrorStatus openNewAnonymousBlockWithId(AcDbBlockTableRecord*& record, AcDbObjectId& id,
                                              AcDbDatabase* db) {
  record = nullptr;
  id.setNull();
  db = orWorking(db);
  // An anonymous "*U" record, left open for write for the caller.
  Acad::ErrorStatus es = db ? addBlockRecord(_T("*U"), record, id, db) : Acad::eNoDatabase;
  if (es != Acad::eOk) printUtilError(es, 4426);
  return es;
}

Acad::ErrorStatus openNewAnonymousBlock(AcDbBlockTableRecord*& record, AcDbDatabase* db) {
  AcDbObjectId id;
  return openNewAnonymousBlockWithId(record, id, db);
}

Acad::ErrorStatus createAnonymousBlockId(AcDbObjectId& id, AcDbDatabase* db) {
  AcDbBlockTableRecord* record = nullptr;
  Acad::ErrorStatus es = openNewAnonymousBlockWithId(record, id, db);
  if (record) record->close();
  return es;
}

AcDbBlockTableRecord* openCurrentSpace(AcDb::OpenMode mode, AcDbDatabase* db) {
  db = orWorking(db);
  AcDbBlockTableRecord* record = nullptr;
  // The record of the drawing's current space, opened in the given mode; the caller must close it.
  // Null when there is no database or it cannot be opened.
  if (!db || acdbOpenObject(record, db->currentSpaceId(), mode) != Acad::eOk) return nullptr;
  return record;
}

Acad::ErrorStatus addToCurrentSpaceAndClose(AcDbEntity* entity, AcDbDatabase* db) {
  if (!entity) return Acad::eNullEntityPointer;
  Acad::ErrorStatus es = addToCurrentSpace(entity, orWorking(db));
  // An entity that a drawing already holds is the drawing's: closed, never deleted.
  if (es == Acad::eOk || !entity->objectId().isNull())
    entity->close();
  else
    delete entity;
  return es;
}

Acad::ErrorStatus addToWorkingSpaceAndClose(AcDbEntity* entity) {
  return addToCurrentSpaceAndClose(entity, orWorking(nullptr));
}

AcDbObjectId appendToBlockRecord(AcDbEntity* entity, AcDbBlockTableRecord* record) {
  AcDbObjectId id;
  // Neither the entity nor the record is closed here; a failure gives the null id.
  if (!entity || !record || record->appendAcDbEntity(id, entity) != Acad::eOk) return AcDbObjectId();
  return id;
}

Acad::ErrorStatus checkObjectClass(const AcDbObject* object, AcRxClass* cls) {
  if (!object) return Acad::eNullObjectPointer;
  // Proxies pass the check for any class; any other object fails when no class is given.
  if (object->isKindOf(AcDbProxyObject::desc()) || object->isKindOf(AcDbProxyEntity::desc()))
    return Acad::eOk;
  return cls && object->isKindOf(cls) ? Acad::eOk : Acad::eWrongObjectType;
}

Acad::ErrorStatus checkEntityAgainst(const AcDbObject* reference, AcDbObjectId entityId, AcRxClass* cls,
                                     bool allowNull, bool allowErased) {
  if (!reference) return Acad::eInvalidInput;
  // A null id passes only with allowNull, an erased entity only with allowErased.
  if (entityId.isNull()) return allowNull ? Acad::eOk : Acad::eNullObjectId;
  AcDbEntityPointer entity(entityId, AcDb::kForRead);
  Acad::ErrorStatus es = entity.openStatus();
  if (es == Acad::eWasErased && allowErased) return Acad::eOk;
  if (es != Acad::eOk) return es;
  // Checked in this order, the first failure returned: same database, then same owner block, then
  // the class when one is given. The entity is closed when its pointer leaves scope.
  if (entity->database() != reference->database())
    es = Acad::eWrongDatabase;
  else if (entity->ownerId() != reference->ownerId())
    es = Acad::eNotInBlock;
  else if (cls)
    es = checkObjectClass(entity, cls);
  return es;
}

AcDbObjectId getBlockRecordId(const TCHAR* name, AcDbDatabase* db) {
  db = orWorking(db);
  AcDbObjectId id;
  AcDbBlockTablePointer table;
  // The null id for no database, no name, a table that will not open or a name it lacks.
  if (!db || !name || table.open(db, AcDb::kForRead) != Acad::eOk) return id;
  if (table->getAt(name, id) != Acad::eOk) id.setNull();
  return id;
}

AcDbObjectId appendToNamedBlock(AcDbEntity* entity, const TCHAR* blockName) {
  AcDbBlockTableRecord* record = nullptr;
  AcDbDatabase* db = orWorking(nullptr);
  // The record is closed after the append, but the entity stays open for the caller.
  if (!entity || !db || getBlockTableRecord(blockName, &record, AcDb::kForWrite, db) != Acad::eOk)
    return AcDbObjectId();
  AcDbObjectId id = appendToBlockRecord(entity, record);
  record->close();
  return id;
}

AcDbObjectId appendToBlockById(AcDbEntity* entity, AcDbObjectId blockId) {
  return appendToRecordId(entity, blockId);
}

AcDbObjectId appendToBlockOrSpace(AcDbEntity* entity, const TCHAR* blockName) {
  CString name = blockName ? blockName : _T("");
  if (name.IsEmpty()) {
    // Paper space while TILEMODE is off and the user works in the paper-space viewport (CVPORT 1;
    // a host without that variable has no other viewport to work in).
    int tilemode = 1, viewport = 1;
    // Both start at 1, the values that choose model space.
    getIntSysVar(_T("TILEMODE"), &tilemode);
    getIntSysVar(_T("CVPORT"), &viewport);
    // TILEMODE 0 with CVPORT 1 gives paper space; TILEMODE 0 with CVPORT 2 (a model-space
    // viewport) gives model space, as does TILEMODE 1.
    name = tilemode != 1 && viewport == 1 ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE;
  }
  AcDbObjectId id = appendToNamedBlock(entity, name);
  // The entity is closed only when it was appended; on a null id it is still open and still the
  // caller's.
  if (!id.isNull()) entity->close();
  return id;
}

Acad::ErrorStatus insertBlockReference(const TCHAR* blockOrPath, const AcGePoint3d& point) {
  AcDbDatabase* db = orWorking(nullptr);
  if (!db || !blockOrPath || !*blockOrPath) return Acad::eInvalidInput;
  // A block of that name in the table wins over a drawing file of the same name.
  AcDbObjectId blockId = getBlockRecordId(blockOrPath, db);
  if (blockId.isNull()) {
    // A drawing file: inserted as a block named after the file, without folder and extension.
    TCHAR name[MAX_PATH] = {0};
    // "C:\parts\bolt.dwg" gives the name "bolt"; copying at most MAX_PATH - 1 characters keeps the
    // terminator.
    _tcsncpy(name, PathFindFileName(blockOrPath), MAX_PATH - 1);
    PathRemoveExtension(name);
    if (!*name) return Acad::eInvalidInput;
    // A database without a default drawing and without a document, only to read the file into; it
    // is freed before the reference is made.
    auto source = std::make_unique<AcDbDatabase>(false, true);
    Acad::ErrorStatus es = source->readDwgFile(blockOrPath, _SH_DENYWR);
    // The drawing is copied into the working database as a new block of that name, whose record id
    // lands in blockId.
    if (es == Acad::eOk) es = db->insert(blockId, name, source.get());
    source.reset();
    if (es != Acad::eOk) return es;
  }
  // On failure the reference is deleted by addToCurrentSpaceAndClose, as no drawing holds it.
  auto* reference = new AcDbBlockReference(point, blockId);
  return addToCurrentSpaceAndClose(reference, db);
}

CString createAnonyBlock(const AcGePoint3d& basePoint) {
  ads_point base = {basePoint.x, basePoint.y, basePoint.z};
  // The block is built by entity making: a BLOCK header named "*ANON" with flag 70 = 1 (anonymous)
  // and the base point, then ENDBLK. Each list is freed right after its call.
  resbuf* header =
      acutBuildList(RTDXF0, _T("BLOCK"), 2, _T("*ANON"), 10, base, 70, static_cast<short>(1), RTNONE);
  if (!header) {
    acdbFail(_T("Unable to create header result buffer list in createAnonyBlock.\n"));
    return CString();
  }
  int rc = acdbEntMake(header);
  acutRelRb(header);
  if (rc != RTNORM) {
    acdbFail(_T("Unable to create anonymous block header in createAnonyBlock.\n"));
    return CString();
  }
  resbuf* end = acutBuildList(RTDXF0, _T("ENDBLK"), RTNONE);
  if (!end) {
    acdbFail(_T("Unable to create end result buffer list  in createAnonyBlock.\n"));
    return CString();
  }
  rc = acdbEntMake(end);
  acutRelRb(end);
  // Ending an anonymous block answers RTKWORD rather than RTNORM, and the name the host gave the
  // block is then read as the keyword input.
  if (rc != RTKWORD) {
    acdbFail(_T("Unable to create anonymous block end in createAnonyBlock.\n"));
    return CString();
  }
  // The host's string limit: the keyword never runs past it.
  TCHAR name[133] = {0};
  if (acedGetInput(name) != RTNORM) {
    acdbFail(_T("Unable to get anonymous block's name  in createAnonyBlock.\n"));
    return CString();
  }
  return name;
}

namespace {
// Whether the reference has an attribute of the tag holding the value, both without case.
bool hasAttributeValue(const AcDbBlockReference* reference, const TCHAR* tag, const TCHAR* value) {
  AcDbObjectIterator* it = reference->attributeIterator();
  bool found = false;
  // The walk stops at the first match; an attribute that will not open is skipped, and a null
  // iterator finds nothing.
  for (; it && !it->done() && !found; it->step()) {
    AcDbObjectPointer<AcDbAttribute> attribute(it->objectId(), AcDb::kForRead);
    if (attribute.openStatus() != Acad::eOk) continue;
    found = _tcsicmp(attribute->tagConst(), tag) == 0 && _tcsicmp(attribute->textStringConst(), value) == 0;
  }
  delete it;
  return found;
}

bool inLayout(AcDbObjectId ownerId) {
  AcDbBlockTableRecordPointer owner(ownerId, AcDb::kForRead);
  // Only references owned by a layout count, so those nested inside other block definitions are
  // left out.
  return owner.openStatus() == Acad::eOk && owner->isLayout();
}

bool onListedLayer(const AcDbEntity* entity, const CStringArray& layers) {
  // An empty layer list accepts every layer; otherwise the entity's layer name is compared without
  // case.
  if (layers.GetSize() == 0) return true;
  const CString layer = entityLayerName(entity);
  for (INT_PTR i = 0; i < layers.GetSize(); ++i)
    if (layers[i].CompareNoCase(layer) == 0) return true;
  return false;
}
}  // namespace

int countNamedBlockReferences(const CStringArray& blockNames, const CStringArray& layerNames,
                              const TCHAR* tag, const TCHAR* value, bool directOnly, AcDbDatabase* db) {
  db = orWorking(db);
  if (!db) return 0;
  // The attribute test applies only when both the tag and the value are non-empty.
  const bool byAttribute = tag && *tag && value && *value;
  int count = 0;
  for (INT_PTR b = 0; b < blockNames.GetSize(); ++b) {
    AcDbBlockTableRecord* block = nullptr;
    // A name that cannot be opened in the table is skipped, with no error.
    if (getBlockTableRecord(blockNames[b], &block, AcDb::kForRead, db) != Acad::eOk) continue;
    AcDbObjectIdArray references;
    block->getBlockReferenceIds(references, directOnly);
    block->close();
    for (int i = 0; i < references.length(); ++i) {
      AcDbObjectPointer<AcDbBlockReference> reference;
      // Erased references, and those that will not open, are skipped.
      if (references.at(i).isErased() || reference.open(references.at(i), AcDb::kForRead) != Acad::eOk)
        continue;
      // For "DOOR" with three references, one inside another block definition and one on layer "A"
      // while the list is {"B"}, the count rises by 1.
      if (inLayout(reference->ownerId()) && onListedLayer(reference, layerNames) &&
          (!byAttribute || hasAttributeValue(reference, tag, value)))
        ++count;
    }
  }
  // The sum over all names, so a name listed twice is counted twice.
  return count;
}
