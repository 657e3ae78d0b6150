// Block table records: external-reference flags, attribute definitions and the references
// that insert a block.
#include "dbsymtb.h"
#include "standin_dbaccess.h"
#include "dbattdef.h"
#include "dbblkref.h"
#include <unordered_set>
#include <vector>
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
// The block's live references and, with nesting, those of every block that holds one of them,
// each once; a block already walked is not walked again, so a cycle ends. The database keeps
// each block's references, so a lookup reads those of the blocks it meets only. The blocks met
// wait on a stack of their own (a drawing may nest blocks deeper than the call stack reaches),
// walked in the order a recursion would take.
void collectReferences(AcDbStub* block, bool directOnly, std::unordered_set<AcDbStub*>* seen,
                       std::unordered_set<AcDbStub*>& walked, AcDbObjectIdArray& ids) {
  struct Step {
    const std::vector<AcDbStub*>* references;
    size_t next;
  };
  std::vector<Step> stack;
  auto enter = [&](AcDbStub* b) {
    if (walked.insert(b).second) stack.push_back({&standin::DbAccess::references(b), 0});
  };
  enter(block);
  while (!stack.empty()) {
    Step& step = stack.back();
    if (step.next == step.references->size()) {
      stack.pop_back();
      continue;
    }
    AcDbStub* stub = (*step.references)[step.next++];
    if (stub->erased) continue;
    if (!seen || seen->insert(stub).second) ids.append(AcDbObjectId(stub));
    if (directOnly) continue;
    // References of the block that holds this reference contain the block too.
    AcDbObjectId owner = stub->object->ownerId();
    auto* holder = owner.isValid() ? AcDbBlockTableRecord::cast(owner.stub()->object) : nullptr;
    if (holder && !holder->isLayout()) enter(owner.stub());
  }
}
}  // namespace

Acad::ErrorStatus AcDbBlockTableRecord::getBlockReferenceIds(AcDbObjectIdArray& ids, bool directOnly,
                                                             bool) const {
  if (objectId().isNull()) return Acad::eNotInDatabase;
  if (!objectId().database()) return Acad::eOk;
  // Each reference is met once (it has one block, walked once): only ids the caller gave
  // already need the set.
  std::unordered_set<AcDbStub*> walked, seen;
  for (const AcDbObjectId& id : standin::items(ids)) seen.insert(id.stub());
  collectReferences(objectId().stub(), directOnly, seen.empty() ? nullptr : &seen, walked, ids);
  return Acad::eOk;
}
