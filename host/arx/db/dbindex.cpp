// The database's notes of which objects belong under which key: references under their block
// record, representations under their dynamic block.
#include "standin_dbindex.h"
#include "standin_dbaccess.h"
#include "standin_dynblock.h"
#include <algorithm>

namespace standin {

// Appends item to key's list without searching it. Only a repeat of the last item is skipped;
// older duplicates and entries that no longer apply are cleared lazily by items().
void NoteIndex::note(AcDbStub* key, AcDbStub* item) {
  // A null key or item is ignored, so objects without a stub are never noted.
  if (!key || !item) return;
  List& list = m_lists[key];
  if (!list.items.empty()) {
    AcDbStub* last = list.items.back();
    if (last == item) return;
    // Handles arriving in increasing order keep the list sorted. After handles 5 and 7, noting 3,
    // or a different stub with handle 7, clears the flag and forces a sort later.
    if (!(last->handle < item->handle)) list.sorted = false;
  }
  list.items.push_back(item);
}

// Nothing is removed here; the key's list is only flagged so that the next items() call filters it
// again. A null or unknown key is a no-op.
void NoteIndex::left(AcDbStub* key) {
  auto found = key ? m_lists.find(key) : m_lists.end();
  if (found != m_lists.end()) found->second.tidy = false;
}

// Returns key's items in handle order with duplicates and stale entries removed. holds(key, item)
// decides whether an entry still belongs.
const std::vector<AcDbStub*>& NoteIndex::items(AcDbStub* key, Holds holds) {
  static const std::vector<AcDbStub*> kNone;
  auto found = m_lists.find(key);
  if (found == m_lists.end()) return kNone;
  List& list = found->second;
  if (!list.sorted) {
    std::sort(list.items.begin(), list.items.end(),
              [](const AcDbStub* a, const AcDbStub* b) { return a->handle < b->handle; });
    // Sorting by handle brings the repeats of one stub together, so std::unique can drop them.
    list.items.erase(std::unique(list.items.begin(), list.items.end()), list.items.end());
    list.sorted = true;
    // Entries appended since the last filter are unchecked, so a sort also forces a new filter.
    list.tidy = false;
  }
  if (!list.tidy) {
    list.items.erase(std::remove_if(list.items.begin(), list.items.end(),
                                    [&](const AcDbStub* item) { return !holds(key, item); }),
                     list.items.end());
    list.tidy = true;
  }
  // The reference points into the stored list, so a later note for the same key may grow the
  // vector under a caller still iterating it.
  return list.items;
}

}  // namespace standin

namespace standin {

namespace {
// Returns null for a null object and for one whose id has no stub or whose stub has no database,
// so objects not yet added are never indexed.
AcDbStub* stubInDatabase(const AcDbObject* o) {
  AcDbStub* stub = o ? o->objectId().stub() : nullptr;
  return stub && stub->db ? stub : nullptr;
}
}  // namespace

// A block reference is indexed under its block. A block table record is indexed under its dynamic
// block only when it names one.
void DbAccess::noteIndexed(const AcDbObject* o) {
  if (auto* ref = AcDbBlockReference::cast(o))
    noteReference(ref, AcDbObjectId());
  else if (auto* rec = AcDbBlockTableRecord::cast(o); rec && !rec->m_dynamicBlock.isNull())
    noteRepresentation(rec, AcDbObjectId());
}

// before is the block the reference named previously. A null id means there was none, and
// left(null) is then a no-op.
void DbAccess::noteReference(const AcDbBlockReference* ref, const AcDbObjectId& before) {
  AcDbStub* stub = stubInDatabase(ref);
  if (!stub) return;
  NoteIndex& index = stub->db->m_stubs->references();
  AcDbStub* block = ref->m_block.stub();
  // The old block's list is only flagged; its stale entry is dropped when holds() fails on the
  // next items() call.
  if (before.stub() != block) index.left(before.stub());
  index.note(block, stub);
}

// Like noteReference, and it also drops the value cache of the previous dynamic block, since that
// cache still holds this record's hash.
void DbAccess::noteRepresentation(const AcDbBlockTableRecord* rec, const AcDbObjectId& before) {
  AcDbStub* stub = stubInDatabase(rec);
  if (!stub) return;
  StubTable& table = *stub->db->m_stubs;
  AcDbStub* dynamic = rec->m_dynamicBlock.stub();
  if (before.stub() != dynamic) {
    table.representations().left(before.stub());
    table.representationValues().erase(before.stub());
  }
  // A record that no longer names a dynamic block is left out of the index entirely.
  if (!dynamic) return;
  table.representations().note(dynamic, stub);
  // Kept up once made: the representations a command adds one by one are found at once.
  auto values = table.representationValues().find(dynamic);
  auto* block = dynamic->object ? AcDbBlockTableRecord::cast(dynamic->object) : nullptr;
  // The cache exists only once representationsByValues has built it. If the dynamic block's object
  // is loaded, the new hash is added. Otherwise the cache is dropped so that the next call
  // rebuilds it.
  if (values != table.representationValues().end() && block)
    values->second.emplace(representationHash(rec->m_dynProperties, block->m_dynProperties), stub);
  else if (values != table.representationValues().end())
    table.representationValues().erase(values);
}

// The filter keeps only references whose block is still key, so a reference moved to another block
// drops out.
const std::vector<AcDbStub*>& DbAccess::references(AcDbStub* block) {
  static const std::vector<AcDbStub*> kNone;
  if (!block || !block->db) return kNone;
  return block->db->m_stubs->references().items(block, [](const AcDbStub* key, const AcDbStub* item) {
    auto* ref = item->object ? AcDbBlockReference::cast(item->object) : nullptr;
    return ref && ref->m_block.stub() == key;
  });
}

// The filter keeps only records that still name this dynamic block.
const std::vector<AcDbStub*>& DbAccess::representations(AcDbStub* dynamic) {
  static const std::vector<AcDbStub*> kNone;
  if (!dynamic || !dynamic->db) return kNone;
  return dynamic->db->m_stubs->representations().items(
      dynamic, [](const AcDbStub* key, const AcDbStub* item) {
        auto* rec = item->object ? AcDbBlockTableRecord::cast(item->object) : nullptr;
        return rec && rec->m_dynamicBlock.stub() == key;
      });
}

// Needs a non-null dynamic whose stub has a database, since both are dereferenced unchecked. Built
// on first use from representations(), then kept up by noteRepresentation and dropped by
// propertiesChanged.
std::unordered_multimap<std::size_t, AcDbStub*>& DbAccess::representationsByValues(AcDbStub* dynamic) {
  ValueIndex& index = dynamic->db->m_stubs->representationValues();
  auto found = index.find(dynamic);
  if (found != index.end()) return found->second;
  // When the dynamic block's object is not loaded, an empty cache is stored and returned. Later
  // calls get it as is until noteRepresentation or propertiesChanged erases it.
  std::unordered_multimap<std::size_t, AcDbStub*>& values = index[dynamic];
  auto* block = dynamic->object ? AcDbBlockTableRecord::cast(dynamic->object) : nullptr;
  if (!block) return values;
  for (AcDbStub* item : representations(dynamic)) {
    // The cast is not checked because representations() kept only items whose object is a block
    // table record.
    auto* rec = AcDbBlockTableRecord::cast(item->object);
    values.emplace(representationHash(rec->m_dynProperties, block->m_dynProperties), item);
  }
  return values;
}

// Hashes mix a record's properties with its dynamic block's properties, so both caches, the one
// keyed by this record and the one keyed by its dynamic block, are dropped.
void DbAccess::propertiesChanged(const AcDbBlockTableRecord* rec) {
  AcDbStub* stub = stubInDatabase(rec);
  if (!stub) return;
  ValueIndex& index = stub->db->m_stubs->representationValues();
  index.erase(stub);
  if (!rec->m_dynamicBlock.isNull()) index.erase(rec->m_dynamicBlock.stub());
}

}  // namespace standin
