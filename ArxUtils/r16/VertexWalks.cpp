/*
 * Reads old-style 2D and 3D polylines, polyface meshes and polygon meshes into the caller's arrays
 * through one template. walkVertices steps the owner's vertex iterator, opens each vertex for
 * read, hands it to a lambda that filters and appends, and closes it. The iterator is held in a
 * unique_ptr, so it is deleted on every return. The routines append rather than clear, so a failed
 * walk leaves the points read so far in the arrays.
 */
#include "r16/VertexWalks.h"
#include "ArxUtils.h"
#include "dbobjiter.h"
#include <memory>

namespace {
// Opens each vertex of the walk for read, hands it to visit and closes it. False when one cannot
// be opened.
template <class Owner, class Vertex, class Visit>
bool walkVertices(const Owner* owner, Visit visit) {
  if (!owner) return false;
  std::unique_ptr<AcDbObjectIterator> it(owner->vertexIterator());
  if (!it) return false;
  for (it->start(); !it->done(); it->step()) {
    Vertex* vertex = nullptr;
    Acad::ErrorStatus es = owner->openVertex(vertex, it->objectId(), AcDb::kForRead);
    // Points appended before the failing vertex stay in the arrays; this vertex was never opened,
    // so there is nothing to close.
    if (es != Acad::eOk) {
      PRINT_ARX_ERROR(es);
      return false;
    }
    visit(vertex);
    // Closed right after its visit, so at most one vertex is open at a time.
    vertex->close();
  }
  return true;
}
}  // namespace

bool get2dPolylinePoints(const AcDb2dPolyline* polyline, AcGePoint3dArray& points, AcGeDoubleArray& bulges,
                         bool world) {
  bool ok = walkVertices<AcDb2dPolyline, AcDb2dVertex>(polyline, [&](AcDb2dVertex* v) {
    // Skipping frame control vertices in one place keeps points and bulges the same length.
    if (v->vertexType() == AcDb::k2dSplineCtlVertex) return;
    points.append(world ? polyline->vertexPosition(*v) : v->position());
    bulges.append(v->bulge());
  });
  // The closing point is added only after a complete walk with at least one point; its bulge of 0
  // means a straight closing segment.
  if (ok && polyline->isClosed() && !points.isEmpty()) {
    // Copies first: an array may move its items while it grows.
    const AcGePoint3d first = points.first();
    points.append(first);
    bulges.append(0.0);
  }
  return ok;
}

bool get2dPolylineVertices(const AcDb2dPolyline* polyline, AcGePoint3dArray& points, AcArray<int>& types,
                           AcGeDoubleArray& bulges, AcGeDoubleArray& startWidths, AcGeDoubleArray& endWidths,
                           bool& hasWidth) {
  hasWidth = false;
  bool ok = walkVertices<AcDb2dPolyline, AcDb2dVertex>(polyline, [&](AcDb2dVertex* v) {
    if (v->vertexType() == AcDb::k2dSplineCtlVertex) return;
    points.append(polyline->vertexPosition(*v));
    types.append(v->vertexType());
    bulges.append(v->bulge());
    startWidths.append(v->startWidth());
    endWidths.append(v->endWidth());
    if (v->startWidth() != 0 || v->endWidth() != 0) hasWidth = true;
  });
  if (ok && polyline->isClosed() && !points.isEmpty()) {
    const AcGePoint3d first = points.first();
    // Type and widths are copied out before appending for the same reason as the point; the
    // closing vertex repeats the first vertex's widths.
    const int type = types.first();
    const double startWidth = startWidths.first(), endWidth = endWidths.first();
    points.append(first);
    types.append(type);
    bulges.append(0.0);
    startWidths.append(startWidth);
    endWidths.append(endWidth);
  }
  return ok;
}

void get3dPolylinePoints(const AcDb3dPolyline* polyline, AcGePoint3dArray& points) {
  // The caller's array may already hold points, so the closing point is the first one this walk
  // added, at index before, not index 0. The walk's result is ignored, and a failed walk adds no
  // closing point.
  int before = points.length();
  bool ok = walkVertices<AcDb3dPolyline, AcDb3dPolylineVertex>(polyline, [&](AcDb3dPolylineVertex* v) {
    if (v->vertexType() != AcDb::k3dControlVertex) points.append(v->position());
  });
  if (ok && polyline->isClosed() && points.length() > before) {
    const AcGePoint3d first = points.at(before);
    points.append(first);
  }
}

void getPolyFaceMeshData(const AcDbPolyFaceMesh* mesh, AcDbObjectIdArray& faces, AcGePoint3dArray& points) {
  // Face records are tested first; a vertex that is neither kind is skipped. The walk's result is
  // ignored.
  walkVertices<AcDbPolyFaceMesh, AcDbVertex>(mesh, [&](AcDbVertex* v) {
    if (auto* face = AcDbFaceRecord::cast(v))
      faces.append(face->objectId());
    else if (auto* vertex = AcDbPolyFaceMeshVertex::cast(v))
      points.append(vertex->position());
  });
}

bool getPolygonMeshPoints(const AcDbPolygonMesh* mesh, AcGePoint3dArray& points, int& m, int& n) {
  m = n = 0;
  if (!mesh) return false;
  bool smoothed = mesh->polyMeshType() != AcDb::kSimpleMesh;
  m = smoothed ? mesh->mSurfaceDensity() : mesh->mSize();
  n = smoothed ? mesh->nSurfaceDensity() : mesh->nSize();
  AcGePoint3dArray grid;
  if (!walkVertices<AcDbPolygonMesh, AcDbPolygonMeshVertex>(mesh, [&](AcDbPolygonMeshVertex* v) {
        if (v->vertexType() != AcDb::k3dControlVertex) grid.append(v->position());
      }))
    return false;
  // A mesh whose vertices do not fill its grid is not read past its end.
  if (m < 0 || n < 0 || grid.length() < m * n) return false;
  // Earlier content of points is kept, so the first row of this mesh starts at firstRow.
  const int firstRow = points.length();
  for (int row = 0; row < m; ++row) {
    for (int col = 0; col < n; ++col) points.append(grid.at(row * n + col));
    // Traced for m=3, n=4 closed in N and M: each row gets 5 points, 15 in all, and n becomes 5.
    // The first row's 5 points are then appended, giving 20 points with m=4. Grid points beyond
    // m*n are not read.
    if (mesh->isNClosed() && n > 0) points.append(grid.at(row * n));
  }
  if (mesh->isNClosed() && n > 0) ++n;
  // Uses n after its increment, so the repeated row carries its own closing point too.
  if (mesh->isMClosed() && m > 0) {
    for (int col = 0; col < n; ++col) {
      const AcGePoint3d p = points.at(firstRow + col);
      points.append(p);
    }
    ++m;
  }
  return true;
}
