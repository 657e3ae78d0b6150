// cadhost's drawing commands for lines, circles, arcs, ellipses and splines, in the host's
// command-line forms. Points are typed in the UCS; the entities lie in its XY plane.
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "dbarc.h"
#include "dbcircle.h"
#include "dbelipse.h"
#include "dbline.h"
#include "dbspline.h"
#include "gearc3d.h"

namespace {
using namespace standin::cmd;
using standin::hostPrint;

AcGeVector3d ucsNormal() {
  return (ucs() * AcGeVector3d::kZAxis).normal();
}

// LINE: segments from point to point until Enter; Close joins the first point, Undo drops a segment.
void lineCommand() {
  AcGePoint3d first, from, to;
  CString kw;
  if (getPoint(_T("Specify first point: "), _T(""), first, kw) != kValue) return;
  from = first;
  std::vector<std::pair<AcDbObjectId, AcGePoint3d>> drawn;
  for (;;) {
    CString prompt =
        drawn.size() >= 2 ? _T("Specify next point or [Close/Undo]: ") : _T("Specify next point or [Undo]: ");
    Reply r = getPoint(prompt, drawn.size() >= 2 ? _T("Close Undo") : _T("Undo"), to, kw);
    if (r == kNone || r == kCancel) return;
    if (r == kKeyword && kw == _T("Undo")) {
      if (drawn.empty()) {
        hostPrint(_T("\nAll segments already undone."));
        continue;
      }
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, drawn.back().first, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
      from = drawn.back().second;
      drawn.pop_back();
      setLastPoint(from);
      continue;
    }
    if (r == kKeyword) to = first;
    drawn.push_back({append(new AcDbLine(from, to)), from});
    from = to;
    if (r == kKeyword) return;
  }
}

// CIRCLE: centre and radius (or Diameter), or through 2P / 3P.
void circleCommand() {
  AcGePoint3d center, a, b, c;
  CString kw;
  Reply r = getPoint(_T("Specify center point for circle or [3P/2P]: "), _T("3P 2P"), center, kw);
  if (r == kKeyword && kw == _T("2P")) {
    if (getPoint(_T("Specify first end point of circle's diameter: "), _T(""), a, kw) != kValue) return;
    if (getPoint(_T("Specify second end point of circle's diameter: "), _T(""), b, kw) != kValue) return;
    append(new AcDbCircle(a + (b - a) * 0.5, ucsNormal(), a.distanceTo(b) / 2));
    return;
  }
  if (r == kKeyword) {
    if (getPoint(_T("Specify first point on circle: "), _T(""), a, kw) != kValue) return;
    if (getPoint(_T("Specify second point on circle: "), _T(""), b, kw) != kValue) return;
    if (getPoint(_T("Specify third point on circle: "), _T(""), c, kw) != kValue) return;
    AcGeCircArc3d through(a, b, c);
    if (!through.isOn(c, AcGeTol()) || (b - a).crossProduct(c - a).isZeroLength()) {
      hostPrint(_T("\nCircle does not exist."));
      return;
    }
    append(new AcDbCircle(through.center(), ucsNormal(), through.radius()));
    return;
  }
  if (r != kValue) return;
  double radius = 0;
  r = getDistance(_T("Specify radius of circle or [Diameter]: "), _T("Diameter"), &center, radius, kw);
  if (r == kKeyword) {
    if (getDistance(_T("Specify diameter of circle: "), _T(""), &center, radius, kw) != kValue) return;
    radius /= 2;
  } else if (r != kValue) {
    return;
  }
  if (radius <= 0) {
    hostPrint(_T("\nValue must be positive and nonzero."));
    return;
  }
  append(new AcDbCircle(center, ucsNormal(), radius));
}

// An arc counter-clockwise about the UCS normal from the start to the end direction.
AcDbArc* arcAbout(const AcGePoint3d& center, double radius, const AcGePoint3d& start,
                  const AcGePoint3d& end) {
  AcGeVector3d n = ucsNormal();
  AcGeVector3d x = acgeArbitraryXAxis(n);
  return new AcDbArc(center, n, radius, x.angleTo(start - center, n), x.angleTo(end - center, n));
}

// ARC: three points, or Center then start and end (or an included Angle).
void arcCommand() {
  AcGePoint3d start, second, end, center;
  CString kw;
  Reply r = getPoint(_T("Specify start point of arc or [Center]: "), _T("Center"), start, kw);
  if (r == kValue) {
    if (getPoint(_T("Specify second point of arc: "), _T(""), second, kw) != kValue) return;
    if (getPoint(_T("Specify end point of arc: "), _T(""), end, kw) != kValue) return;
    if ((second - start).crossProduct(end - start).isZeroLength()) {
      hostPrint(_T("\nArc does not exist."));
      return;
    }
    AcGeCircArc3d through(start, second, end);
    // A clockwise arc is the counter-clockwise arc from its end point back to its start point.
    bool clockwise = through.normal().dotProduct(ucsNormal()) < 0;
    append(clockwise ? arcAbout(through.center(), through.radius(), end, start)
                     : arcAbout(through.center(), through.radius(), start, end));
    return;
  }
  if (r != kKeyword) return;
  if (getPoint(_T("Specify center point of arc: "), _T(""), center, kw) != kValue) return;
  if (getPoint(_T("Specify start point of arc: "), _T(""), start, kw) != kValue) return;
  double radius = center.distanceTo(start);
  if (radius == 0) {
    hostPrint(_T("\nArc does not exist."));
    return;
  }
  r = getPoint(_T("Specify end point of arc or [Angle]: "), _T("Angle"), end, kw);
  if (r == kKeyword) {
    double angle = 0;
    if (getAngle(_T("Specify included angle: "), _T(""), nullptr, angle, kw) != kValue) return;
    angle -= ucsRotation();
    end = center + (start - center).rotateBy(angle, ucsNormal());
    // A negative included angle runs clockwise.
    append(angle < 0 ? arcAbout(center, radius, end, start) : arcAbout(center, radius, start, end));
    return;
  }
  if (r != kValue) return;
  append(arcAbout(center, radius, start, end));
}

// ELLIPSE: an axis by its two end points (or Center and one end point), then the other axis by
// distance or Rotation; Arc then asks for start and end angles measured from the first axis.
void ellipseCommand() {
  AcGePoint3d a, b, center;
  CString kw;
  bool isArc = false;
  Reply r = getPoint(_T("Specify axis endpoint of ellipse or [Arc/Center]: "), _T("Arc Center"), a, kw);
  if (r == kKeyword && kw == _T("Arc")) {
    isArc = true;
    r = getPoint(_T("Specify axis endpoint of elliptical arc or [Center]: "), _T("Center"), a, kw);
  }
  if (r == kKeyword) {
    if (getPoint(_T("Specify center of ellipse: "), _T(""), center, kw) != kValue) return;
    if (getPoint(_T("Specify endpoint of axis: "), _T(""), b, kw) != kValue) return;
  } else if (r == kValue) {
    if (getPoint(_T("Specify other endpoint of axis: "), _T(""), b, kw) != kValue) return;
    center = a + (b - a) * 0.5;
  } else {
    return;
  }
  AcGeVector3d axis = b - center;
  double other = 0;
  r = getDistance(_T("Specify distance to other axis or [Rotation]: "), _T("Rotation"), &center, other, kw);
  if (r == kKeyword) {
    double turn = 0;
    if (getAngle(_T("Specify rotation around major axis: "), _T(""), nullptr, turn, kw) != kValue) return;
    other = axis.length() * std::fabs(std::cos(turn - ucsRotation()));
  } else if (r != kValue) {
    return;
  }
  if (axis.isZeroLength() || other <= 0) {
    hostPrint(_T("\nInvalid ellipse."));
    return;
  }
  AcGeVector3d n = ucsNormal();
  AcGeVector3d major = axis;
  double ratio = other / axis.length();
  // Angles are measured from the first axis; when it is the shorter one the major axis turns
  // a quarter and the angles with it.
  double shift = 0;
  if (ratio > 1) {
    major = n.crossProduct(axis).normal() * other;
    ratio = 1 / ratio;
    shift = -M_PI / 2;
  }
  double start = 0, end = 2 * M_PI;
  if (isArc) {
    if (getAngle(_T("Specify start angle: "), _T(""), nullptr, start, kw) != kValue) return;
    if (getAngle(_T("Specify end angle: "), _T(""), nullptr, end, kw) != kValue) return;
    start += shift - ucsRotation();
    end += shift - ucsRotation();
  }
  auto* e = new AcDbEllipse();
  if (e->set(center, n, major, ratio, start, end) != Acad::eOk) {
    delete e;
    hostPrint(_T("\nInvalid ellipse."));
    return;
  }
  append(e);
}

// SPLINE: fit points until Enter; Close makes it periodic, Undo drops the last point.
void splineCommand() {
  AcGePoint3dArray points;
  AcGePoint3d p;
  CString kw;
  if (getPoint(_T("Specify first point: "), _T(""), p, kw) != kValue) return;
  points.append(p);
  for (;;) {
    CString prompt =
        points.length() >= 3 ? _T("Enter next point or [Close/Undo]: ") : _T("Enter next point or [Undo]: ");
    Reply r = getPoint(prompt, points.length() >= 3 ? _T("Close Undo") : _T("Undo"), p, kw);
    if (r == kCancel) return;
    if (r == kNone) break;
    if (r == kKeyword && kw == _T("Undo")) {
      if (points.length() > 1) points.removeLast();
      continue;
    }
    if (r == kKeyword) {
      append(new AcDbSpline(points, true, AcGe::kChord));
      return;
    }
    points.append(p);
  }
  if (points.length() < 2) {
    hostPrint(_T("\nA spline needs two points."));
    return;
  }
  append(new AcDbSpline(points));
}

const bool registered = (standin::registerHostDrawingCommand(_T("LINE"), lineCommand),
                         standin::registerHostDrawingCommand(_T("CIRCLE"), circleCommand),
                         standin::registerHostDrawingCommand(_T("ARC"), arcCommand),
                         standin::registerHostDrawingCommand(_T("ELLIPSE"), ellipseCommand),
                         standin::registerHostDrawingCommand(_T("SPLINE"), splineCommand), true);
}  // namespace
