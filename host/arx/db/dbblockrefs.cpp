// Block table records: external-reference flags, attribute definitions and the references
// that insert a block.
#include "dbsymtb.h"
#include "standin_dbaccess.h"
#include "dbattdef.h"
#include "dbblkref.h"
#include <map>
#include <set>
#include "standin_array.h"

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
  for (const AcDbObjectId& id : standin::items(m_entities))
    if (id.isValid() && !id.isErased() && AcDbAttributeDefinition::cast(id.stub()->object)) return true;
  return false;
}

namespace {
using ReferenceIndex = std::map<AcDbStub*, std::vector<AcDbStub*>>;

// The live references of each block record of the database, in handle order: one pass over
// the drawing serves every level of nesting.
ReferenceIndex indexReferences(AcDbDatabase* db, AcDbStub* onlyBlock) {
  ReferenceIndex index;
  for (auto& [handle, stub] : standin::DbAccess::stubs(db)) {
    auto* ref = stub->object ? AcDbBlockReference::cast(stub->object) : nullptr;
    if (!ref || stub->erased) continue;
    AcDbStub* block = ref->blockTableRecord().stub();
    if (!block || (onlyBlock && block != onlyBlock)) continue;
    index[block].push_back(stub);
  }
  return index;
}

// The block's references and, with nesting, those of every block that holds one of them, each
// once; a block already walked is not walked again, so a cycle ends.
void collectReferences(AcDbStub* block, const ReferenceIndex& index, bool directOnly,
                       std::set<AcDbStub*>& seen, std::set<AcDbStub*>& walked, AcDbObjectIdArray& ids) {
  if (!walked.insert(block).second) return;
  auto found = index.find(block);
  if (found == index.end()) return;
  for (AcDbStub* stub : found->second) {
    if (seen.insert(stub).second) ids.append(AcDbObjectId(stub));
    if (directOnly) continue;
    // References of the block that holds this reference contain the block too.
    AcDbObjectId owner = stub->object->ownerId();
    auto* holder = owner.isValid() ? AcDbBlockTableRecord::cast(owner.stub()->object) : nullptr;
    if (holder && !holder->isLayout()) collectReferences(owner.stub(), index, false, seen, walked, ids);
  }
}
}  // namespace

Acad::ErrorStatus AcDbBlockTableRecord::getBlockReferenceIds(AcDbObjectIdArray& ids, bool directOnly,
                                                             bool) const {
  if (objectId().isNull()) return Acad::eNotInDatabase;
  AcDbDatabase* db = objectId().database();
  if (!db) return Acad::eOk;
  ReferenceIndex index = indexReferences(db, directOnly ? objectId().stub() : nullptr);
  std::set<AcDbStub*> seen;
  for (const AcDbObjectId& id : standin::items(ids)) seen.insert(id.stub());
  std::set<AcDbStub*> walked;
  collectReferences(objectId().stub(), index, directOnly, seen, walked, ids);
  return Acad::eOk;
}
