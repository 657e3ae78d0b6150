// The length field: lines, circles, arcs and the segments of lightweight polylines as the
// host reports them; other objects add nothing.
#include "AsdkLengthEvaluator.h"
#include "ObjectHandleList.h"
#include "acutads.h"
#include "dbline.h"
#include "dbcircle.h"
#include "dbarc.h"
#include "dbpl.h"
#include "dbobjptr.h"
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
  AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
  if (line.openStatus() != Acad::eOk) return 0;
  AcGePoint3d s = line->startPoint(), e = line->endPoint();
  ads_point start = {s.x, s.y, s.z}, end = {e.x, e.y, e.z};
  return acutDistance(start, end);
}

double getCircleLength(AcDbObjectId id) {
  AcDbObjectPointer<AcDbCircle> circle(id, AcDb::kForRead);
  if (circle.openStatus() != Acad::eOk) return 0;
  return circle->radius() * kCircleTurn;
}

double getArcLength(AcDbObjectId id) {
  AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
  if (arc.openStatus() != Acad::eOk) return 0;
  double sweep = arc->endAngle() - arc->startAngle();
  // An arc across angle 0 ends below its start.
  if (arc->endAngle() < arc->startAngle()) sweep += kFullTurn;
  return arc->radius() * sweep;
}

double getPolylineLength(AcDbObjectId id) {
  AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
  if (polyline.openStatus() != Acad::eOk) return 0;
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
  return length;
}

int AsdkLengthEvaluator::ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) {
  CString text;
  int status = ReadCodeText(field, text);
  if (status != kEvalSuccess) return status;
  return sumOverObjectHandles(db, text, lengthOf, value);
}
