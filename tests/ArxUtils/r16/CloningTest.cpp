// Deep cloning with tracing: the id map pairs each source with its clone, primary clones are
// moved, sources stay, and the traces read as the host's.
#include "HostFixture.h"
#include "r16/CloneUtils.h"

namespace {

class Cloning : public HostFixture {
 protected:
  AcGePoint3d startOf(AcDbObjectId id) {
    AcDbLine* line = nullptr;
    // A failed open, including an id that is no line, yields the point (-999,-999,-999), so a
    // point comparison fails rather than the test crashing.
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d(-999, -999, -999);
    AcGePoint3d p = line->startPoint();
    line->close();
    return p;
  }
  std::vector<AcDbObjectId> modelSpace() {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    // The open result is not checked; ms is used as it comes back.
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    delete it;
    ms->close();
    return ids;
  }
};

TEST_F(Cloning, PrimaryClonesMovedSourcesKept) {
  AcDbObjectId line = addToModelSpace(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0)));
  AcDbObjectIdArray ids;
  ids.append(line);
  // The one line is cloned into model space and shifted by (10,0,0) with tracing on.
  EXPECT_EQ(deepCloneAndTransform(db, ids, db->modelSpaceId(),
                                  AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)), true),
            Acad::eOk);
  std::vector<AcDbObjectId> all = modelSpace();
  // The source and its single clone; all[1] is taken as the clone, the entity that follows the
  // source in model space.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(startOf(line).isEqualTo(AcGePoint3d(1, 1, 0)));
  // The clone's start (1,1,0) moved by (10,0,0) gives (11,1,0), while the source keeps (1,1,0).
  EXPECT_TRUE(startOf(all[1]).isEqualTo(AcGePoint3d(11, 1, 0)));
  EXPECT_NE(output.find("\nCloned And Transformed: AcDbLine"), std::string::npos) << output;
  // Every clone was closed again.
  AcDbEntity* clone = nullptr;
  ASSERT_EQ(acdbOpenObject(clone, all[1], AcDb::kForWrite), Acad::eOk);
  clone->close();
}

TEST_F(Cloning, QuietCloneIntoABlockPrintsNothing) {
  AcDbObjectId line = addToModelSpace(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0)));
  output.clear();
  // Both clones go to paper space, so model space holds only the source until the transformed
  // clone below is added.
  EXPECT_EQ(cloneObjectInto(db, line, db->paperSpaceId(), false), Acad::eOk);
  EXPECT_EQ(output, "");
  EXPECT_EQ(cloneObjectInto(db, line, db->paperSpaceId(), true), Acad::eOk);
  EXPECT_EQ(output, "\nCloned: AcDbLine");
  // An identity matrix leaves the clone where the source is; with it model space has the source
  // plus one clone, hence 2.
  EXPECT_EQ(deepCloneAndTransformOne(db, line, db->modelSpaceId(), AcGeMatrix3d(), false), Acad::eOk);
  EXPECT_EQ(modelSpace().size(), 2u);
}

TEST_F(Cloning, AnotherDrawingsOwnerIsRefused) {
  AcDbObjectId line = addToModelSpace(new AcDbLine());
  AcDbDatabase other;
  // The owner's drawing differs from db, and the call must report eWrongDatabase.
  EXPECT_EQ(cloneObjectInto(db, line, other.modelSpaceId(), false), Acad::eWrongDatabase);
}

TEST_F(Cloning, MappingPrintedPairByPair) {
  AcDbObjectId line = addToModelSpace(new AcDbLine());
  AcDbObjectIdArray ids;
  ids.append(line);
  AcDbIdMapping mapping;
  AcDbObjectId owner = db->modelSpaceId();
  // Cloned straight through the database so the mapping can be read back and then given to
  // printIdMapping.
  ASSERT_EQ(db->deepCloneObjects(ids, owner, mapping), Acad::eOk);
  AcDbIdMappingIter it(mapping);
  AcDbIdPair pair;
  ASSERT_TRUE(it.getMap(pair));
  EXPECT_EQ(pair.key(), line);
  EXPECT_TRUE(pair.isCloned());
  EXPECT_TRUE(pair.isPrimary());
  EXPECT_EQ(mapping.deepCloneContext(), AcDb::kDcObjects);
  output.clear();
  printIdMapping(mapping, _T("endDeepClone"));
  const std::string stars(45, '*');
  char numbers[64];
  // The expected pair line is built from the old ids of the source and its clone, as "source  -->
  // clone".
  snprintf(numbers, sizeof numbers, "\n%ld  -->  %ld", static_cast<long>(line.asOldId()),
           static_cast<long>(pair.value().asOldId()));
  // A row of 45 stars frames the block; the event name, the class padded in brackets, the id pair
  // and the cloned and translated flags appear between them.
  EXPECT_EQ(output, "\n" + stars + "\n" + "\nEVENT: endDeepClone" + "\nCloned:   <AcDbLine            >" +
                        numbers + "\nIsCloned: 1\nIsXlated: 1" + "\n" + stars + "\n");
}

TEST_F(Cloning, WblockCloneIntoAnotherDrawing) {
  AcDbObjectId line = addToModelSpace(new AcDbLine(AcGePoint3d(3, 4, 0), AcGePoint3d(5, 6, 0)));
  AcDbDatabase other;
  AcDbObjectIdArray ids;
  ids.append(line);
  AcDbIdMapping mapping;
  AcDbObjectId owner = other.modelSpaceId();
  // A wblock clone across drawings with duplicate records ignored, which gives the mapping the
  // kDcWblkObjects context checked next.
  ASSERT_EQ(db->wblockCloneObjects(ids, owner, mapping, AcDb::kDrcIgnore), Acad::eOk);
  EXPECT_EQ(mapping.deepCloneContext(), AcDb::kDcWblkObjects);
  // Only the key is set; compute fills the value with the clone's id when the key is in the
  // mapping.
  AcDbIdPair pair(line, AcDbObjectId(), false);
  ASSERT_TRUE(mapping.compute(pair));
  EXPECT_EQ(pair.value().database(), &other);
  // The clone lives in other and keeps the source's start point (3,4,0).
  EXPECT_TRUE(startOf(pair.value()).isEqualTo(AcGePoint3d(3, 4, 0)));
}

}  // namespace
