// Deep cloning for COPY and block definition: each object is copied with its class's cloneData
// (or its field table), appended under the new owner, and what it owns (extension dictionary,
// dictionary entries, attributes) follows under the copy.
#include "standin_copy.h"
#include "standin_editor.h"
#include "dbdict.h"
#include "dbfield.h"
#include "dbtable.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "aced.h"
#include "acutads.h"
#include "standin_dbaccess.h"
#include "standin_array.h"

namespace {
// Deep copies objects under a new owner. standin::deepCloneObjects opens that owner for write and
// brackets the work with the editor reactors' begin and end notices. Between them, each source id
// that opens is passed to cloneInto. cloneInto copies one object with cloneData (or
// copyObjectData), places it through append, records the pair in the mapping and copies its xdata.
// It then recurses through cloneOwned into the extension dictionary and owned objects. The mapping
// is the state every step writes; fields and tables then add pairs for their child fields.
Acad::ErrorStatus cloneInto(const AcDbObjectId& sourceId, const AcDbObject* sourceOwner, AcDbObject* owner,
                            AcDbIdMapping& mapping, bool primary, AcDbObjectId& cloneId);

// Appends the copy under its owner the way that owner keeps its members.
Acad::ErrorStatus append(AcDbObject* copy, const AcDbObjectId& sourceId, const AcDbObject* sourceOwner,
                         AcDbObject* owner, AcDbObjectId& id) {
  AcDbDatabase* db = owner->database();
  if (!db) return Acad::eNoDatabase;
  // A dictionary keeps entries by name, so the copy takes its source's name in the source owner; a
  // source owner that is no dictionary, or lacks the entry, gives eKeyNotFound.
  if (auto* dict = AcDbDictionary::cast(owner)) {
    CString name;
    const AcDbDictionary* sourceDict = AcDbDictionary::cast(sourceOwner);
    if (!sourceDict || sourceDict->nameAt(sourceId, name) != Acad::eOk) return Acad::eKeyNotFound;
    return dict->setAt(name, copy, id);
  }
  auto* record = AcDbBlockTableRecord::cast(owner);
  auto* entity = AcDbEntity::cast(copy);
  // Anything that is not an entity going into a block record is added directly, with its owner id
  // set first.
  if (record && entity) return record->appendAcDbEntity(id, entity);
  copy->setOwnerId(owner->objectId());
  return db->addAcDbObject(id, copy);
}

Acad::ErrorStatus cloneOwned(const AcDbObject* source, AcDbObject* copy, AcDbIdMapping& mapping) {
  AcDbDatabase* db = copy->database();
  AcDbObjectId sourceDict = source->extensionDictionary();
  // The extension dictionary is copied before the owned objects, and its id is set on the copy
  // before its own entries are cloned into it.
  if (!sourceDict.isNull() && sourceDict.isValid()) {
    AcDbObject* dictSource = nullptr;
    if (acdbOpenObject(dictSource, sourceDict, AcDb::kForRead) == Acad::eOk) {
      AcDbObject* dictCopy = dictSource->cloneData();
      if (!dictCopy) dictCopy = standin::copyObjectData(dictSource);
      AcDbObjectId dictId;
      if (dictCopy) {
        dictCopy->setOwnerId(copy->objectId());
        // If the add fails, nothing owns the copy, so it is deleted.
        if (db->addAcDbObject(dictId, dictCopy) == Acad::eOk) {
          standin::DbAccess::setExtensionDictionary(copy, dictId);
          mapping.assign(AcDbIdPair(sourceDict, dictId, true));
          AcDbObjectIdArray entries;
          dictSource->ownedObjects(entries);
          for (const AcDbObjectId& e : standin::items(entries)) {
            AcDbObjectId ignored;
            // Entries get dictSource as source owner so that append can find their names in it.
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
  for (const AcDbObjectId& id : standin::items(owned)) {
    // The extension dictionary was handled above; cloning it again here would give the copy a
    // second one. Owned clones are not primary, and their failures are ignored.
    if (id == sourceDict) continue;
    AcDbObjectId ignored;
    cloneInto(id, source, copy, mapping, false, ignored);
  }
  return Acad::eOk;
}

// A field's children are copied with it (not as owned objects); each child pairs with the
// copy's child of the same place, so reactors see them in the mapping.
void mapFieldChildren(const AcDbObjectId& sourceId, const AcDbObjectId& cloneId, AcDbIdMapping& mapping) {
  AcDbField* source = nullptr;
  AcDbField* clone = nullptr;
  if (acdbOpenObject(source, sourceId, AcDb::kForRead) != Acad::eOk) return;
  if (acdbOpenObject(clone, cloneId, AcDb::kForRead) != Acad::eOk) {
    source->close();
    return;
  }
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> children;
  // Children pair by index up to the smaller count: with 3 source children and 2 clone children,
  // only indexes 0 and 1 are paired.
  for (int i = 0; i < source->childCount() && i < clone->childCount(); ++i) {
    AcDbField* from = nullptr;
    AcDbField* to = nullptr;
    if (source->getChild(i, from, AcDb::kForRead) != Acad::eOk) continue;
    if (clone->getChild(i, to, AcDb::kForRead) == Acad::eOk) {
      children.emplace_back(from->objectId(), to->objectId());
      to->close();
    }
    from->close();
  }
  // Ids are gathered first so both fields are closed before the recursion opens their children.
  clone->close();
  source->close();
  for (auto& [from, to] : children) {
    if (from.isNull() || to.isNull()) continue;
    mapping.assign(AcDbIdPair(from, to, true));
    mapFieldChildren(from, to, mapping);
  }
}

// A copied table places copies of its cells' fields in a block of its own when it is closed;
// each pairs with the field of the same cell of the source.
void mapTableFields(const AcDbTable* source, const AcDbObjectId& cloneId, AcDbIdMapping& mapping) {
  AcDbTable* clone = nullptr;
  if (acdbOpenObject(clone, cloneId, AcDb::kForRead) != Acad::eOk) return;
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> fields;
  const int rows = static_cast<int>(source->numRows()), columns = static_cast<int>(source->numColumns());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Only cells where both tables hold a field are paired.
      AcDbObjectId from = source->fieldId(r, c), to = clone->fieldId(r, c);
      if (!from.isNull() && !to.isNull()) fields.emplace_back(from, to);
    }
  clone->close();
  for (auto& [from, to] : fields) {
    mapping.assign(AcDbIdPair(from, to, true));
    mapFieldChildren(from, to, mapping);
  }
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
  // A failed append leaves the copy outside the database, so it is deleted here.
  es = append(copy, sourceId, sourceOwner, owner, cloneId);
  if (es != Acad::eOk) {
    delete copy;
    source->close();
    return es;
  }
  // The pair is recorded before owned objects are cloned, so a parent enters the mapping before
  // its children; primary marks the ids the caller passed.
  mapping.assign(AcDbIdPair(sourceId, cloneId, true, primary));
  // The xdata chain returned belongs to this code and is released after the copy takes it.
  if (resbuf* xdata = source->xData()) {
    copy->setXData(xdata);
    acutRelRb(xdata);
  }
  cloneOwned(source, copy, mapping);
  // The copy is closed before the field and table steps, which reopen it for read; a table places
  // its field copies only once closed.
  copy->close();
  if (AcDbField::cast(source)) mapFieldChildren(sourceId, cloneId, mapping);
  if (auto* table = AcDbTable::cast(source)) mapTableFields(table, cloneId, mapping);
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
  if (!ids.isEmpty()) standin::DbAccess::setOrigDb(mapping, ids.first().database());
  // Each reactor is checked with hasReactor before it hears the notice, so one removed meanwhile
  // is skipped.
  std::vector<AcEditorReactor*> reactors = standin::EditorAccess::reactors();
  for (AcEditorReactor* r : reactors)
    if (acedEditor->hasReactor(r)) r->beginDeepClone(owner->database(), mapping);
  for (const AcDbObjectId& id : standin::items(ids)) {
    AcDbObject* source = nullptr;
    if (acdbOpenObject(source, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbObjectId sourceOwnerId = source->ownerId();
    source->close();
    AcDbObject* sourceOwner = nullptr;
    // When the source already lies under the destination owner, that owner is open for write and
    // is not opened again; it serves as the source owner.
    bool ownerOpen =
        sourceOwnerId != ownerId && acdbOpenObject(sourceOwner, sourceOwnerId, AcDb::kForRead) == Acad::eOk;
    AcDbObjectId cloneId;
    // A failed clone is skipped; the result is eOk whenever the owner opened.
    cloneInto(id, ownerOpen ? sourceOwner : owner, owner, mapping, true, cloneId);
    if (ownerOpen) sourceOwner->close();
  }
  owner->close();
  // The reactor list is fetched again, as it may have changed while cloning.
  reactors = standin::EditorAccess::reactors();
  for (AcEditorReactor* r : reactors)
    if (acedEditor->hasReactor(r)) r->endDeepClone(mapping);
  return Acad::eOk;
}
}  // namespace standin
