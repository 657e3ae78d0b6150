// Polylines and meshes own their vertices: a drawing holding them (and extended records) saves
// and reads back unchanged, copying the owner takes its vertices along, and curves
// answer from the vertices once they are in the drawing.
#include "TempPath.h"
#include "HostDrawingFixture.h"
#include "acutads.h"
#include "db2dpline.h"
#include "db3dpline.h"
#include "dbdict.h"
#include "dbmesh.h"
#include "dbobjiter.h"
#include "dbxrecrd.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_vertexlist.h"
#include "dbidmap.h"
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Builds a point array in the order of the list.
AcGePoint3dArray points(std::initializer_list<AcGePoint3d> list) {
  AcGePoint3dArray out;
  for (const AcGePoint3d& p : list) out.append(p);
  return out;
}

// Reads the whole file into a string for a byte-by-byte comparison; a file that cannot be opened
// gives "".
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Takes ownership of the iterator and deletes it, so pass a freshly made iterator and do not use
// it afterwards.
int vertexCount(const AcDbObjectIterator* it) {
  std::unique_ptr<AcDbObjectIterator> walk(const_cast<AcDbObjectIterator*>(it));
  int n = 0;
  for (walk->start(); !walk->done(); walk->step()) ++n;
  return n;
}

class VertexOwners : public HostDrawingTest {
 protected:
  AcDbObjectId addPolyline2d() {
    AcGeDoubleArray bulges;
    bulges.append(0.5);
    auto* pl = new AcDb2dPolyline(AcDb::k2dSimplePoly, points({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}), 1, true,
                                  0.25, 0.5, &bulges);
    auto* fit = new AcDb2dVertex(AcGePoint3d(2, 5, 0));
    standin::VertexAccess::setType(fit, AcDb::k2dCurveFitVertex);
    pl->appendVertex(fit);
    return add(pl);
  }
};

// The drawing is saved, read back and saved again, and the two files must match byte for byte. The
// mesh has 2 x 2 = 4 vertices, and the polyface mesh walks 3 vertices plus its one face record,
// which makes 4.
TEST_F(VertexOwners, DrawingHoldingThemSavesAndReadsBackUnchanged) {
  AcDbObjectId p2 = addPolyline2d();
  AcDbObjectId p3 = add(new AcDb3dPolyline(AcDb::k3dSimplePoly, points({{0, 0, 0}, {1, 2, 3}}), false));
  AcGePoint3dArray grid = points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}});
  auto* mesh = new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 2, grid, true, false);
  mesh->setMSurfaceDensity(8);
  AcDbObjectId pm = add(mesh);
  auto* faces = new AcDbPolyFaceMesh();
  faces->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 0, 0)));
  faces->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(1, 0, 0)));
  faces->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 1, 0)));
  faces->appendFaceRecord(new AcDbFaceRecord(1, 2, -3, 0));
  AcDbObjectId pf = add(faces);
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db()->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbXrecord();
  double at[3] = {1, 2, 3};
  // Group 90 carries 70000, which needs more than 16 bits, next to a 70 group that fits in a
  // short.
  resbuf* chain = acutBuildList(1, _T("text"), 40, 2.5, 10, at, 70, 3, 90, 70000, RTNONE);
  ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
  acutRelRb(chain);
  AcDbObjectId recordId;
  ASSERT_EQ(nod->setAt(_T("VARS"), record, recordId), Acad::eOk);
  record->close();
  nod->close();

  std::string first = testTempPath("vertexowners-1.dwg"), second = testTempPath("vertexowners-2.dwg");
  ASSERT_EQ(db()->saveAs(T(first.c_str())), Acad::eOk);
  AcDbDatabase again(false);
  ASSERT_EQ(again.readDwgFile(T(first.c_str())), Acad::eOk);
  ASSERT_EQ(again.saveAs(T(second.c_str())), Acad::eOk);
  EXPECT_EQ(readFile(second), readFile(first));

  auto expectVertices = [&](AcDbObjectId id, int expected) {
    AcDbObjectId copy;
    // Handles survive the file, so each original handle finds its object in the reread database.
    ASSERT_EQ(again.getAcDbObjectId(copy, false, id.handle()), Acad::eOk);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, copy, AcDb::kForRead), Acad::eOk);
    int n = -1;
    if (auto* a = AcDb2dPolyline::cast(e)) n = vertexCount(a->vertexIterator());
    if (auto* b = AcDb3dPolyline::cast(e)) n = vertexCount(b->vertexIterator());
    if (auto* c = AcDbPolygonMesh::cast(e)) n = vertexCount(c->vertexIterator());
    if (auto* d = AcDbPolyFaceMesh::cast(e)) n = vertexCount(d->vertexIterator());
    e->close();
    EXPECT_EQ(n, expected);
  };
  expectVertices(p2, 4);
  expectVertices(p3, 2);
  expectVertices(pm, 4);
  expectVertices(pf, 4);
  std::filesystem::remove(first);
  std::filesystem::remove(second);
}

// The closed triangle (0,0), (4,0), (4,3) has area 4 * 3 / 2 = 6, both before it is added to a
// drawing and after, when the answer comes from its vertex objects.
TEST_F(VertexOwners, CurveAnswersFromItsVerticesInTheDrawing) {
  std::unique_ptr<AcDb2dPolyline> loose(
      new AcDb2dPolyline(AcDb::k2dSimplePoly, points({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}), 0, true));
  double looseArea = 0;
  ASSERT_EQ(loose->getArea(looseArea), Acad::eOk);
  AcDbObjectId id =
      add(new AcDb2dPolyline(AcDb::k2dSimplePoly, points({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}), 0, true));
  AcDb2dPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForWrite), Acad::eOk);
  double area = 0;
  EXPECT_EQ(pl->getArea(area), Acad::eOk);
  EXPECT_DOUBLE_EQ(area, looseArea);
  EXPECT_DOUBLE_EQ(area, 6.0);
  // Moving the polyline moves its vertices.
  ASSERT_EQ(pl->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
  std::unique_ptr<AcDbObjectIterator> it(pl->vertexIterator());
  it->start();
  AcDb2dVertex* v = nullptr;
  ASSERT_EQ(pl->openVertex(v, it->objectId(), AcDb::kForRead), Acad::eOk);
  // The translation by 10 along x moves the first vertex from the origin to (10, 0, 0).
  EXPECT_TRUE(v->position().isEqualTo(AcGePoint3d(10, 0, 0)));
  v->close();
  pl->close();
}

// mapping.compute looks up the clone made for the original id, and every vertex of that clone must
// be owned by the clone itself.
TEST_F(VertexOwners, DeepCloneCopiesTheVertices) {
  AcDbObjectId id = addPolyline2d();
  AcDbObjectIdArray ids;
  ids.append(id);
  AcDbIdMapping mapping;
  ASSERT_EQ(standin::deepCloneObjects(ids, db()->modelSpaceId(), mapping), Acad::eOk);
  AcDbIdPair pair(id, AcDbObjectId::kNull, false);
  ASSERT_TRUE(mapping.compute(pair));
  AcDb2dPolyline* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, pair.value(), AcDb::kForRead), Acad::eOk);
  std::unique_ptr<AcDbObjectIterator> it(copy->vertexIterator());
  int n = 0;
  for (it->start(); !it->done(); it->step()) {
    AcDb2dVertex* v = nullptr;
    ASSERT_EQ(copy->openVertex(v, it->objectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(v->ownerId(), pair.value()) << "the copy owns its own vertices";
    v->close();
    ++n;
  }
  copy->close();
  EXPECT_EQ(n, 4);
}

// A vertex id that belongs to the second polyline is refused by the first polyline's openVertex,
// and v stays null.
TEST_F(VertexOwners, VertexOfAnotherOwnerIsNotOpenedThroughThisOne) {
  AcDbObjectId a = addPolyline2d(), b = addPolyline2d();
  AcDb2dPolyline* first = nullptr;
  AcDb2dPolyline* second = nullptr;
  ASSERT_EQ(acdbOpenObject(first, a, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(second, b, AcDb::kForRead), Acad::eOk);
  std::unique_ptr<AcDbObjectIterator> it(second->vertexIterator());
  it->start();
  AcDb2dVertex* v = nullptr;
  EXPECT_EQ(first->openVertex(v, it->objectId(), AcDb::kForRead), Acad::eInvalidInput);
  EXPECT_EQ(v, nullptr);
  first->close();
  second->close();
}

// An entity-name group cannot be kept in an xrecord, so the whole chain is refused, including its
// valid group 1. The record was never added to a drawing, so it is deleted directly.
TEST_F(VertexOwners, RecordRefusesGroupsItCannotKeep) {
  auto* record = new AcDbXrecord();
  ads_name name = {1, 2};
  resbuf* chain = acutBuildList(1, _T("ok"), RTENAME, name, RTNONE);
  EXPECT_EQ(record->setFromRbChain(*chain), Acad::eInvalidResBuf);
  acutRelRb(chain);
  resbuf* kept = nullptr;
  EXPECT_EQ(record->rbChain(&kept), Acad::eOk);
  EXPECT_EQ(kept, nullptr) << "nothing of the refused chain is kept";
  delete record;
}

}  // namespace
