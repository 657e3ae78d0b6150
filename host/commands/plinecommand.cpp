// cadhost's PLINE: a lightweight polyline of line and arc segments. Arc segments start tangent
// to the segment before (or along the UCS X axis), or take an included Angle, a CEnter or a
// Second point; CLose ends it closed with a line or an arc.
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "dbpl.h"

namespace {
using namespace standin::cmd;
using standin::hostPrint;

struct Vertex {
  AcGePoint2d point;  // in the UCS XY plane
  double bulge = 0;
};

class PolylineDraft {
 public:
  explicit PolylineDraft(const AcGePoint3d& start) { add(start); }
  void add(const AcGePoint3d& world) {
    AcGePoint3d p = ucs().inverse() * world;
    if (m_vertices.empty()) m_elevation = p.z;
    m_vertices.push_back({p.convert2d(), 0});
  }
  // The segment to the new vertex starts at the last vertex with this bulge.
  void addWithBulge(const AcGePoint3d& world, double bulge) {
    m_vertices.back().bulge = bulge;
    add(world);
  }
  AcGePoint2d last() const { return m_vertices.back().point; }
  AcGePoint2d first() const { return m_vertices.front().point; }
  size_t count() const { return m_vertices.size(); }
  AcGePoint3d world(const AcGePoint2d& p) const { return ucs() * AcGePoint3d(p.x, p.y, m_elevation); }
  void undo() {
    if (m_vertices.size() < 2) return;
    m_vertices.pop_back();
    m_vertices.back().bulge = 0;
    setLastPoint(world(last()));
  }
  // Direction at the end of the last segment; the UCS X axis before the first.
  AcGeVector2d tangent() const {
    size_t n = m_vertices.size();
    if (n < 2) return AcGeVector2d::kXAxis;
    const Vertex& a = m_vertices[n - 2];
    AcGeVector2d chord = last() - a.point;
    // The tangent at an arc's end is the chord turned by half the included angle.
    return chord.normal().rotateBy(2 * std::atan(a.bulge));
  }
  AcDbObjectId finish(bool closed, double width) {
    auto* pl = new AcDbPolyline(static_cast<unsigned int>(m_vertices.size()));
    for (size_t i = 0; i < m_vertices.size(); ++i)
      pl->addVertexAt(static_cast<unsigned int>(i), m_vertices[i].point, m_vertices[i].bulge, width, width);
    pl->setClosed(closed);
    pl->setElevation(m_elevation);
    // Drawn in UCS coordinates, then placed where the UCS lies in the world.
    pl->transformBy(ucs());
    return append(pl);
  }
  std::vector<Vertex>& vertices() { return m_vertices; }

 private:
  std::vector<Vertex> m_vertices;
  double m_elevation = 0;
};

// The bulge of an arc from a to b that leaves a along the tangent.
double tangentBulge(const AcGeVector2d& tangent, const AcGePoint2d& a, const AcGePoint2d& b) {
  AcGeVector2d chord = b - a;
  double turn = std::atan2(tangent.crossProduct(chord), tangent.dotProduct(chord));
  return std::tan(turn / 2);
}

AcGePoint2d inUcs(const AcGePoint3d& world) {
  return (ucs().inverse() * world).convert2d();
}

// One arc segment from the prompt of arc mode; false when the command is to end.
bool arcSegment(PolylineDraft& draft, bool& lineMode, bool& closed) {
  AcGePoint3d p;
  CString kw;
  Reply r = getPoint(_T("Specify endpoint of arc or [Angle/CEnter/CLose/Line/Second pt/Undo]: "),
                     _T("Angle CEnter CLose Line Second Undo"), p, kw);
  if (r == kNone || r == kCancel) return false;
  if (r == kValue) {
    draft.addWithBulge(p, tangentBulge(draft.tangent(), draft.last(), inUcs(p)));
    return true;
  }
  if (kw == _T("Line")) {
    lineMode = true;
    return true;
  }
  if (kw == _T("Undo")) {
    draft.undo();
    return true;
  }
  if (kw == _T("CLose")) {
    if (draft.count() < 2) {
      hostPrint(_T("\nNot enough segments to close."));
      return true;
    }
    draft.vertices().back().bulge = tangentBulge(draft.tangent(), draft.last(), draft.first());
    closed = true;
    return false;
  }
  if (kw == _T("Angle")) {
    double angle = 0;
    if (getAngle(_T("Specify included angle: "), _T(""), nullptr, angle, kw) != kValue) return false;
    angle -= ucsRotation();
    if (getPoint(_T("Specify endpoint of arc: "), _T(""), p, kw) != kValue) return false;
    draft.addWithBulge(p, std::tan(angle / 4));
    return true;
  }
  if (kw == _T("Second")) {
    AcGePoint3d second;
    if (getPoint(_T("Specify second point on arc: "), _T(""), second, kw) != kValue) return false;
    if (getPoint(_T("Specify end point of arc: "), _T(""), p, kw) != kValue) return false;
    AcGeCircArc2d arc(draft.last(), inUcs(second), inUcs(p));
    double sweep = arc.endAng() - arc.startAng();
    draft.addWithBulge(p, std::tan(sweep / 4) * (arc.isClockWise() ? -1 : 1));
    return true;
  }
  // CEnter: counter-clockwise round the centre to the direction of the end point.
  AcGePoint3d center;
  if (getPoint(_T("Specify center point of arc: "), _T(""), center, kw) != kValue) return false;
  if (getPoint(_T("Specify endpoint of arc: "), _T(""), p, kw) != kValue) return false;
  AcGePoint2d c = inUcs(center);
  AcGeVector2d from = draft.last() - c, to = inUcs(p) - c;
  double sweep = from.angleTo(to);
  if (sweep == 0 || from.isZeroLength()) {
    hostPrint(_T("\nInvalid arc."));
    return true;
  }
  AcGePoint2d end = c + to.normal() * from.length();
  draft.addWithBulge(draft.world(end), std::tan(sweep / 4));
  return true;
}

void plineCommand() {
  AcGePoint3d start, p;
  CString kw;
  if (getPoint(_T("Specify start point: "), _T(""), start, kw) != kValue) return;
  double width = 0;
  hostPrint(CString(_T("\nCurrent line-width is ")) + number(width));
  PolylineDraft draft(start);
  bool lineMode = true, closed = false;
  for (;;) {
    if (!lineMode) {
      if (!arcSegment(draft, lineMode, closed)) break;
      continue;
    }
    Reply r = getPoint(draft.count() >= 3 ? _T("Specify next point or [Arc/Close/Undo/Width]: ")
                                          : _T("Specify next point or [Arc/Undo/Width]: "),
                       draft.count() >= 3 ? _T("Arc Close Undo Width") : _T("Arc Undo Width"), p, kw);
    if (r == kNone || r == kCancel) break;
    if (r == kValue) {
      draft.add(p);
      continue;
    }
    if (kw == _T("Arc"))
      lineMode = false;
    else if (kw == _T("Undo"))
      draft.undo();
    else if (kw == _T("Close")) {
      closed = true;
      break;
    } else if (kw == _T("Width")) {
      if (getDistance(_T("Specify width <") + number(width) + _T(">: "), _T(""), nullptr, width, kw) ==
          kCancel)
        return;
      if (width < 0) width = 0;
    }
  }
  if (draft.count() < 2) return;
  draft.finish(closed, width);
}

const bool registered = (standin::registerHostDrawingCommand(_T("PLINE"), plineCommand), true);
}  // namespace
