// Objects cloned into an owner with or without a trace line per cloned entity; refused owners
// leave the drawing and the output as they were.
#include "HostFixture.h"
#include "SymbolRecords.h"
#include "r16/CloneUtils.h"

namespace {

// The ids of the block's entities, each checked to be closed (open for write works).
std::vector<AcDbObjectId> closedEntities(AcDbObjectId blockId) {
  // Gathers the ids first and releases the iterator and the record before opening any entity, so
  // the record's own read open plays no part in the checks; if the block cannot be opened the list
  // comes back empty and nothing is checked.
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, blockId, AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  delete it;
  record->close();
  for (AcDbObjectId id : ids) {
    AcDbEntity* entity = nullptr;
    // Opening for write is refused while anyone else still holds the entity open, so success here
    // shows the clone call closed every clone it made.
    EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk) << "a clone left open";
    if (entity) entity->close();
  }
  return ids;
}

// One case: owner picks where the clones go, with kHeldOwner meaning model space held open for
// read during the call; cloned is whether the call must return eOk; traced is the exact text the
// call must write.
struct CloneRow {
  const char* name;
  enum Owner { kModelSpace, kBlock, kNoOwner, kOtherDrawing, kHeldOwner } owner;
  bool passDatabase;  // else the working drawing
  // Taken as a prefix of the two sources below: 0 clones nothing, 1 only the line, 2 both.
  int sources;        // the line and the circle, or fewer
  bool verbose;
  bool cloned;
  const char* traced;
};
void PrintTo(const CloneRow& row, std::ostream* os) {
  *os << row.name;
}
class CloneObjectsInto : public HostFixture, public ::testing::WithParamInterface<CloneRow> {};

TEST_P(CloneObjectsInto, ClonesTracedAndClosed) {
  const CloneRow& row = GetParam();
  AcDbObjectIdArray ids;
  const AcDbObjectId sources[] = {
      addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))),
      addToModelSpace(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1))};
  // Both sources are always added to model space, even when only some are cloned, so model space
  // starts with two entities in every row.
  for (int i = 0; i < row.sources; ++i) ids.append(sources[i]);
  const AcDbObjectId block = addBlockRecord(db, _T("SHELF"));
  AcDbDatabase other;
  AcDbObjectId owner;
  switch (row.owner) {
    case CloneRow::kModelSpace:
    case CloneRow::kHeldOwner:
      owner = db->modelSpaceId();
      break;
    case CloneRow::kBlock:
      owner = block;
      break;
    case CloneRow::kOtherDrawing:
      owner = other.modelSpaceId();
      break;
    // The owner stays the null id.
    case CloneRow::kNoOwner:
      break;
  }
  AcDbObject* held = nullptr;
  if (row.owner == CloneRow::kHeldOwner) {
    // The read open lasts across the clone call and is closed right after it, before any check
    // opens objects again.
    ASSERT_EQ(acdbOpenObject(held, owner, AcDb::kForRead), Acad::eOk);
  }
  // Cleared so that only what the clone call writes is compared with row.traced.
  output.clear();
  const Acad::ErrorStatus es = cloneObjectsInto(row.passDatabase ? db : nullptr, ids, owner, row.verbose);
  if (held) held->close();
  EXPECT_EQ(es == Acad::eOk, row.cloned) << acadErrorStatusText(es);
  EXPECT_EQ(output, row.traced);
  const int added = row.cloned ? row.sources : 0;
  // Model space keeps its two sources and gains the clones unless they went into the block. For
  // "traced", 2 + 2 = 4; for "into a block", 2 here and 2 in SHELF; for each refused row, 2 here
  // and 0 in the block.
  EXPECT_EQ(entityCount(db->modelSpaceId()), 2 + (row.owner == CloneRow::kBlock ? 0 : added));
  EXPECT_EQ(entityCount(block), row.owner == CloneRow::kBlock ? added : 0);
  EXPECT_EQ(entityCount(other.modelSpaceId()), 0);
  // The returned ids are not used; the calls run for the write-open check each one makes per
  // entity.
  closedEntities(db->modelSpaceId());
  closedEntities(block);
}

// clang-format off
const CloneRow kCloneRows[] = {
    {"traced", CloneRow::kModelSpace, true, 2, true, true, "\nCloned: AcDbLine\nCloned: AcDbCircle"},
    {"quiet", CloneRow::kModelSpace, true, 2, false, true, ""},
    {"into a block, working drawing", CloneRow::kBlock, false, 2, true, true, "\nCloned: AcDbLine\nCloned: AcDbCircle"},
    {"nothing to clone", CloneRow::kModelSpace, true, 0, true, true, ""},
    {"no owner", CloneRow::kNoOwner, true, 2, true, false, ""},
    {"an owner in another drawing", CloneRow::kOtherDrawing, true, 2, true, false, ""},
    {"an owner held open elsewhere", CloneRow::kHeldOwner, true, 1, true, false, ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Owners, CloneObjectsInto, ::testing::ValuesIn(kCloneRows));

}  // namespace
