// Blocks made, emptied and counted; entities checked against a reference; dictionaries and groups.
#include "HostFixture.h"
#include "BlockDrawing.h"
#include "SymbolRecords.h"
#include "TempPath.h"
#include "r16/BlockUtils.h"
#include "r16/DictionaryUtils.h"

namespace {

using Blocks = HostFixture;

// The name "door" finds DOOR without regard to case, returns its id and empties it, leaving it
// open for write. getOrCreateBlockId makes WINDOW, and getBlockRecordId gives a null id for a name
// that is absent.
TEST_F(Blocks, ExistingBlockIsEmptiedAndAMissingOneMade) {
  AcDbObjectId door =
      addBlockRecord(db, _T("DOOR"), {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  AcDbBlockTableRecord* record = nullptr;
  AcDbObjectId id;
  ASSERT_EQ(openOrCreateBlockWithId(_T("door"), record, id, db), Acad::eOk);
  EXPECT_EQ(id, door);
  EXPECT_TRUE(record->isWriteEnabled()) << "left open for the caller";
  record->close();
  EXPECT_EQ(entityCount(door), 0);
  AcDbObjectId made;
  ASSERT_EQ(getOrCreateBlockId(_T("WINDOW"), made, db), Acad::eOk);
  EXPECT_EQ(made, getBlockRecordId(_T("WINDOW"), db));
  EXPECT_TRUE(getBlockRecordId(_T("NOSUCH"), db).isNull());
}

// createAnonymousBlockId names blocks in sequence, "*U1" then "*U2", while
// addAnonymousBlockRecord's record reads back as "*A".
TEST_F(Blocks, AnonymousBlocksTakeTheNextNumber) {
  AcDbObjectId first, second;
  ASSERT_EQ(createAnonymousBlockId(first, db), Acad::eOk);
  ASSERT_EQ(createAnonymousBlockId(second, db), Acad::eOk);
  CString a, b;
  ASSERT_EQ(getSymbolRecordName(first, a), Acad::eOk);
  ASSERT_EQ(getSymbolRecordName(second, b), Acad::eOk);
  EXPECT_EQ(a, CString(_T("*U1")));
  EXPECT_EQ(b, CString(_T("*U2")));
  AcDbObjectId plain;
  ASSERT_EQ(addAnonymousBlockRecord(plain), Acad::eOk);
  ASSERT_EQ(getSymbolRecordName(plain, a), Acad::eOk);
  EXPECT_EQ(a, CString(_T("*A")));
}

// The returned name is the one the first numbered anonymous block gets, and its origin is the
// point passed in.
TEST_F(Blocks, AnonymousBlockFromEntityLists) {
  const CString name = createAnonyBlock(AcGePoint3d(1, 2, 0));
  EXPECT_EQ(name, CString(_T("*U1")));
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, getBlockRecordId(name, db), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(record->origin().isEqualTo(AcGePoint3d(1, 2, 0)));
  record->close();
}

TEST_F(Blocks, AppendingClosesWhatItSays) {
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // An empty block name sends the line to model space. The line is closed, since reopening it for
  // write succeeds.
  AcDbObjectId id = appendToBlockOrSpace(line, _T(""));
  ASSERT_FALSE(id.isNull());
  AcDbEntity* reopened = nullptr;
  EXPECT_EQ(acdbOpenObject(reopened, id, AcDb::kForWrite), Acad::eOk) << "the entity was closed";
  EXPECT_EQ(reopened->ownerId(), db->modelSpaceId());
  reopened->close();
  // A block that is not there: the entity stays the caller's.
  auto* stray = new AcDbLine();
  // A missing block gives a null id and leaves the entity outside the drawing, so the test deletes
  // it.
  EXPECT_TRUE(appendToNamedBlock(stray, _T("NOSUCH")).isNull());
  EXPECT_TRUE(stray->objectId().isNull());
  delete stray;
  // Added to the working drawing's space and closed.
  auto* twice = new AcDbLine();
  EXPECT_EQ(addToWorkingSpaceAndClose(twice), Acad::eOk);
  AcDbObjectId twiceId = twice->objectId();
  EXPECT_EQ(acdbOpenObject(reopened, twiceId, AcDb::kForRead), Acad::eOk);
  reopened->close();
  // In the fixture's starting drawing the current space is model space.
  AcDbBlockTableRecord* space = openCurrentSpace(AcDb::kForRead, db);
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->objectId(), db->modelSpaceId());
  space->close();
}

// A block name inserts a reference to DOOR. A drawing path makes a block named after the file,
// here "Cabinet", holding the source's one line and referenced from model space, which then has
// two entities. A missing file gives eFileNotFound and adds nothing.
TEST_F(Blocks, ReferenceToABlockOrToADrawingFile) {
  addBlockRecord(db, _T("DOOR"), {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  EXPECT_EQ(insertBlockReference(_T("DOOR"), AcGePoint3d(5, 5, 0)), Acad::eOk);
  ScopedTempDir dir("insertdwg");
  const CString path = T((dir.path() + "/Cabinet.dwg").c_str());
  {
    // The source drawing lives only inside this scope; it is saved to the path before the insert
    // reads it.
    AcDbDatabase source;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    ms->appendAcDbEntity(line);
    line->close();
    ms->close();
    ASSERT_EQ(source.saveAs(path), Acad::eOk);
  }
  EXPECT_EQ(insertBlockReference(path, AcGePoint3d(1, 0, 0)), Acad::eOk);
  const AcDbObjectId cabinet = getBlockRecordId(_T("Cabinet"), db);
  ASSERT_FALSE(cabinet.isNull());
  EXPECT_EQ(entityCount(cabinet), 1);
  EXPECT_EQ(entityCount(db->modelSpaceId()), 2);
  EXPECT_EQ(insertBlockReference(T((dir.path() + "/missing.dwg").c_str()), AcGePoint3d()),
            Acad::eFileNotFound);
  EXPECT_EQ(entityCount(db->modelSpaceId()), 2);
}

struct CheckRow {
  const char* name;
  // The index selects from ids below, so the order of that array must match these codes.
  int entity;  // 0 null, 1 sibling, 2 erased sibling, 3 in another block, 4 another drawing
  bool allowNull, allowErased, wantLine;
  Acad::ErrorStatus expected;
};
void PrintTo(const CheckRow& row, std::ostream* os) {
  *os << row.name;
}
class CheckAgainst : public HostFixture, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(CheckAgainst, Status) {
  const CheckRow& row = GetParam();
  // The reference and the sibling both sit in model space; the sibling is a circle, so requiring a
  // line refuses it.
  AcDbObjectId reference = addToModelSpace(new AcDbLine());
  AcDbObjectId sibling = addToModelSpace(new AcDbCircle());
  AcDbObjectId erased = addToModelSpace(new AcDbLine());
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, erased, AcDb::kForWrite), Acad::eOk);
  e->erase();
  e->close();
  AcDbObjectId inBlock;
  // inBlock is the first entity of block B, so it shares neither owner with the reference.
  addBlockRecord(db, _T("B"), {new AcDbLine()});
  AcDbBlockTableRecord* b = nullptr;
  getBlockTableRecord(_T("B"), &b, AcDb::kForRead, db);
  AcDbBlockTableRecordIterator* it = nullptr;
  b->newIterator(it);
  it->getEntityId(inBlock);
  delete it;
  b->close();
  // The line added to another database gives an id from a different drawing.
  AcDbDatabase other;
  AcDbBlockTableRecord* otherSpace = nullptr;
  acdbOpenObject(otherSpace, other.modelSpaceId(), AcDb::kForWrite);
  AcDbObjectId elsewhere;
  auto* foreign = new AcDbLine();
  otherSpace->appendAcDbEntity(elsewhere, foreign);
  foreign->close();
  otherSpace->close();
  const AcDbObjectId ids[] = {AcDbObjectId(), sibling, erased, inBlock, elsewhere};
  AcDbObject* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, reference, AcDb::kForRead), Acad::eOk);
  // A null class means any class is accepted; wantLine asks for AcDbLine.
  EXPECT_EQ(checkEntityAgainst(ref, ids[row.entity], row.wantLine ? AcDbLine::desc() : nullptr, row.allowNull,
                               row.allowErased),
            row.expected);
  ref->close();
}

// clang-format off
const CheckRow kChecks[] = {
    {"null refused", 0, false, false, false, Acad::eNullObjectId},
    {"null allowed", 0, true, false, false, Acad::eOk},
    {"sibling", 1, false, false, false, Acad::eOk},
    {"sibling of another class", 1, false, false, true, Acad::eWrongObjectType},
    {"erased refused", 2, false, false, false, Acad::eWasErased},
    {"erased allowed", 2, false, true, false, Acad::eOk},
    {"other block", 3, false, false, false, Acad::eNotInBlock},
    {"other drawing", 4, false, false, false, Acad::eWrongDatabase},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Entities, CheckAgainst, ::testing::ValuesIn(kChecks));

TEST_F(Blocks, NoReferenceObjectIsInvalidInput) {
  // A missing reference object is refused before the id is looked at, while a missing object for
  // the class check gives a different status.
  EXPECT_EQ(checkEntityAgainst(nullptr, AcDbObjectId(), nullptr, true, true), Acad::eInvalidInput);
  EXPECT_EQ(checkObjectClass(nullptr, AcDbLine::desc()), Acad::eNullObjectPointer);
}

struct CountRow {
  const char* name;
  // An empty list applies no layer filter. Layer names match without case, and unknown names match
  // nothing.
  std::vector<const char*> layers;
  const char* tag;
  const char* value;
  int count;
};
void PrintTo(const CountRow& row, std::ostream* os) {
  *os << row.name;
}
class CountReferences : public HostFixture, public ::testing::WithParamInterface<CountRow> {};

TEST_P(CountReferences, InLayoutsThroughTheFilters) {
  // CBlockDrawing builds the DOOR references described above the rows.
  CBlockDrawing drawing(db);
  CStringArray blocks, layers;
  blocks.Add(_T("DOOR"));
  for (const char* layer : GetParam().layers) layers.Add(T(layer));
  EXPECT_EQ(countNamedBlockReferences(blocks, layers, T(GetParam().tag), T(GetParam().value), true, db),
            GetParam().count);
}

// DOOR: d1 (L1, SIZE 10), d2 (L2, 9.5), d3 (L1, Wide) in model space, p1 (L1, 10) in paper space;
// the two inside TABLEBLK are not in a layout.
// clang-format off
const CountRow kCounts[] = {
    {"all", {}, "", "", 4},
    {"layer L1", {"L1"}, "", "", 3},
    {"layers any case", {"l2", "NOPE"}, "", "", 1},
    {"attribute", {}, "SIZE", "10", 2},
    {"attribute without case", {}, "size", "wide", 1},
    {"tag alone filters nothing", {}, "SIZE", "", 4},
    {"layer and attribute", {"L2"}, "SIZE", "10", 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Doors, CountReferences, ::testing::ValuesIn(kCounts));

using Dictionaries = HostFixture;

// The flag passed in becomes the group's selectability, so the first group is not selectable. Both
// groups are anonymous, and the second is keyed "*A2".
TEST_F(Dictionaries, AnonymousGroupsAndTheirFlag) {
  AcDbObjectId first, second;
  ASSERT_EQ(createAnonymousGroup(first, false), Acad::eOk);
  ASSERT_EQ(createAnonymousGroup(second, true), Acad::eOk);
  CString key;
  EXPECT_TRUE(getDictionaryKey(second, key));
  EXPECT_EQ(key, CString(_T("*A2")));
  AcDbGroup* group = nullptr;
  ASSERT_EQ(acdbOpenObject(group, first, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(group->isSelectable());
  EXPECT_TRUE(group->isAnonymous());
  group->close();
}

// A lookup that may not create gives null, and a second lookup that may create finds the same
// dictionary regardless of case. A null owner id opens nothing. After OTHER is made, the data
// dictionary holds two entries, INNER and OTHER, neither a group. A null id gives eInvalidInput,
// and model space has no dictionary key.
TEST_F(Dictionaries, NamedDictionariesMadeFoundAndCollected) {
  EXPECT_TRUE(getNamedDictionaryId(_T("TV_DATA"), false, db).isNull());
  EXPECT_EQ(openNamedDictionary(_T("TV_DATA"), db), nullptr);
  AcDbObjectId data = getNamedDictionaryId(_T("TV_DATA"), true, db);
  ASSERT_FALSE(data.isNull());
  EXPECT_EQ(getNamedDictionaryId(_T("tv_data"), true, db), data) << "found, not made twice";
  AcDbDictionary* sub = openOrCreateSubDictionary(_T("INNER"), true, data);
  ASSERT_NE(sub, nullptr);
  const AcDbObjectId innerId = sub->objectId();
  sub->close();
  AcDbDictionary* read = openSubDictionary(_T("INNER"), data);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->objectId(), innerId);
  read->close();
  EXPECT_EQ(openSubDictionary(_T("INNER"), AcDbObjectId()), nullptr);
  AcDbDictionary* named = openNamedDictionary(_T("TV_DATA"), db);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(getOrCreateDictionaryEntryId(_T("INNER"), false, named), innerId);
  EXPECT_TRUE(getOrCreateDictionaryEntryId(_T("OTHER"), false, named).isNull());
  EXPECT_FALSE(getOrCreateDictionaryEntryId(_T("OTHER"), true, named).isNull()) << "made writable for it";
  named->close();
  AcDbObjectIdArray all, groups;
  EXPECT_EQ(collectDictionaryEntries(data, all, nullptr), Acad::eOk);
  EXPECT_EQ(all.length(), 2);
  EXPECT_EQ(collectDictionaryEntries(data, groups, AcDbGroup::desc()), Acad::eOk);
  EXPECT_EQ(groups.length(), 0);
  EXPECT_EQ(collectDictionaryEntries(AcDbObjectId(), all, nullptr), Acad::eInvalidInput);
  CString key;
  EXPECT_TRUE(getDictionaryKey(innerId, key));
  EXPECT_EQ(key, CString(_T("INNER")));
  EXPECT_FALSE(getDictionaryKey(db->modelSpaceId(), key)) << "owned by a table, not a dictionary";
}

// An entry that is a group rather than a dictionary is not opened, even when creating is allowed,
// and the group is left closed.
TEST_F(Dictionaries, EntryThatIsNoDictionaryIsNotOpened) {
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId groupId;
  auto* group = new AcDbGroup();
  ASSERT_EQ(nod->setAt(_T("NOT_A_DICT"), group, groupId), Acad::eOk);
  group->close();
  EXPECT_EQ(openOrCreateDictionaryEntry(_T("NOT_A_DICT"), true, nod), nullptr);
  nod->close();
  EXPECT_EQ(openNamedDictionary(_T("NOT_A_DICT"), db), nullptr);
  // Nothing was left open: the group opens for write.
  ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
  group->close();
}

// Opening fails while there is no extension dictionary, and creating happens only when the flag is
// true; afterwards it opens normally.
TEST_F(Dictionaries, ExtensionDictionaryOnlyWhenAsked) {
  AcDbObjectId line = addToModelSpace(new AcDbLine());
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, line, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(openExtensionDictionary(object), nullptr);
  EXPECT_EQ(openOrCreateExtensionDictionary(object, false), nullptr);
  AcDbDictionary* ext = openOrCreateExtensionDictionary(object, true);
  ASSERT_NE(ext, nullptr);
  ext->close();
  ext = openExtensionDictionary(object);
  ASSERT_NE(ext, nullptr);
  ext->close();
  object->close();
}

// A fresh drawing has exactly one table style, "Standard".
TEST_F(Dictionaries, TableStyleNames) {
  CStringArray names;
  EXPECT_EQ(getTableStyleNames(names), Acad::eOk);
  ASSERT_EQ(names.GetSize(), 1);
  EXPECT_EQ(names[0], CString(_T("Standard")));
}

}  // namespace
