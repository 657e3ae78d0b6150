// The length field: lines, circles, arcs and the segments of lightweight polylines as the
// host reports them; other objects add nothing.
#include "AsdkLengthEvaluator.h"
#include "ObjectHandleList.h"
#include "acutads.h"
#include "dbline.h"
#include "dbcircle.h"
#include "dbarc.h"
#include "dbpl.h"
#include "gelnsg2d.h"
#include "gearc2d.h"
#include "AcValue.h"
#include "gepnt3d.h"
#include <cmath>

namespace {
// The circumference factor the field has always shown; kept so values do not shift.
const double kCircleTurn = 6.28318530718;
const double kFullTurn = 2 * M_PI;

double lengthOf(AcDbObjectId id) {
  return getLineLength(id) + getCircleLength(id) + getArcLength(id) + getPolylineLength(id);
}
}  // namespace

double getLineLength(AcDbObjectId id) {
  AcDbLine* line = nullptr;
  if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return 0;
  AcGePoint3d s = line->startPoint(), e = line->endPoint();
  line->close();
  ads_point start = {s.x, s.y, s.z}, end = {e.x, e.y, e.z};
  return acutDistance(start, end);
}

double getCircleLength(AcDbObjectId id) {
  AcDbCircle* circle = nullptr;
  if (acdbOpenObject(circle, id, AcDb::kForRead) != Acad::eOk) return 0;
  double length = circle->radius() * kCircleTurn;
  circle->close();
  return length;
}

double getArcLength(AcDbObjectId id) {
  AcDbArc* arc = nullptr;
  if (acdbOpenObject(arc, id, AcDb::kForRead) != Acad::eOk) return 0;
  double sweep = arc->endAngle() - arc->startAngle();
  // An arc across angle 0 ends below its start.
  if (arc->endAngle() < arc->startAngle()) sweep += kFullTurn;
  double length = arc->radius() * sweep;
  arc->close();
  return length;
}

double getPolylineLength(AcDbObjectId id) {
  AcDbPolyline* polyline = nullptr;
  if (acdbOpenObject(polyline, id, AcDb::kForRead) != Acad::eOk) return 0;
  double length = 0;
  // The segment that starts at each vertex, as the host reports it: a closed polyline has its
  // closing segment, an open one ends with no segment at its last vertex.
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    switch (polyline->segType(i)) {
      case AcDbPolyline::kLine: {
        AcGeLineSeg2d seg;
        if (polyline->getLineSegAt(i, seg) == Acad::eOk) length += seg.length();
        break;
      }
      case AcDbPolyline::kArc: {
        AcGeCircArc2d arc;
        if (polyline->getArcSegAt(i, arc) == Acad::eOk)
          length += arc.radius() * (arc.endAng() - arc.startAng());
        break;
      }
      default:
        break;
    }
  }
  polyline->close();
  return length;
}

int AsdkLengthEvaluator::ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) {
  CString text;
  int status = ReadCodeText(field, text);
  if (status != kEvalSuccess) return status;
  return sumOverObjectHandles(db, text, lengthOf, value);
}
