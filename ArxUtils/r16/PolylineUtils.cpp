/*
 * Answers width, count and shape questions about lightweight and 2D polylines without changing
 * them. The segment count feeds the degenerate-segment test, so that test stops at the right index
 * for open and closed shapes and returns false for a null polyline without touching it. The 2D
 * width test opens each vertex through the polyline's iterator and closes it again before moving
 * on.
 */
#include "r16/PolylineUtils.h"
#include "ArxUtils.h"
#include "dbobjiter.h"
#include "dbvertex.h"
#include <memory>

bool hasPolylineWidth(const AcDbPolyline* polyline) {
  if (!polyline) return false;
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    double start = 0, end = 0;
    if (polyline->getWidthsAt(i, start, end) == Acad::eOk && (start > 0 || end > 0)) return true;
  }
  return false;
}

int getPolylineSegmentCount(const AcDbPolyline* polyline) {
  if (!polyline) return 0;
  int n = static_cast<int>(polyline->numVerts());
  // Open shapes have one segment fewer: three vertices give 2 open and 3 closed; an empty open
  // polyline would give -1, clamped to 0.
  if (!polyline->isClosed()) --n;
  return n < 0 ? 0 : n;
}

bool has2dPolylineWidth(const AcDb2dPolyline* polyline) {
  if (!polyline) return false;
  std::unique_ptr<AcDbObjectIterator> it(polyline->vertexIterator());
  for (it->start(); !it->done(); it->step()) {
    AcDb2dVertex* vertex = nullptr;
    // A vertex that cannot be read answers the question with no, and no line.
    if (polyline->openVertex(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk) return false;
    bool wide = vertex->vertexType() != AcDb::k2dCurveFitVertex &&
                (vertex->startWidth() != 0 || vertex->endWidth() != 0);
    vertex->close();
    if (wide) return true;
  }
  return false;
}

bool hasDegenerateSegment(const AcDbPolyline* polyline) {
  int segments = getPolylineSegmentCount(polyline);
  for (int i = 0; i < segments; ++i) {
    AcDbPolyline::SegType type = polyline->segType(static_cast<unsigned int>(i));
    if (type == AcDbPolyline::kCoincident || type == AcDbPolyline::kPoint || type == AcDbPolyline::kEmpty)
      return true;
  }
  return false;
}
