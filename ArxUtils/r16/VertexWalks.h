// The vertices of old-style polylines and meshes walked into arrays. Each vertex is opened for
// read and closed again; a vertex that cannot be opened ends the walk with false.
#pragma once
#include "arxHeaders.h"
#include "acarray.h"
#include "db2dpline.h"
#include "db3dpline.h"
#include "dbmesh.h"
#include "gedblar.h"
#include "gept3dar.h"

// One point and bulge per vertex, spline-frame control vertices left out; world coordinates or
// the vertices' own. A closed polyline repeats its first point with bulge 0.
bool get2dPolylinePoints(const AcDb2dPolyline* polyline, AcGePoint3dArray& points, AcGeDoubleArray& bulges,
                         bool world);
// The same walk in world coordinates with each vertex's type and widths; hasWidth tells whether
// any width is not 0. A closed polyline repeats the first vertex with bulge 0.
bool get2dPolylineVertices(const AcDb2dPolyline* polyline, AcGePoint3dArray& points, AcArray<int>& types,
                           AcGeDoubleArray& bulges, AcGeDoubleArray& startWidths, AcGeDoubleArray& endWidths,
                           bool& hasWidth);
// Vertex positions, control vertices left out; a closed polyline repeats its first point.
void get3dPolylinePoints(const AcDb3dPolyline* polyline, AcGePoint3dArray& points);
// Face records to faces, vertex positions to points.
void getPolyFaceMeshData(const AcDbPolyFaceMesh* mesh, AcDbObjectIdArray& faces, AcGePoint3dArray& points);
// The mesh's points row by row: m rows of n (the surface densities for a smoothed mesh, else the
// sizes). A mesh closed in N repeats each row's first point (n grows by one); closed in M, the
// first row is repeated at the end (m grows by one).
bool getPolygonMeshPoints(const AcDbPolygonMesh* mesh, AcGePoint3dArray& points, int& m, int& n);
