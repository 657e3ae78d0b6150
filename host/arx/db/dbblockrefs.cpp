// Block table records: external-reference flags, attribute definitions and the references
// that insert a block.
#include "dbsymtb.h"
#include "standin_dbaccess.h"
#include "dbattdef.h"
#include "dbblkref.h"

Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const ACHAR* path) {
  return setMember(m_pathName, path ? path : _T(""));
}

Acad::ErrorStatus AcDbBlockTableRecord::setOverlaid(bool overlaid) {
  return setMember(m_overlaid, overlaid);
}

Acad::ErrorStatus AcDbBlockTableRecord::setIsUnloaded(bool unloaded) {
  return setMember(m_unloaded, unloaded);
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const {
  for (const AcDbObjectId& id : m_entities)
    if (id.isValid() && !id.isErased() && AcDbAttributeDefinition::cast(id.stub()->object)) return true;
  return false;
}

namespace {
void collectReferences(const AcDbObjectId& block, bool directOnly, AcDbObjectIdArray& ids) {
  AcDbDatabase* db = block.database();
  if (!db) return;
  for (auto& [handle, stub] : standin::DbAccess::stubs(db)) {
    auto* ref = stub->object ? AcDbBlockReference::cast(stub->object) : nullptr;
    if (!ref || stub->erased || ref->blockTableRecord() != block) continue;
    AcDbObjectId refId(stub);
    if (ids.contains(refId)) continue;
    ids.push_back(refId);
    if (directOnly) continue;
    // References of the block that holds this reference contain the block too.
    AcDbObjectId owner = ref->ownerId();
    auto* holder = owner.isValid() ? AcDbBlockTableRecord::cast(owner.stub()->object) : nullptr;
    if (holder && !holder->isLayout()) collectReferences(owner, false, ids);
  }
}
}  // namespace

Acad::ErrorStatus AcDbBlockTableRecord::getBlockReferenceIds(AcDbObjectIdArray& ids, bool directOnly,
                                                             bool) const {
  if (objectId().isNull()) return Acad::eNotInDatabase;
  collectReferences(objectId(), directOnly, ids);
  return Acad::eOk;
}
