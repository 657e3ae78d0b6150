// Block references: the block transform, attributes that follow a moved reference, extents,
// the references that insert a block (directly or through other blocks), and deep clones.
#include "HostDrawingFixture.h"
#include "aced.h"
#include "acutads.h"
#include "dbattdef.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbdict.h"
#include "dbfield.h"
#include "dbline.h"
#include "dbobjiter.h"
#include "standin_copy.h"
#include "standin_dbaccess.h"
#include "TempPath.h"
#include <functional>
#include "standin_dbtext.h"
#include "standin_array.h"

namespace {
// Builds an array in the order given, keeping duplicates; EXPECT_EQ on two arrays then checks both
// order and contents.
AcDbObjectIdArray idList(std::initializer_list<AcDbObjectId> ids) {
  AcDbObjectIdArray out;
  for (const AcDbObjectId& id : ids) out.append(id);
  return out;
}

// Helpers that build blocks, references and attributes in the fixture's drawing; each one closes
// what it opens before it returns.
class BlockTest : public HostDrawingTest {
 protected:
  // Adds a named block record with the given base point and returns its id. It uses EXPECT_EQ
  // rather than ASSERT_EQ because gtest's ASSERT_* can only be used in functions that return void.
  // The record is closed before the table.
  AcDbObjectId defineBlock(const ACHAR* name, const AcGePoint3d& origin) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord();
    block->setName(name);
    block->setOrigin(origin);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Acad::eOk);
    block->close();
    table->close();
    return id;
  }
  // A reference to the block at the given point. Tests pass a block record as the owner to nest
  // one block inside another.
  AcDbObjectId insert(AcDbObjectId block, const AcGePoint3d& at, AcDbObjectId owner = AcDbObjectId()) {
    return add(new AcDbBlockReference(at, block), owner);
  }
  // Appends an attribute with the given tag and value to a reference and returns the attribute's
  // id. The attribute is closed before the reference that owns it.
  AcDbObjectId attach(AcDbObjectId refId, const ACHAR* tag, const ACHAR* value, const AcGePoint3d& at) {
    AcDbBlockReference* ref = nullptr;
    EXPECT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
    auto* attribute = new AcDbAttribute(at, value, tag);
    AcDbObjectId id;
    EXPECT_EQ(ref->appendAttribute(id, attribute), Acad::eOk);
    attribute->close();
    ref->close();
    return id;
  }
};

// The block's origin (1,1) is its base point, so the transform must carry it onto the position
// (10,0) whatever the rotation and scale are.
TEST_F(BlockTest, BlockTransformPlacesTheBasePointAtThePosition) {
  AcDbObjectId block = defineBlock(_T("B"), AcGePoint3d(1, 1, 0));
  auto* ref = new AcDbBlockReference(AcGePoint3d(10, 0, 0), block);
  ref->setRotation(M_PI / 2);
  ref->setScaleFactors(AcGeScale3d(2, 3, 1));
  AcDbObjectId id = add(ref);
  ReadOpen<AcDbBlockReference> open(id);
  AcGeMatrix3d m = open->blockTransform();
  EXPECT_TRUE((m * AcGePoint3d(1, 1, 0)).isEqualTo(AcGePoint3d(10, 0, 0)));
  // One unit along the block's X: scaled by 2, then turned a quarter.
  EXPECT_NEAR((m * AcGePoint3d(2, 1, 0)).distanceTo(AcGePoint3d(10, 2, 0)), 0, 1e-12);
  // One unit along the block's Y is scaled by 3 and then turned a quarter onto -X, so it lands at
  // 10 - 3 = 7.
  EXPECT_NEAR((m * AcGePoint3d(1, 2, 0)).distanceTo(AcGePoint3d(7, 0, 0)), 0, 1e-12);
}

TEST_F(BlockTest, ExtentsCoverTheBlockEntitiesWhereTheyAreShown) {
  // A line from 0 to 4 in a block based at the origin, shown at (0,10), should give extents from
  // (0,10) to (4,10).
  AcDbObjectId block = defineBlock(_T("B"), AcGePoint3d::kOrigin);
  add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)), block);
  AcDbObjectId id = insert(block, AcGePoint3d(0, 10, 0));
  ReadOpen<AcDbBlockReference> ref(id);
  AcDbExtents ext;
  ASSERT_EQ(ref->getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(0, 10, 0)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(4, 10, 0)));
  // A block with no entities has nothing to measure, and the reference reports eInvalidExtents
  // rather than eOk.
  AcDbObjectId empty = insert(defineBlock(_T("EMPTY"), AcGePoint3d::kOrigin), AcGePoint3d::kOrigin);
  ReadOpen<AcDbBlockReference> nothing(empty);
  EXPECT_EQ(nothing->getGeomExtents(ext), Acad::eInvalidExtents);
}

TEST_F(BlockTest, TransformMovesAttributesAndKeepsMirrorsRightHanded) {
  AcDbObjectId block = defineBlock(_T("B"), AcGePoint3d::kOrigin);
  AcDbObjectId refId = insert(block, AcGePoint3d(5, 0, 0));
  AcDbObjectId attId = attach(refId, _T("TAG"), _T("v"), AcGePoint3d(6, 0, 0));
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
  AcGeMatrix3d before = ref->blockTransform();
  // A default-constructed matrix is the identity, so changing one entry gives x to -x.
  AcGeMatrix3d mirror;
  mirror.entry[0][0] = -1;  // mirror in the world YZ plane
  ASSERT_EQ(ref->transformBy(mirror), Acad::eOk);
  AcGeMatrix3d after = ref->blockTransform();
  // The mirror is applied after the old transform and is taken into the reference's own scale
  // factors, where X turns negative.
  EXPECT_TRUE(after.isEqualTo(mirror * before));
  EXPECT_LT(ref->scaleFactors().sx, 0);
  ref->close();
  ReadOpen<AcDbAttribute> attribute(attId);
  // The attribute at (6,0,0) follows its reference through the mirror and ends at x = -6.
  EXPECT_TRUE(attribute->position().isEqualTo(AcGePoint3d(-6, 0, 0)));
}

TEST_F(BlockTest, AttributeIteratorSkipsErasedAttributes) {
  AcDbObjectId refId = insert(defineBlock(_T("B"), AcGePoint3d::kOrigin), AcGePoint3d::kOrigin);
  AcDbObjectId a = attach(refId, _T("A"), _T("1"), AcGePoint3d::kOrigin);
  AcDbObjectId b = attach(refId, _T("B"), _T("2"), AcGePoint3d::kOrigin);
  AcDbObjectId c = attach(refId, _T("C"), _T("3"), AcGePoint3d::kOrigin);
  AcDbObject* o = nullptr;
  // Only the middle attribute is erased, so the iterator has to step over a gap rather than stop
  // at it.
  ASSERT_EQ(acdbOpenObject(o, b, AcDb::kForWrite), Acad::eOk);
  o->erase();
  o->close();
  ReadOpen<AcDbBlockReference> ref(refId);
  std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
  std::vector<AcDbObjectId> seen;
  for (it->start(); !it->done(); it->step()) seen.push_back(it->objectId());
  EXPECT_EQ(seen, (std::vector<AcDbObjectId>{a, c}));
}

// With no flag, only the references that insert INNER itself are returned, including the one owned
// by OUTER. With false, the two references to OUTER, which shows INNER, follow after them.
TEST_F(BlockTest, ReferenceIdsDirectAndThroughContainingBlocks) {
  AcDbObjectId inner = defineBlock(_T("INNER"), AcGePoint3d::kOrigin);
  AcDbObjectId outer = defineBlock(_T("OUTER"), AcGePoint3d::kOrigin);
  AcDbObjectId direct = insert(inner, AcGePoint3d::kOrigin);
  AcDbObjectId nested = insert(inner, AcGePoint3d::kOrigin, outer);
  AcDbObjectId outerRef1 = insert(outer, AcGePoint3d(10, 0, 0));
  AcDbObjectId outerRef2 = insert(outer, AcGePoint3d(20, 0, 0));
  ReadOpen<AcDbBlockTableRecord> record(inner);
  AcDbObjectIdArray ids;
  ASSERT_EQ(record->getBlockReferenceIds(ids), Acad::eOk);
  EXPECT_EQ(ids, idList({direct, nested}));
  ids.removeAll();
  ASSERT_EQ(record->getBlockReferenceIds(ids, false), Acad::eOk);
  EXPECT_EQ(ids, idList({direct, nested, outerRef1, outerRef2}));
}

// The references a block keeps follow a reference that takes another block, is erased or is
// brought back, and are the same in the drawing read back from its file.
TEST_F(BlockTest, ReferenceIdsFollowRepointingErasingAndReading) {
  AcDbObjectId door = defineBlock(_T("DOOR"), AcGePoint3d::kOrigin);
  AcDbObjectId gate = defineBlock(_T("GATE"), AcGePoint3d::kOrigin);
  AcDbObjectId a = insert(door, AcGePoint3d::kOrigin), b = insert(door, AcGePoint3d(1, 0, 0));
  AcDbObjectId c = insert(gate, AcGePoint3d(2, 0, 0)), d = insert(door, AcGePoint3d(3, 0, 0));
  // Returns the references the block currently lists, in the order the block gives them.
  auto referencesOf = [](AcDbObjectId block) {
    ReadOpen<AcDbBlockTableRecord> record(block);
    AcDbObjectIdArray ids;
    EXPECT_EQ(record->getBlockReferenceIds(ids), Acad::eOk);
    return ids;
  };
  // Opens with erased objects allowed (the last argument), so the erased reference can be opened
  // again and unerased.
  auto write = [](AcDbObjectId id, const std::function<void(AcDbBlockReference*)>& change) {
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForWrite, true), Acad::eOk);
    change(ref);
    ref->close();
  };
  EXPECT_EQ(referencesOf(door), idList({a, b, d}));
  // After b is moved to GATE and a is erased, DOOR keeps only d. GATE lists b ahead of c, although
  // c took GATE first.
  write(b, [&](AcDbBlockReference* ref) { ref->setBlockTableRecord(gate); });
  write(a, [](AcDbBlockReference* ref) { ref->erase(); });
  EXPECT_EQ(referencesOf(door), idList({d}));
  EXPECT_EQ(referencesOf(gate), idList({b, c}));
  write(a, [](AcDbBlockReference* ref) { ref->erase(false); });
  write(b, [&](AcDbBlockReference* ref) { ref->setBlockTableRecord(door); });
  // Unerasing a and pointing b back at DOOR gives the first list again, in the same order.
  EXPECT_EQ(referencesOf(door), idList({a, b, d}));
  EXPECT_EQ(referencesOf(gate), idList({c}));

  ScopedTempDir temp("blockrefs");
  const CString path = T((temp.path() + "/refs.dwg").c_str());
  ASSERT_EQ(db()->saveAs(path), Acad::eOk);
  AcDbDatabase read(false);
  ASSERT_EQ(read.readDwgFile(path), Acad::eOk);
  auto inRead = [&](AcDbObjectId id) {
    AcDbObjectId out;
    // Looks up the object in the drawing read back by its handle; false means nothing is created
    // when the handle is missing.
    EXPECT_EQ(read.getAcDbObjectId(out, false, id.handle()), Acad::eOk);
    return out;
  };
  EXPECT_EQ(referencesOf(inRead(door)), idList({inRead(a), inRead(b), inRead(d)}));
  EXPECT_EQ(referencesOf(inRead(gate)), idList({inRead(c)}));
}

// Counts the deep clones the editor announces and keeps the size of the id map as it stands when a
// clone ends.
class CloneWatcher : public AcEditorReactor {
 public:
  void beginDeepClone(AcDbDatabase*, AcDbIdMapping&) override { ++begun; }
  void endDeepClone(AcDbIdMapping& m) override { pairs = m.pairs().size(); }
  int begun = 0;
  size_t pairs = 0;
};

TEST_F(BlockTest, DeepCloneCopiesAttributesFieldsAndTellsTheEditor) {
  AcDbObjectId refId = insert(defineBlock(_T("B"), AcGePoint3d::kOrigin), AcGePoint3d(1, 2, 0));
  attach(refId, _T("TAG"), _T("value"), AcGePoint3d(1, 2, 0));
  AcDbObjectId textId = add(new AcDbText(AcGePoint3d(0, 0, 0), _T("x")));
  {
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, textId, AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(_T("%<\\AcVar Date>%"), true);
    AcDbObjectId fieldId;
    ASSERT_EQ(text->setField(_T("TEXT"), field, fieldId), Acad::eOk);
    field->close();
    text->close();
  }
  CloneWatcher watcher;
  acedEditor->addReactor(&watcher);
  AcDbIdMapping mapping;
  ASSERT_EQ(standin::deepCloneObjects(idList({refId, textId}), db()->modelSpaceId(), mapping), Acad::eOk);
  acedEditor->removeReactor(&watcher);
  EXPECT_EQ(watcher.begun, 1);
  // Reference, attribute, text, its extension dictionary, the field dictionary, the field and
  // the field's child.
  EXPECT_EQ(watcher.pairs, 7u);

  // The pair is keyed by the original reference. compute fills in the copy's id, and the reference
  // counts as primary because it was one of the ids passed in.
  AcDbIdPair refPair(refId, AcDbObjectId(), false);
  ASSERT_TRUE(mapping.compute(refPair));
  EXPECT_TRUE(refPair.isPrimary());
  ReadOpen<AcDbBlockReference> copy(refPair.value());
  ASSERT_EQ(standin::DbAccess::attributeIds(copy.get()).length(), 1);
  ReadOpen<AcDbAttribute> attribute(standin::DbAccess::attributeIds(copy.get())[0]);
  EXPECT_EQ(attribute->ownerId(), refPair.value());
  EXPECT_EQ(CString(attribute->textStringConst()), CString(_T("value")));

  AcDbIdPair textPair(textId, AcDbObjectId(), false);
  ASSERT_TRUE(mapping.compute(textPair));
  ReadOpen<AcDbText> textCopy(textPair.value());
  AcDbObjectId copiedField, originalField;
  ASSERT_EQ(textCopy->getField(_T("TEXT"), copiedField), Acad::eOk);
  {
    ReadOpen<AcDbText> original(textId);
    original->getField(_T("TEXT"), originalField);
  }
  // The copy of the text has its own field, not the original's.
  EXPECT_NE(copiedField, originalField);
  ReadOpen<AcDbBlockTableRecord> space(db()->modelSpaceId());
  // The original reference and text plus their two copies.
  EXPECT_EQ(standin::DbAccess::entities(space.get()).length(), 4);
}

// Blocks nested a hundred thousand deep (each showing the next one unit further on, the last
// holding a line): extents, nested references and a nested pick answer without running out of
// stack.
TEST_F(BlockTest, WalksThroughAHundredThousandNestedBlocksAnswer) {
  const int kDepth = 100000;
  std::vector<AcDbObjectId> blocks;
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  for (int i = 0; i < kDepth; ++i) {
    auto* block = new AcDbBlockTableRecord();
    // Every record is given the same name "*U", and the table is expected to accept each one.
    block->setName(_T("*U"));
    AcDbObjectId id;
    ASSERT_EQ(table->add(id, block), Acad::eOk);
    block->close();
    blocks.push_back(id);
  }
  table->close();
  // Block i shows block i+1 one unit along X. Under the top reference, block k therefore sits at x
  // = k, and the line in the last block runs from kDepth-1 to kDepth.
  for (int i = 0; i + 1 < kDepth; ++i) insert(blocks[i + 1], AcGePoint3d(1, 0, 0), blocks[i]);
  AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), blocks.back());
  AcDbObjectId top = insert(blocks[0], AcGePoint3d::kOrigin);

  {
    ReadOpen<AcDbBlockReference> ref(top);
    AcDbExtents ext;
    ASSERT_EQ(ref->getGeomExtents(ext), Acad::eOk);
    EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(kDepth - 1, 0, 0)));
    EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(kDepth, 0, 0)));
    ReadOpen<AcDbBlockTableRecord> last(blocks.back());
    AcDbObjectIdArray ids;
    ASSERT_EQ(last->getBlockReferenceIds(ids, false), Acad::eOk);
    // There are kDepth-1 nested references plus the top one, and the top comes last.
    EXPECT_EQ(ids.length(), kDepth);
    EXPECT_EQ(ids.last(), top);
  }
  ads_name picked;
  // The middle of the line, which lies only in the deepest block.
  ads_point at = {kDepth - 0.5, 0, 0};
  resbuf* containers = nullptr;
  ASSERT_EQ(acedNEntSelP(nullptr, picked, at, 1, nullptr, &containers), RTNORM);
  AcDbObjectId id;
  acdbGetObjectId(id, picked);
  EXPECT_EQ(id, line);
  int count = 0;
  AcDbObjectId outermost;
  // Each pass overwrites outermost, so after the loop it holds the last container in the list,
  // which should be the top reference.
  for (resbuf* rb = containers; rb; rb = rb->rbnext, ++count) acdbGetObjectId(outermost, rb->resval.rlname);
  acutRelRb(containers);
  EXPECT_EQ(count, kDepth);
  EXPECT_EQ(outermost, top);
}

// A block made in memory to hold itself (a drawing file with one is refused) has no extents,
// and walks over it end; blocks that each show the next twice are measured once per reference,
// and a pick among their two to the fortieth places is refused with a message.
TEST_F(BlockTest, WalksEndOnABlockHoldingItselfAndOnBlocksShownTooOften) {
  AcDbObjectId loop = defineBlock(_T("LOOP"), AcGePoint3d::kOrigin);
  add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), loop);
  // LOOP shows itself two units along X, and it also holds a line.
  AcDbObjectId inner = insert(loop, AcGePoint3d(2, 0, 0), loop);
  AcDbObjectId top = insert(loop, AcGePoint3d::kOrigin);
  {
    ReadOpen<AcDbBlockReference> ref(top);
    AcDbExtents ext;
    EXPECT_EQ(ref->getGeomExtents(ext), Acad::eInvalidExtents);
    ReadOpen<AcDbBlockTableRecord> record(loop);
    AcDbObjectIdArray ids;
    ASSERT_EQ(record->getBlockReferenceIds(ids, false), Acad::eOk);
    EXPECT_EQ(ids, idList({inner, top}));
  }
  ads_name picked;
  ads_point at = {0.5, 0, 0};
  // The pick still finds the line that LOOP holds directly, without going into the reference that
  // points back at LOOP.
  ASSERT_EQ(acedNEntSelP(nullptr, picked, at, 1, nullptr, nullptr), RTNORM);
  AcDbObjectId line;
  acdbGetObjectId(line, picked);
  EXPECT_TRUE(AcDbLine::cast(line.stub()->object));

  const int kLevels = 40;
  AcDbObjectId below = defineBlock(_T("L0"), AcGePoint3d::kOrigin);
  add(new AcDbLine(AcGePoint3d(100, 0, 0), AcGePoint3d(101, 0, 0)), below);
  // Each level shows the level below twice, at y = 0 and y = 1. Across the 39 levels above L0, the
  // line's y therefore runs from 0 to 39, which is kLevels - 1.
  for (int i = 1; i < kLevels; ++i) {
    AcDbObjectId block = defineBlock(T(("L" + std::to_string(i)).c_str()), AcGePoint3d::kOrigin);
    insert(below, AcGePoint3d::kOrigin, block);
    insert(below, AcGePoint3d(0, 1, 0), block);
    below = block;
  }
  AcDbObjectId shownOften = insert(below, AcGePoint3d::kOrigin);
  {
    ReadOpen<AcDbBlockReference> ref(shownOften);
    AcDbExtents ext;
    ASSERT_EQ(ref->getGeomExtents(ext), Acad::eOk);
    EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(100, 0, 0)));
    EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(101, kLevels - 1, 0)));
  }
  // Clears earlier output so the message search below sees only what this pick prints.
  clearPrinted();
  answer({"100.5,0"});
  // With the pick flag 0 the point is asked for, and answer gives 100.5,0, which lies on L0's line
  // under every one of the placements.
  EXPECT_EQ(acedNEntSelP(nullptr, picked, at, 0, nullptr, nullptr), RTERROR);
  EXPECT_NE(printed().find("Too many objects shown inside the blocks here to pick from."), std::string::npos);
}
}  // namespace
