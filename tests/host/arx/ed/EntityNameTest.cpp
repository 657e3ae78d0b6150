// Entity names: from handles (blanks and unknown handles refused), delete and undelete, the
// last main entity (never an attribute), walking through a reference's attributes, and the
// data list of an entity.
#include "HostDrawingFixture.h"
#include "acedads.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbcircle.h"
#include "dbline.h"
#include "standin_resbuf.h"
#include "acutads.h"
#include "standin_dbtext.h"

namespace {
using EntityNames = HostDrawingTest;

// Turns an ads_name into its object id. The status of acdbGetObjectId is ignored, so a name that
// fails to resolve leaves the id as default-constructed, and the equality checks that follow then
// fail.
AcDbObjectId idOf(const ads_name n) {
  AcDbObjectId id;
  acdbGetObjectId(id, n);
  return id;
}

TEST_F(EntityNames, HandlesToNames) {
  AcDbObjectId line = add(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  ads_name n;
  CString handle = standin::handleText(line.handle());
  ASSERT_EQ(acdbHandEnt(handle, n), RTNORM);
  EXPECT_EQ(idOf(n), line);
  // The lower-cased handle text must still resolve, so handle lookup does not depend on the case
  // of the hex digits.
  handle.MakeLower();
  EXPECT_EQ(acdbHandEnt(handle, n), RTNORM);
  // A leading blank is refused rather than trimmed. An unknown handle and an empty string are
  // refused the same way, each with RTERROR.
  EXPECT_EQ(acdbHandEnt(CString(_T(" ")) + standin::handleText(line.handle()), n), RTERROR);
  EXPECT_EQ(acdbHandEnt(_T("FFFFF"), n), RTERROR);
  EXPECT_EQ(acdbHandEnt(_T(""), n), RTERROR);
  // An ads_name that the host never handed out gives eInvalidInput from acdbGetObjectId. A null id
  // gives its own status, eNullObjectId, from acdbGetAdsName.
  ads_name garbage = {12345, 0};
  AcDbObjectId id;
  EXPECT_EQ(acdbGetObjectId(id, garbage), Acad::eInvalidInput);
  EXPECT_EQ(acdbGetAdsName(n, AcDbObjectId()), Acad::eNullObjectId);
}

TEST_F(EntityNames, DeleteTogglesErased) {
  AcDbObjectId line = add(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  ads_name n;
  acdbGetAdsName(n, line);
  // acdbEntDel toggles. This call erases the line, and the second call on the same name below
  // brings it back.
  ASSERT_EQ(acdbEntDel(n), RTNORM);
  EXPECT_TRUE(line.isErased());
  // A deleted entity still has its name, as during a session of the host.
  ads_name again;
  EXPECT_EQ(acdbHandEnt(standin::handleText(line.handle()), again), RTNORM);
  ASSERT_EQ(acdbEntDel(n), RTNORM);
  EXPECT_FALSE(line.isErased());
}

TEST_F(EntityNames, LastAndNextWalkMainEntitiesAndAttributes) {
  AcDbObjectId line = add(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbBlockTable* table = nullptr;
  db()->getBlockTable(table, AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord();
  block->setName(_T("B"));
  AcDbObjectId blockId;
  table->add(blockId, block);
  block->close();
  table->close();
  AcDbObjectId refId = add(new AcDbBlockReference(AcGePoint3d::kOrigin, blockId));
  AcDbBlockReference* ref = nullptr;
  acdbOpenObject(ref, refId, AcDb::kForWrite);
  AcDbObjectId attA, attB;
  auto* a = new AcDbAttribute(AcGePoint3d::kOrigin, _T("1"), _T("A"));
  ref->appendAttribute(attA, a);
  a->close();
  auto* b = new AcDbAttribute(AcGePoint3d::kOrigin, _T("2"), _T("B"));
  ref->appendAttribute(attB, b);
  b->close();
  ref->close();

  // The reference was added after the line and owns two attributes, yet it is the last entity:
  // attributes never count as main entities here.
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  EXPECT_EQ(idOf(last), refId);
  std::vector<AcDbObjectId> walk;
  // A zero name asks for the first entity. Each name returned becomes the next starting point
  // until acdbEntNext stops returning RTNORM, so the walk goes line, reference, then the
  // reference's attributes in the order they were appended.
  ads_name at = {0, 0}, next;
  while (acdbEntNext(at, next) == RTNORM) {
    walk.push_back(idOf(next));
    at[0] = next[0];
    at[1] = next[1];
  }
  EXPECT_EQ(walk, (std::vector<AcDbObjectId>{line, refId, attA, attB}));

  // Erased, the reference is no longer last, nor next after the line: the line is last again.
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
  ref->erase();
  ref->close();
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  EXPECT_EQ(idOf(last), line);
  ads_name lineName;
  ASSERT_EQ(acdbGetAdsName(lineName, line), Acad::eOk);
  // Nothing follows the line once the reference is erased: the reference and its attributes are
  // both skipped, so acdbEntNext fails.
  EXPECT_EQ(acdbEntNext(lineName, next), RTERROR);
}

TEST_F(EntityNames, DataListHasTypeLayerAndGeometry) {
  addLayer(_T("Holes"));
  auto* c = new AcDbCircle({1, 2, 0}, AcGeVector3d::kZAxis, 3);
  c->setLayer(_T("Holes"));
  AcDbObjectId id = add(c);
  ads_name n;
  acdbGetAdsName(n, id);
  resbuf* data = acdbEntGet(n);
  ASSERT_NE(data, nullptr);
  // Only the first string group of each code is kept (the count check), so a later group with the
  // same code cannot overwrite it.
  std::map<int, std::string> texts;
  double radius = 0;
  AcDbObjectId owner;
  for (resbuf* g = data; g; g = g->rbnext) {
    if (acutRbValueKind(g->restype) == kRbString && !texts.count(g->restype))
      texts[g->restype] = U(g->resval.rstring);
    // Group 40 carries the radius and group 330 the owner's name; group 5 holds the handle and 410
    // the layout, and both are read from texts.
    if (g->restype == 40) radius = g->resval.rreal;
    if (g->restype == 330) acdbGetObjectId(owner, g->resval.rlname);
  }
  // The list is released before the checks; the strings in texts were already copied out through
  // U().
  acutRelRb(data);
  EXPECT_EQ(texts[0], "CIRCLE");
  EXPECT_EQ(texts[8], "Holes");
  EXPECT_EQ(texts[5], U(standin::handleText(id.handle())));
  EXPECT_EQ(texts[410], "Model");
  EXPECT_DOUBLE_EQ(radius, 3);
  EXPECT_EQ(owner, db()->modelSpaceId());
}
}  // namespace
