// Deep cloning for COPY and block definition: each object is copied with its class's cloneData
// (or its field table), appended under the new owner, and what it owns (extension dictionary,
// dictionary entries, attributes) follows under the copy.
#include "standin_copy.h"
#include "standin_editor.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "aced.h"
#include "acutads.h"
#include "standin_dbaccess.h"

namespace {
Acad::ErrorStatus cloneInto(const AcDbObjectId& sourceId, const AcDbObject* sourceOwner, AcDbObject* owner,
                            AcDbIdMapping& mapping, bool primary, AcDbObjectId& cloneId);

// Appends the copy under its owner the way that owner keeps its members.
Acad::ErrorStatus append(AcDbObject* copy, const AcDbObjectId& sourceId, const AcDbObject* sourceOwner,
                         AcDbObject* owner, AcDbObjectId& id) {
  AcDbDatabase* db = owner->database();
  if (!db) return Acad::eNoDatabase;
  if (auto* dict = AcDbDictionary::cast(owner)) {
    CString name;
    const AcDbDictionary* sourceDict = AcDbDictionary::cast(sourceOwner);
    if (!sourceDict || sourceDict->nameAt(sourceId, name) != Acad::eOk) return Acad::eKeyNotFound;
    return dict->setAt(name, copy, id);
  }
  auto* record = AcDbBlockTableRecord::cast(owner);
  auto* entity = AcDbEntity::cast(copy);
  if (record && entity) return record->appendAcDbEntity(id, entity);
  copy->setOwnerId(owner->objectId());
  return db->addAcDbObject(id, copy);
}

Acad::ErrorStatus cloneOwned(const AcDbObject* source, AcDbObject* copy, AcDbIdMapping& mapping) {
  AcDbDatabase* db = copy->database();
  AcDbObjectId sourceDict = source->extensionDictionary();
  if (!sourceDict.isNull() && sourceDict.isValid()) {
    AcDbObject* dictSource = nullptr;
    if (acdbOpenObject(dictSource, sourceDict, AcDb::kForRead) == Acad::eOk) {
      AcDbObject* dictCopy = dictSource->cloneData();
      if (!dictCopy) dictCopy = standin::copyObjectData(dictSource);
      AcDbObjectId dictId;
      if (dictCopy) {
        dictCopy->setOwnerId(copy->objectId());
        if (db->addAcDbObject(dictId, dictCopy) == Acad::eOk) {
          standin::DbAccess::setExtensionDictionary(copy, dictId);
          mapping.assign(AcDbIdPair(sourceDict, dictId, true));
          AcDbObjectIdArray entries;
          dictSource->ownedObjects(entries);
          for (const AcDbObjectId& e : entries) {
            AcDbObjectId ignored;
            if (e != dictSource->extensionDictionary())
              cloneInto(e, dictSource, dictCopy, mapping, false, ignored);
          }
          dictCopy->close();
        } else {
          delete dictCopy;
        }
      }
      dictSource->close();
    }
  }
  AcDbObjectIdArray owned;
  source->ownedObjects(owned);
  for (const AcDbObjectId& id : owned) {
    if (id == sourceDict) continue;
    AcDbObjectId ignored;
    cloneInto(id, source, copy, mapping, false, ignored);
  }
  return Acad::eOk;
}

Acad::ErrorStatus cloneInto(const AcDbObjectId& sourceId, const AcDbObject* sourceOwner, AcDbObject* owner,
                            AcDbIdMapping& mapping, bool primary, AcDbObjectId& cloneId) {
  AcDbObject* source = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(source, sourceId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObject* copy = source->cloneData();
  if (!copy) copy = standin::copyObjectData(source);
  if (!copy) {
    source->close();
    return Acad::eNotApplicable;
  }
  es = append(copy, sourceId, sourceOwner, owner, cloneId);
  if (es != Acad::eOk) {
    delete copy;
    source->close();
    return es;
  }
  mapping.assign(AcDbIdPair(sourceId, cloneId, true, primary));
  if (resbuf* xdata = source->xData()) {
    copy->setXData(xdata);
    acutRelRb(xdata);
  }
  cloneOwned(source, copy, mapping);
  copy->close();
  source->close();
  return Acad::eOk;
}
}  // namespace

namespace standin {
Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& ids, const AcDbObjectId& ownerId,
                                   AcDbIdMapping& mapping) {
  AcDbObject* owner = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(owner, ownerId, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  mapping.setDestDb(owner->database());
  if (!ids.empty()) standin::DbAccess::setOrigDb(mapping, ids.front().database());
  std::vector<AcEditorReactor*> reactors = standin::EditorAccess::reactors();
  for (AcEditorReactor* r : reactors)
    if (acedEditor->hasReactor(r)) r->beginDeepClone(owner->database(), mapping);
  for (const AcDbObjectId& id : ids) {
    AcDbObject* source = nullptr;
    if (acdbOpenObject(source, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbObjectId sourceOwnerId = source->ownerId();
    source->close();
    AcDbObject* sourceOwner = nullptr;
    bool ownerOpen =
        sourceOwnerId != ownerId && acdbOpenObject(sourceOwner, sourceOwnerId, AcDb::kForRead) == Acad::eOk;
    AcDbObjectId cloneId;
    cloneInto(id, ownerOpen ? sourceOwner : owner, owner, mapping, true, cloneId);
    if (ownerOpen) sourceOwner->close();
  }
  owner->close();
  reactors = standin::EditorAccess::reactors();
  for (AcEditorReactor* r : reactors)
    if (acedEditor->hasReactor(r)) r->endDeepClone(mapping);
  return Acad::eOk;
}
}  // namespace standin
