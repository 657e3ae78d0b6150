// Blocks opened or made for the caller, and entities appended to blocks and spaces: what each
// routine leaves open, closes or deletes, on its main path and when the drawing refuses it.
#include "HostFixture.h"
#include "SymbolRecords.h"
#include "HostText.h"
#include "r16/BlockUtils.h"

namespace {

// A line that tells when it is deleted.
class TrackedLine : public AcDbLine {
 public:
  // The flag pointer must stay valid for as long as the line lives, because the destructor writes
  // through it; the fixture's deleted member is used for that.
  explicit TrackedLine(bool* deleted) : m_deleted(deleted) {}
  // Setting the flag here lets a test tell a routine that deleted the line from one that only
  // closed it.
  ~TrackedLine() override { *m_deleted = true; }

 private:
  bool* m_deleted;
};

// Builds the exact text a failed routine leaves in output: a newline, "ARX ERROR: ", the status
// text, ". ArxUtils: " and the place number. For example, eNoDatabase with place 4426 gives "\nARX
// ERROR: " + the status text + ". ArxUtils: 4426". Tests compare output against this whole string,
// so any extra print makes them fail.
std::string errorLine(Acad::ErrorStatus status, int place) {
  return "\nARX ERROR: " + U(acadErrorStatusText(status)) + ". ArxUtils: " + std::to_string(place);
}

// Every test starts with a block named DOOR holding two lines. The later checks rely on that
// count: 2 when DOOR was left alone, 0 when it was emptied, and 3 after one append.
class BlockRoutines : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    door = addBlockRecord(db, _T("DOOR"),
                          {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)),
                           new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0))});
  }
  // Counts block table records by iterating the table. It returns -1 when the table cannot be
  // opened for read, so a comparison with an earlier count fails instead of passing by chance.
  int blockCount() {
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbBlockTableIterator* it = nullptr;
    table->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step()) ++n;
    // The iterator is deleted before the table is closed, so nothing is left open that a later
    // write open would trip over.
    delete it;
    table->close();
    return n;
  }
  // Whether the object can be opened for write, that is, nobody holds it open.
  static bool closed(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    // Any failure to open for write counts as not closed, so an erased or unknown id also gives
    // false.
    if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return false;
    object->close();
    return true;
  }
  AcDbObjectId door;
  // Set by a TrackedLine when it goes; a member, since the drawing may delete one after the test.
  bool deleted = false;
};

// Each row describes one call of openOrCreateBlock and what it must hand back and print.
struct OpenRow {
  const char* name;
  const ACHAR* block;  // asked for
  // Holding the table open for read makes the routine's write open fail; such a row expects
  // eWasOpenForRead.
  bool holdTable;      // the block table open for read elsewhere
  Acad::ErrorStatus status;
  const char* recordName;  // of the record handed back; null: none handed back
  // When nonzero, this is the place number errorLine puts at the end of the expected error line.
  int line;                // of the error line printed; 0: nothing printed
};
void PrintTo(const OpenRow& row, std::ostream* os) {
  *os << row.name;
}
class OpenOrCreateBlock : public BlockRoutines, public ::testing::WithParamInterface<OpenRow> {};

TEST_P(OpenOrCreateBlock, OpenEmptyForTheCaller) {
  const OpenRow& row = GetParam();
  // The count is taken first so that a refused call can be shown to add no block.
  const int blocksBefore = blockCount();
  AcDbBlockTable* held = nullptr;
  if (row.holdTable) {
    ASSERT_EQ(db->getBlockTable(held, AcDb::kForRead), Acad::eOk);
  }
  AcDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(openOrCreateBlock(row.block, record, db), row.status);
  // The table is held through the call only and released before the checks.
  if (held) held->close();
  // output must match exactly: empty when row.line is 0, and otherwise one error line with the
  // row's status and place.
  EXPECT_EQ(output, row.line ? errorLine(row.status, row.line) : "");
  // On failure the caller gets a null record, the block count is unchanged and DOOR keeps both of
  // its lines.
  if (!row.recordName) {
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(blockCount(), blocksBefore) << "no block was added";
    EXPECT_EQ(entityCount(door), 2) << "DOOR was left alone";
    return;
  }
  ASSERT_NE(record, nullptr);
  // The record is handed back open for write; the test closes it itself.
  EXPECT_TRUE(record->isWriteEnabled()) << "left open for the caller";
  const ACHAR* name = nullptr;
  record->getName(name);
  EXPECT_EQ(U(name), row.recordName);
  const ACHAR* path = nullptr;
  // An empty path name shows the record is an ordinary block and not one tied to a drawing file.
  record->pathName(path);
  EXPECT_EQ(U(path), "");
  // The id is read before close so that entities can be counted afterwards. Both a newly made
  // block and an emptied DOOR must end with 0 entities.
  const AcDbObjectId id = record->objectId();
  record->close();
  EXPECT_EQ(entityCount(id), 0);
}

// clang-format off
const OpenRow kOpenRows[] = {
    {"a missing block is made", _T("SHELF"), false, Acad::eOk, "SHELF", 0},
    {"an existing block is emptied", _T("DOOR"), false, Acad::eOk, "DOOR", 0},
    {"names match without case", _T("door"), false, Acad::eOk, "DOOR", 0},
    {"no name", nullptr, false, Acad::eInvalidInput, nullptr, 0},
    {"an empty name", _T(""), false, Acad::eInvalidInput, nullptr, 0},
    {"the table cannot be written", _T("SHELF"), true, Acad::eWasOpenForRead, nullptr, 4354},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Names, OpenOrCreateBlock, ::testing::ValuesIn(kOpenRows));

// Holding one of DOOR's entities open for read makes the routine's attempt to remove it fail. The
// call still returns eOk and a writable record, and prints one error line at place 4331. The held
// entity is not erased.
TEST_F(BlockRoutines, AnEntityHeldOpenElsewhereIsReportedAndKept) {
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, door, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it);
  // This is the first entity of DOOR, found by iterating the record opened for read.
  AcDbObjectId first;
  it->getEntityId(first);
  delete it;
  record->close();
  AcDbEntity* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, first, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(openOrCreateBlock(_T("DOOR"), record, db), Acad::eOk);
  EXPECT_EQ(output, errorLine(Acad::eWasOpenForRead, 4331));
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->isWriteEnabled());
  record->close();
  EXPECT_FALSE(held->isErased());
  held->close();
}

// A null database means the working drawing, which database() confirms is the fixture's db. The
// first anonymous block made there is named "*U1", and nothing is printed.
TEST_F(BlockRoutines, NewAnonymousBlockIsLeftOpen) {
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(openNewAnonymousBlock(record, nullptr), Acad::eOk) << "the working drawing";
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->isWriteEnabled());
  EXPECT_TRUE(record->isAnonymous());
  const ACHAR* name = nullptr;
  record->getName(name);
  EXPECT_EQ(U(name), "*U1");
  const ACHAR* path = nullptr;
  record->pathName(path);
  EXPECT_EQ(U(path), "");
  EXPECT_EQ(record->database(), db);
  record->close();
  EXPECT_EQ(output, "");
}

// With the block table held for read, the refused call must clear both outputs. id starts as door
// and record as null, so the test proves the id is reset rather than left as it was given. No
// block is added.
TEST_F(BlockRoutines, NewAnonymousBlockRefusedLeavesNothing) {
  const int blocksBefore = blockCount();
  AcDbBlockTable* held = nullptr;
  ASSERT_EQ(db->getBlockTable(held, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecord* record = nullptr;
  AcDbObjectId id = door;
  EXPECT_EQ(openNewAnonymousBlockWithId(record, id, db), Acad::eWasOpenForRead);
  held->close();
  EXPECT_EQ(record, nullptr);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(output, errorLine(Acad::eWasOpenForRead, 4426));
  EXPECT_EQ(blockCount(), blocksBefore);
}

TEST_F(BlockRoutines, NewAnonymousBlockWithoutADrawingHandsBackNone) {
  // The record pointer starts non-null to show that failure sets it to nullptr rather than leaving
  // the caller's value. earlier never entered a database, so the test deletes it.
  auto* earlier = new AcDbBlockTableRecord();
  // With every document closed there is no working drawing, so a null database gives eNoDatabase.
  standin::closeAllDocuments();
  AcDbBlockTableRecord* record = earlier;
  AcDbObjectId id;
  EXPECT_EQ(openNewAnonymousBlockWithId(record, id, nullptr), Acad::eNoDatabase);
  EXPECT_EQ(record, nullptr);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(output, errorLine(Acad::eNoDatabase, 4426));
  delete earlier;
}

// The first add, with a null database, goes to the working drawing's model space. After
// setTilemode(false) the current space is paper space, so the circle lands there. Each entity is
// closed by the routine, which closed() confirms. A null entity gives eNullEntityPointer and
// prints nothing.
TEST_F(BlockRoutines, AddedToTheCurrentSpaceAndClosed) {
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  ASSERT_EQ(addToCurrentSpaceAndClose(line, nullptr), Acad::eOk) << "the working drawing";
  const AcDbObjectId lineId = line->objectId();
  EXPECT_TRUE(closed(lineId));
  db->setTilemode(false);
  auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1);
  ASSERT_EQ(addToCurrentSpaceAndClose(circle, db), Acad::eOk);
  const AcDbObjectId circleId = circle->objectId();
  EXPECT_TRUE(closed(circleId));
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, lineId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(entity->ownerId(), db->modelSpaceId());
  entity->close();
  ASSERT_EQ(acdbOpenObject(entity, circleId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(entity->ownerId(), db->paperSpaceId()) << "paper space was current";
  entity->close();
  EXPECT_EQ(addToCurrentSpaceAndClose(nullptr, db), Acad::eNullEntityPointer);
  EXPECT_EQ(output, "");
}

// Model space is held open for read so the append is refused. The routine returns eInvalidInput
// and deletes the entity it was given, which TrackedLine reports, and model space stays empty.
TEST_F(BlockRoutines, AnEntityTheSpaceRefusesIsDeleted) {
  AcDbBlockTableRecord* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(addToCurrentSpaceAndClose(new TrackedLine(&deleted), db), Acad::eInvalidInput);
  held->close();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(entityCount(db->modelSpaceId()), 0);
}

// The line is already in model space and open for write. The routine answers eAlreadyInDb and
// prints its own message. It closes the line rather than deleting it: deleted stays false,
// closed() succeeds and model space still holds one entity.
TEST_F(BlockRoutines, AnEntityADrawingAlreadyHoldsIsClosedNotDeleted) {
  const AcDbObjectId id = addToModelSpace(new TrackedLine(&deleted));
  AcDbEntity* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(addToCurrentSpaceAndClose(line, db), Acad::eAlreadyInDb);
  EXPECT_FALSE(deleted);
  EXPECT_NE(output.find("\nERROR: could not add entity to current space ("), std::string::npos) << output;
  EXPECT_TRUE(closed(id));
  EXPECT_EQ(entityCount(db->modelSpaceId()), 1);
}

// What appendToBlockRecord and appendToBlockById are given, and what they must answer.
struct AppendRow {
  const char* name;
  // kDoor is DOOR opened for write and kDoorReadOnly is DOOR opened for read. kNone is no record
  // or a null id, kLayer a layer record, kErasedBlock an erased block, and kHeldBlock is DOOR held
  // open for read by the test.
  enum Block { kDoor, kDoorReadOnly, kNone, kLayer, kErasedBlock, kHeldBlock } block;
  // kNew is a line in no drawing, kNoEntity is null, and kResident is a line already in model
  // space, reopened for write.
  enum Entity { kNew, kNoEntity, kResident } entity;
  // Whether the entity must end up in DOOR.
  bool appended;
};
void PrintTo(const AppendRow& row, std::ostream* os) {
  *os << row.name;
}
class AppendToBlock : public BlockRoutines, public ::testing::WithParamInterface<AppendRow> {
 protected:
  // kDoorReadOnly and kHeldBlock map to door as well, since their difference lies only in how the
  // test opens it. kNone falls out of the switch to a null id.
  AcDbObjectId blockId(AppendRow::Block block) {
    switch (block) {
      case AppendRow::kDoor:
      case AppendRow::kDoorReadOnly:
      case AppendRow::kHeldBlock:
        return door;
      case AppendRow::kLayer:
        return addLayerRecord(db, _T("NotABlock"));
      // The block is erased but its id is still returned, so the routine is handed a valid id for
      // a record it must refuse.
      case AppendRow::kErasedBlock: {
        AcDbObjectId id = addBlockRecord(db, _T("GONE"));
        AcDbBlockTableRecord* record = nullptr;
        acdbOpenObject(record, id, AcDb::kForWrite);
        record->erase();
        record->close();
        return id;
      }
      case AppendRow::kNone:
        break;
    }
    return AcDbObjectId();
  }
  AcDbEntity* entity(AppendRow::Entity kind) {
    if (kind == AppendRow::kNoEntity) return nullptr;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    if (kind == AppendRow::kResident) {
      AcDbObjectId id = addToModelSpace(line);
      // The resident line is reopened for write so the pointer stays usable; expectAppended closes
      // it later.
      acdbOpenObject(line, id, AcDb::kForWrite);
    }
    return line;
  }
  // The entity was appended to DOOR and is still open for write; or it is as it was given.
  void expectAppended(AcDbEntity* given, AcDbObjectId id) {
    const AppendRow& row = GetParam();
    if (row.appended) {
      ASSERT_FALSE(id.isNull());
      EXPECT_EQ(given->objectId(), id);
      EXPECT_EQ(given->ownerId(), door);
      EXPECT_TRUE(given->isWriteEnabled()) << "the entity stays the caller's to close";
      // 3 is DOOR's two lines plus the appended one.
      EXPECT_EQ(entityCount(door), 3);
    } else {
      EXPECT_TRUE(id.isNull());
      EXPECT_EQ(entityCount(door), 2);
      // A refused new entity must stay outside every database, while a refused resident one stays
      // in model space.
      if (given && row.entity == AppendRow::kNew) {
        EXPECT_TRUE(given->objectId().isNull());
      }
      if (given && row.entity == AppendRow::kResident) {
        EXPECT_EQ(given->ownerId(), db->modelSpaceId());
      }
    }
    // Cleanup depends on where the entity ended up. One without an id never entered a database and
    // is deleted here; one in a drawing, including an appended one left open, is closed.
    if (!given) return;
    if (given->objectId().isNull())
      delete given;
    else
      given->close();
  }
};

using AppendToOpenRecord = AppendToBlock;

// The test opens the record itself: for write on kDoor and for read on kDoorReadOnly, with none on
// kNone. The routine must leave the record open whatever it answers.
TEST_P(AppendToOpenRecord, EntityLeftOpen) {
  const AppendRow& row = GetParam();
  AcDbBlockTableRecord* record = nullptr;
  if (row.block != AppendRow::kNone) {
    ASSERT_EQ(acdbOpenObject(record, door, row.block == AppendRow::kDoor ? AcDb::kForWrite : AcDb::kForRead),
              Acad::eOk);
  }
  AcDbEntity* given = entity(row.entity);
  const AcDbObjectId id = appendToBlockRecord(given, record);
  if (record) {
    EXPECT_TRUE(record->isReadEnabled()) << "the record stays the caller's to close";
    record->close();
  }
  expectAppended(given, id);
}

// clang-format off
const AppendRow kOpenRecordRows[] = {
    {"appended", AppendRow::kDoor, AppendRow::kNew, true},
    {"no entity", AppendRow::kDoor, AppendRow::kNoEntity, false},
    {"an entity already in the drawing", AppendRow::kDoor, AppendRow::kResident, false},
    {"no record", AppendRow::kNone, AppendRow::kNew, false},
    {"a record open for read", AppendRow::kDoorReadOnly, AppendRow::kNew, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Records, AppendToOpenRecord, ::testing::ValuesIn(kOpenRecordRows));

using AppendToBlockId = AppendToBlock;

// The routine opens and closes the record by id. Once any held copy is released, closed(door)
// checks that DOOR was not left open, on every row.
TEST_P(AppendToBlockId, RecordClosedEntityLeftOpen) {
  const AppendRow& row = GetParam();
  const AcDbObjectId target = blockId(row.block);
  AcDbBlockTableRecord* held = nullptr;
  if (row.block == AppendRow::kHeldBlock) {
    ASSERT_EQ(acdbOpenObject(held, door, AcDb::kForRead), Acad::eOk);
  }
  AcDbEntity* given = entity(row.entity);
  const AcDbObjectId id = appendToBlockById(given, target);
  if (held) held->close();
  EXPECT_TRUE(closed(door)) << "the record was closed";
  expectAppended(given, id);
}

// clang-format off
const AppendRow kBlockIdRows[] = {
    {"appended", AppendRow::kDoor, AppendRow::kNew, true},
    {"no entity", AppendRow::kDoor, AppendRow::kNoEntity, false},
    {"an entity already in the drawing", AppendRow::kDoor, AppendRow::kResident, false},
    {"a null id", AppendRow::kNone, AppendRow::kNew, false},
    {"a layer, not a block", AppendRow::kLayer, AppendRow::kNew, false},
    {"an erased block", AppendRow::kErasedBlock, AppendRow::kNew, false},
    {"a block held open elsewhere", AppendRow::kHeldBlock, AppendRow::kNew, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Blocks, AppendToBlockId, ::testing::ValuesIn(kBlockIdRows));

}  // namespace
