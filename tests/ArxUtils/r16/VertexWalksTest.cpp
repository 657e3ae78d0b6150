// Polyline tests and vertex walks over old-style polylines and meshes in a drawing: the kinds of
// vertex each walk leaves out, closed shapes, and mesh grids open and closed in each direction.
#include "HostFixture.h"
#include "r16/PolylineUtils.h"
#include "r16/VertexWalks.h"
#include "dbobjiter.h"
#include "standin_vertexlist.h"
#include <memory>
#include "standin_array.h"

namespace {

// Builds an AcGePoint3dArray from a braced list, in order, for constructors that take an array.
AcGePoint3dArray points(std::initializer_list<AcGePoint3d> list) {
  AcGePoint3dArray out;
  for (const AcGePoint3d& p : list) out.append(p);
  return out;
}

class VertexWalks : public HostFixture {
 protected:
  // Opens for read and records a failed open without stopping the test. Whatever the caller gets
  // back it must close.
  template <class T>
  T* open(AcDbObjectId id) {
    T* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    return object;
  }
  // A 2D polyline at elevation 2: a spline-frame control vertex, a wide vertex, a curve-fit
  // vertex with a width and a plain one with a bulge.
  AcDbObjectId addSplinedPolyline(bool closed) {
    // Vertices are appended one at a time so that each can be given its type before it joins the
    // polyline.
    auto* pl = new AcDb2dPolyline(AcDb::k2dSimplePoly, AcGePoint3dArray(), 2, closed);
    auto* frame = new AcDb2dVertex(AcGePoint3d(9, 9, 0));
    // This is the spline-frame vertex. Point walks leave it out, so the curve starts at (0, 0, 0).
    standin::VertexAccess::setType(frame, AcDb::k2dSplineCtlVertex);
    pl->appendVertex(frame);
    // Bulge 0, start width 0.5, end width 1.0. This vertex gives the polyline its width.
    pl->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0), 0, 0.5, 1.0));
    // Width 3 at both ends, but on a vertex typed curve-fit just below.
    auto* fit = new AcDb2dVertex(AcGePoint3d(4, 0, 0), 0, 3, 3);
    standin::VertexAccess::setType(fit, AcDb::k2dCurveFitVertex);
    pl->appendVertex(fit);
    // Bulge 0.5 and no width.
    pl->appendVertex(new AcDb2dVertex(AcGePoint3d(4, 3, 0), 0.5));
    return addToModelSpace(pl);
  }
};

TEST_F(VertexWalks, TwoDimensionalPointsLeaveTheSplineFrameOut) {
  AcDb2dPolyline* pl = open<AcDb2dPolyline>(addSplinedPolyline(true));
  ASSERT_NE(pl, nullptr);
  AcGePoint3dArray own, world;
  AcGeDoubleArray bulges, worldBulges;
  // The last argument chooses the coordinates. false keeps the polyline's own points at z 0; true
  // gives world points raised to the elevation 2.
  EXPECT_TRUE(get2dPolylinePoints(pl, own, bulges, false));
  EXPECT_TRUE(get2dPolylinePoints(pl, world, worldBulges, true));
  pl->close();
  // Three vertices on the curve, then the first again for the closing segment.
  ASSERT_EQ(own.length(), 4);
  EXPECT_TRUE(own.at(0).isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(own.at(3).isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(world.at(2).isEqualTo(AcGePoint3d(4, 3, 2))) << "world points sit at the elevation";
  // Bulges pair with points. Index 2 is the plain vertex's 0.5; index 3, the closing repeat of the
  // wide vertex, has bulge 0.
  ASSERT_EQ(bulges.length(), 4);
  EXPECT_DOUBLE_EQ(bulges.at(2), 0.5);
  EXPECT_DOUBLE_EQ(bulges.at(3), 0.0);
}

TEST_F(VertexWalks, TwoDimensionalVerticesCarryTypesAndWidths) {
  AcDb2dPolyline* pl = open<AcDb2dPolyline>(addSplinedPolyline(true));
  ASSERT_NE(pl, nullptr);
  AcGePoint3dArray pts;
  AcArray<int> types;
  AcGeDoubleArray bulges, starts, ends;
  bool hasWidth = false;
  // The wide vertex sets hasWidth. The 3-wide curve-fit vertex is not needed for it.
  EXPECT_TRUE(get2dPolylineVertices(pl, pts, types, bulges, starts, ends, hasWidth));
  pl->close();
  EXPECT_TRUE(hasWidth);
  // Four entries for a closed polyline with a frame vertex: the frame vertex is left out and the
  // first kept vertex is repeated.
  ASSERT_EQ(types.length(), 4);
  // Index 1 is the curve-fit vertex, which comes after the wide vertex at 0.
  EXPECT_EQ(types.at(1), AcDb::k2dCurveFitVertex);
  EXPECT_EQ(types.at(3), types.at(0)) << "the closing vertex repeats the first";
  EXPECT_DOUBLE_EQ(starts.at(3), 0.5);
  EXPECT_DOUBLE_EQ(ends.at(3), 1.0);
  // Unlike the own-system point walk, these points carry the elevation 2 in z.
  EXPECT_TRUE(pts.at(1).isEqualTo(AcGePoint3d(4, 0, 2)));
}

TEST_F(VertexWalks, WidthOfACurveFitVertexDoesNotCount) {
  // A thin polyline whose only width sits on a curve-fit vertex.
  auto* pl = new AcDb2dPolyline(AcDb::k2dFitCurvePoly, AcGePoint3dArray(), 0, false);
  auto* fit = new AcDb2dVertex(AcGePoint3d(1, 0, 0), 0, 2, 2);
  standin::VertexAccess::setType(fit, AcDb::k2dCurveFitVertex);
  pl->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0)));
  pl->appendVertex(fit);
  AcDbObjectId thin = addToModelSpace(pl);
  AcDbObjectId wide = addSplinedPolyline(false);
  AcDb2dPolyline* p = open<AcDb2dPolyline>(thin);
  // The 2-wide curve-fit vertex is passed over, so there is no width.
  EXPECT_FALSE(has2dPolylineWidth(p));
  p->close();
  p = open<AcDb2dPolyline>(wide);
  // The splined polyline still counts, through its ordinary wide vertex.
  EXPECT_TRUE(has2dPolylineWidth(p));
  p->close();
}

TEST_F(VertexWalks, WidthOfAVertexHeldOpenElsewhereIsNoAndPrintsNothing) {
  AcDbObjectId id = addSplinedPolyline(false);
  AcDb2dPolyline* pl = open<AcDb2dPolyline>(id);
  ASSERT_NE(pl, nullptr);
  std::unique_ptr<AcDbObjectIterator> it(pl->vertexIterator());
  it->start();
  // start lands on the frame vertex, and one step reaches the wide vertex.
  it->step();  // the wide vertex
  AcDbObject* held = nullptr;
  // Holding the vertex open for write makes the width check's own open of it fail.
  ASSERT_EQ(acdbOpenObject(held, it->objectId(), AcDb::kForWrite), Acad::eOk);
  // With the only wide vertex unreadable the answer is false, and the fixture's output stays
  // empty.
  EXPECT_FALSE(has2dPolylineWidth(pl));
  EXPECT_EQ(output, "") << "its row lists no line";
  held->close();
  // Once the vertex is closed the same polyline answers true, so the answer is worked out on each
  // call.
  EXPECT_TRUE(has2dPolylineWidth(pl));
  pl->close();
}

TEST_F(VertexWalks, OpenPolylineIsNotClosedByTheWalk) {
  AcDb2dPolyline* pl = open<AcDb2dPolyline>(addSplinedPolyline(false));
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  EXPECT_TRUE(get2dPolylinePoints(pl, pts, bulges, false));
  pl->close();
  // Three points: the frame vertex is dropped and, as the polyline is open, the first point is not
  // repeated.
  EXPECT_EQ(pts.length(), 3);
}

TEST_F(VertexWalks, ThreeDimensionalPointsLeaveControlVerticesOut) {
  // Two vertices come from the constructor and the polyline is closed. A control vertex and a
  // plain vertex are appended after them.
  auto* pl = new AcDb3dPolyline(AcDb::k3dSimplePoly, points({{0, 0, 0}, {1, 0, 1}}), true);
  auto* control = new AcDb3dPolylineVertex(AcGePoint3d(5, 5, 5));
  standin::VertexAccess::setType(control, AcDb::k3dControlVertex);
  pl->appendVertex(control);
  pl->appendVertex(new AcDb3dPolylineVertex(AcGePoint3d(1, 1, 2)));
  AcDbObjectId id = addToModelSpace(pl);
  AcDb3dPolyline* p = open<AcDb3dPolyline>(id);
  AcGePoint3dArray pts;
  get3dPolylinePoints(p, pts);
  p->close();
  // Three kept vertices plus the first repeated to close the shape. The control vertex at (5, 5,
  // 5) is not among them.
  ASSERT_EQ(pts.length(), 4);
  EXPECT_TRUE(pts.at(2).isEqualTo(AcGePoint3d(1, 1, 2)));
  EXPECT_TRUE(pts.at(3).isEqualTo(AcGePoint3d(0, 0, 0)));
}

TEST_F(VertexWalks, PolyfaceMeshGivesFacesAndPoints) {
  auto* mesh = new AcDbPolyFaceMesh();
  mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 0, 0)));
  mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(1, 0, 0)));
  mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 1, 0)));
  // Face corners refer to the vertices by number: 1, 2 and 3 name the three vertices appended
  // above, and 0 marks that there is no fourth corner.
  mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0));
  AcDbObjectId id = addToModelSpace(mesh);
  AcDbPolyFaceMesh* m = open<AcDbPolyFaceMesh>(id);
  AcDbObjectIdArray faces;
  AcGePoint3dArray pts;
  // Faces come back as ids, to be opened on their own. The points are the mesh's three vertices.
  getPolyFaceMeshData(m, faces, pts);
  EXPECT_EQ(m->numFaces(), 1);
  m->close();
  EXPECT_EQ(pts.length(), 3);
  ASSERT_EQ(faces.length(), 1);
  AcDbFaceRecord* face = open<AcDbFaceRecord>(faces.at(0));
  ASSERT_NE(face, nullptr);
  Adesk::Int16 v = 0;
  // Index 2 is the face's third corner, which refers to vertex 3.
  face->getVertexAt(2, v);
  face->close();
  EXPECT_EQ(v, 3);
}

// Counts and the last point expected after the walk of a 3 by 4 grid.
struct MeshRow {
  const char* name;
  // Walk counts: each closed direction adds one, as its first row or column is repeated. Open is 3
  // by 4 and closed in both is 4 by 5.
  bool mClosed, nClosed;
  int m, n;
  // the last point of the walk, on the 3 by 4 grid whose point (row, col) is (col, row, 0)
  AcGePoint3d last;
};
void PrintTo(const MeshRow& r, std::ostream* os) {
  *os << r.name;
}

// clang-format off
const MeshRow kMeshRows[] = {
  {"open", false, false, 3, 4, {3, 2, 0}},
  {"closedInN", false, true, 3, 5, {0, 2, 0}},
  {"closedInM", true, false, 4, 4, {3, 0, 0}},
  {"closedInBoth", true, true, 4, 5, {0, 0, 0}},
};
// clang-format on

class MeshGrid : public VertexWalks, public ::testing::WithParamInterface<MeshRow> {};

TEST_P(MeshGrid, ClosedDirectionsRepeatTheirFirstRowOrColumn) {
  const MeshRow& r = GetParam();
  AcGePoint3dArray grid;
  // The grid is row-major, with point (row, col) at (col, row, 0). The last point of an open walk
  // is therefore (3, 2, 0).
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) grid.append(AcGePoint3d(col, row, 0));
  // A simple 3 by 4 mesh with the row's closure flags in M and N.
  AcDbObjectId id = addToModelSpace(new AcDbPolygonMesh(AcDb::kSimpleMesh, 3, 4, grid, r.mClosed, r.nClosed));
  AcDbPolygonMesh* mesh = open<AcDbPolygonMesh>(id);
  AcGePoint3dArray pts;
  int m = 0, n = 0;
  EXPECT_TRUE(getPolygonMeshPoints(mesh, pts, m, n));
  mesh->close();
  EXPECT_EQ(m, r.m);
  EXPECT_EQ(n, r.n);
  // Each row of the walk holds its repeated column and each repeated row is a full row, so the
  // point count is exactly m times n.
  ASSERT_EQ(pts.length(), r.m * r.n);
  // Closed in N, the last row ends on its own first column (0, 2, 0). Closed in M, the repeated
  // first row ends at (3, 0, 0).
  EXPECT_TRUE(pts.last().isEqualTo(r.last));
}
// Cases are named by the row's name, so a failure reads as a closure kind and not as an index.
INSTANTIATE_TEST_SUITE_P(Closures, MeshGrid, ::testing::ValuesIn(kMeshRows),
                         [](const ::testing::TestParamInfo<MeshRow>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(VertexWalks, SmoothedMeshWalksItsSurfaceAtTheDensities) {
  // A 2 by 2 control frame and a 3 by 2 surface of fit vertices.
  auto* mesh = new AcDbPolygonMesh(AcDb::kQuadSurfaceMesh, 2, 2, AcGePoint3dArray(), false, false);
  // Surface densities 3 in M and 2 in N set the 3 by 2 grid that the walk returns, in place of the
  // 2 by 2 control frame.
  mesh->setMSurfaceDensity(3);
  mesh->setNSurfaceDensity(2);
  for (int i = 0; i < 4; ++i) {
    // Control points sit at (100, 100, i), away from the fit points on the x axis.
    auto* control = new AcDbPolygonMeshVertex(AcGePoint3d(100, 100, i));
    standin::VertexAccess::setType(control, AcDb::k3dControlVertex);
    mesh->appendVertex(control);
  }
  // Six fit vertices, one for each point of the 3 by 2 surface.
  for (int i = 0; i < 6; ++i) {
    auto* fit = new AcDbPolygonMeshVertex(AcGePoint3d(i, 0, 0));
    standin::VertexAccess::setType(fit, AcDb::k3dFitVertex);
    mesh->appendVertex(fit);
  }
  AcDbObjectId id = addToModelSpace(mesh);
  AcDbPolygonMesh* m = open<AcDbPolygonMesh>(id);
  AcGePoint3dArray pts;
  int rows = 0, cols = 0;
  EXPECT_TRUE(getPolygonMeshPoints(m, pts, rows, cols));
  m->close();
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(cols, 2);
  // Six points, none of them control points.
  ASSERT_EQ(pts.length(), 6);
  // The walk ends on the last fit vertex appended, (5, 0, 0).
  EXPECT_TRUE(pts.at(5).isEqualTo(AcGePoint3d(5, 0, 0)));
}

TEST_F(VertexWalks, MeshWithTooFewVerticesIsRefused) {
  // A 3 by 3 mesh given a single point, far fewer than the nine it needs.
  AcDbObjectId id =
      addToModelSpace(new AcDbPolygonMesh(AcDb::kSimpleMesh, 3, 3, points({{0, 0, 0}}), false, false));
  AcDbPolygonMesh* mesh = open<AcDbPolygonMesh>(id);
  AcGePoint3dArray pts;
  int m = 0, n = 0;
  // The mesh is refused with false and no points are added.
  EXPECT_FALSE(getPolygonMeshPoints(mesh, pts, m, n));
  mesh->close();
  EXPECT_EQ(pts.length(), 0);
}

TEST_F(VertexWalks, VertexOpenForWriteEndsTheWalk) {
  AcDbObjectId id = addSplinedPolyline(false);
  AcDb2dPolyline* pl = open<AcDb2dPolyline>(id);
  std::unique_ptr<AcDbObjectIterator> it(pl->vertexIterator());
  it->start();
  AcDb2dVertex* busy = nullptr;
  // The first vertex, the frame vertex, is held open for write through the polyline.
  ASSERT_EQ(pl->openVertex(busy, it->objectId(), AcDb::kForWrite), Acad::eOk);
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  // The walk stops with false as soon as a vertex cannot be opened, and writes a line starting
  // "ARX ERROR: ".
  EXPECT_FALSE(get2dPolylinePoints(pl, pts, bulges, false));
  EXPECT_NE(output.find("ARX ERROR: "), std::string::npos);
  busy->close();
  pl->close();
}

struct LightRow {
  const char* name;
  std::vector<AcGePoint2d> points;
  bool closed;
  // Start width given to the first vertex only; every other width is 0.
  double width;
  // Expected segment count: n - 1 when open and n when closed, with 0 for the empty and one-point
  // rows.
  int segments;
  // True where some segment has no length, either between repeated points or in a closing segment
  // back onto the start.
  bool degenerate;
};
void PrintTo(const LightRow& r, std::ostream* os) {
  *os << r.name;
}

// clang-format off
const LightRow kLightRows[] = {
  {"empty", {}, false, 0, 0, false},
  {"onePoint", {{0, 0}}, false, 0, 0, false},
  {"openTriangle", {{0, 0}, {1, 0}, {1, 1}}, false, 0, 2, false},
  {"closedTriangle", {{0, 0}, {1, 0}, {1, 1}}, true, 0, 3, false},
  {"wide", {{0, 0}, {1, 0}}, false, 0.5, 1, false},
  {"repeatedPoint", {{0, 0}, {1, 0}, {1, 0}}, false, 0, 2, true},
  // Closing from a last point that is the first again is a segment of no length.
  {"closedOnItsStart", {{0, 0}, {1, 0}, {0, 0}}, true, 0, 3, true},
};
// clang-format on

class LightweightPolyline : public ::testing::TestWithParam<LightRow> {};

TEST_P(LightweightPolyline, SegmentsWidthsAndDegenerateSegments) {
  const LightRow& r = GetParam();
  AcDbPolyline pl;
  for (size_t i = 0; i < r.points.size(); ++i)
    pl.addVertexAt(static_cast<unsigned int>(i), r.points[i], 0, i == 0 ? r.width : 0, 0);
  pl.setClosed(r.closed);
  EXPECT_EQ(getPolylineSegmentCount(&pl), r.segments);
  EXPECT_EQ(hasPolylineWidth(&pl), r.width > 0);
  EXPECT_EQ(hasDegenerateSegment(&pl), r.degenerate);
}
INSTANTIATE_TEST_SUITE_P(Shapes, LightweightPolyline, ::testing::ValuesIn(kLightRows),
                         [](const ::testing::TestParamInfo<LightRow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
