// Lightweight polylines: vertices, segments by type, and exact lengths and areas with bulges.
#include "dbpl.h"
#include "gearc2d.h"
#include "gearc3d.h"
#include "gelnsg2d.h"
#include "gelnsg3d.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_filerutil.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve)

namespace {
// A bulge this small is a straight segment.
const double kFlatBulge = 1e-12;

// Signed area between an arc segment and its chord: positive when the arc runs counter-clockwise.
double bulgeSegmentArea(const AcGePoint2d& a, const AcGePoint2d& b, double bulge) {
  // Bulges within kFlatBulge of zero are treated as lines, matching segType and hasBulges.
  if (std::fabs(bulge) <= kFlatBulge) return 0;
  AcGeCircArc2d arc(a, b, bulge);
  double sweep = arc.endAng() - arc.startAng();
  double r = arc.radius();
  // The area of a circular segment is r²(θ − sin θ)/2; a half circle, with sweep π, gives r²·π/2.
  // The sign then follows the bulge's direction.
  double area = r * r * (sweep - std::sin(sweep)) / 2;
  return bulge > 0 ? area : -area;
}
}  // namespace

AcDbPolyline::AcDbPolyline(unsigned int numVerts) {
  m_vertices.reserve(numVerts);
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge,
                                            double sw, double ew, Adesk::Int32) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // An index equal to numVerts() appends.
  if (index > numVerts()) return Acad::eInvalidIndex;
  Vertex v;
  v.point = pt;
  v.bulge = bulge;
  // A negative start or end width means the polyline's constant width is used.
  v.startWidth = sw < 0 ? m_constantWidth : sw;
  v.endWidth = ew < 0 ? m_constantWidth : ew;
  m_vertices.insert(m_vertices.begin() + index, v);
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index >= numVerts()) return Acad::eInvalidIndex;
  m_vertices.erase(m_vertices.begin() + index);
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
  if (index >= numVerts()) return Acad::eInvalidIndex;
  pt = m_vertices[index].point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
  if (index >= numVerts()) return Acad::eInvalidIndex;
  // The returned point is in world coordinates, placed in the polyline's plane at its elevation.
  pt = toWorld(m_vertices[index].point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index >= numVerts()) return Acad::eInvalidIndex;
  m_vertices[index].point = pt;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (index >= numVerts()) return Acad::eInvalidIndex;
  bulge = m_vertices[index].bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index >= numVerts()) return Acad::eInvalidIndex;
  m_vertices[index].bulge = bulge;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& sw, double& ew) const {
  if (index >= numVerts()) return Acad::eInvalidIndex;
  sw = m_vertices[index].startWidth;
  ew = m_vertices[index].endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double sw, double ew) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index >= numVerts()) return Acad::eInvalidIndex;
  // Unlike addVertexAt, negative widths are refused here rather than replaced by the constant
  // width.
  if (sw < 0 || ew < 0) return Acad::eInvalidInput;
  m_vertices[index].startWidth = sw;
  m_vertices[index].endWidth = ew;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (width < 0) return Acad::eInvalidInput;
  m_constantWidth = width;
  // Setting a constant width overwrites every vertex's start and end widths.
  for (Vertex& v : m_vertices) v.startWidth = v.endWidth = width;
  recordModified();
  return Acad::eOk;
}

bool AcDbPolyline::hasBulges() const {
  for (const Vertex& v : m_vertices)
    if (std::fabs(v.bulge) > kFlatBulge) return true;
  return false;
}

void AcDbPolyline::setClosed(Adesk::Boolean closed) {
  if (!isWriteEnabled()) return;
  m_closed = closed;
  recordModified();
}
void AcDbPolyline::setElevation(double e) {
  if (!isWriteEnabled()) return;
  m_elevation = e;
  recordModified();
}
void AcDbPolyline::setNormal(const AcGeVector3d& n) {
  // A zero-length normal is ignored; any other normal is stored at unit length.
  if (!isWriteEnabled() || n.isZeroLength()) return;
  m_normal = n.normal();
  recordModified();
}
Acad::ErrorStatus AcDbPolyline::setThickness(double t) {
  return setMember(m_thickness, t);
}

void AcDbPolyline::reset(Adesk::Boolean reuse, unsigned int numVerts) {
  if (!isWriteEnabled()) return;
  if (reuse) {
    // With reuse, only the first numVerts vertices are kept. The list is never grown, so asking
    // for more leaves it as it is.
    if (numVerts < m_vertices.size()) m_vertices.resize(numVerts);
  } else {
    m_vertices.clear();
    m_vertices.reserve(numVerts);
  }
  recordModified();
}

unsigned int AcDbPolyline::segmentCount() const {
  unsigned int n = numVerts();
  if (n < 2) return 0;
  // A closed polyline has one segment per vertex, the last running back to vertex 0. An open one
  // has one segment fewer: with 4 vertices, 4 closed and 3 open.
  return m_closed ? n : n - 1;
}

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
  unsigned int n = numVerts();
  if (n == 0 || index >= n) return kEmpty;
  // A lone vertex, or the last vertex of an open polyline, starts no segment.
  if (n == 1 || (!m_closed && index == n - 1)) return kPoint;
  const Vertex& a = m_vertices[index];
  // The modulo makes the last segment of a closed polyline end at vertex 0.
  const Vertex& b = m_vertices[(index + 1) % n];
  // A segment whose two ends coincide is neither a line nor an arc, whatever its bulge.
  if (a.point.isEqualTo(b.point)) return kCoincident;
  return std::fabs(a.bulge) > kFlatBulge ? kArc : kLine;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& seg) const {
  if (index >= numVerts()) return Acad::eInvalidIndex;
  // Both getLineSegAt and getArcSegAt refuse segments of the wrong type with eNotApplicable.
  // Callers such as segmentLength use that to tell lines from arcs.
  if (segType(index) != kLine) return Acad::eNotApplicable;
  seg.set(m_vertices[index].point, m_vertices[(index + 1) % numVerts()].point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& seg) const {
  AcGeLineSeg2d flat;
  Acad::ErrorStatus es = getLineSegAt(index, flat);
  if (es == Acad::eOk) seg.set(toWorld(flat.startPoint()), toWorld(flat.endPoint()));
  return es;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const {
  if (index >= numVerts()) return Acad::eInvalidIndex;
  if (segType(index) != kArc) return Acad::eNotApplicable;
  arc.set(m_vertices[index].point, m_vertices[(index + 1) % numVerts()].point, m_vertices[index].bulge);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const {
  AcGeCircArc2d flat;
  Acad::ErrorStatus es = getArcSegAt(index, flat);
  if (es != Acad::eOk) return es;
  AcGePoint3d center = toWorld(flat.center());
  // A clockwise segment runs counter-clockwise about the reversed normal.
  AcGeVector3d normal = flat.isClockWise() ? -m_normal : m_normal;
  // The 3D arc is measured from 0 to the plane arc's sweep, starting from the vector that runs
  // from the centre to the world start point.
  arc.set(center, normal, toWorld(flat.startPoint()) - center, flat.radius(), 0,
          flat.endAng() - flat.startAng());
  return Acad::eOk;
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& p) const {
  // Plane coordinates become world coordinates through the normal's plane matrix, with z taken as
  // the elevation.
  return AcGeMatrix3d::planeToWorld(m_normal) * AcGePoint3d(p.x, p.y, m_elevation);
}

AcGePoint2d AcDbPolyline::toPlane(const AcGePoint3d& p) const {
  return (AcGeMatrix3d::worldToPlane(m_normal) * p).convert2d();
}

double AcDbPolyline::segmentLength(unsigned int index) const {
  AcGeLineSeg2d line;
  AcGeCircArc2d arc;
  if (getLineSegAt(index, line) == Acad::eOk) return line.length();
  // The arc length is radius times sweep. Points and coincident segments fall through to zero.
  if (getArcSegAt(index, arc) == Acad::eOk) return arc.radius() * (arc.endAng() - arc.startAng());
  return 0;
}

AcGePoint2d AcDbPolyline::pointOnSegment(unsigned int index, double fraction) const {
  AcGeLineSeg2d line;
  AcGeCircArc2d arc;
  if (getLineSegAt(index, line) == Acad::eOk) return line.evalPoint(fraction);
  if (getArcSegAt(index, arc) == Acad::eOk)
    return arc.evalPoint(arc.startAng() + fraction * (arc.endAng() - arc.startAng()));
  // A point or coincident segment has no extent, so every fraction gives its start vertex.
  return m_vertices[index].point;
}

Acad::ErrorStatus AcDbPolyline::getStartParam(double& t) const {
  if (m_vertices.empty()) return Acad::eNotApplicable;
  t = 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& t) const {
  if (m_vertices.empty()) return Acad::eNotApplicable;
  // Parameters run from 0 to segmentCount(): segment i covers i to i+1, so an integer parameter
  // lands on a vertex.
  t = segmentCount();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double t, AcGePoint3d& p) const {
  if (m_vertices.empty()) return Acad::eNotApplicable;
  unsigned int count = segmentCount();
  if (t < -1e-10 || t > count + 1e-10) return Acad::eInvalidInput;
  if (count == 0) {
    p = toWorld(m_vertices[0].point);
    return Acad::eOk;
  }
  // The segment index is capped at count − 1, so the end parameter falls on the last segment at
  // fraction 1. With 3 segments, t = 2.5 gives segment 2 at 0.5, and t = 3 gives segment 2 at 1.
  unsigned int i = std::min(static_cast<unsigned int>(std::max(0.0, std::floor(t))), count - 1);
  p = toWorld(pointOnSegment(i, std::clamp(t - i, 0.0, 1.0)));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getDistAtParam(double t, double& dist) const {
  if (m_vertices.empty()) return Acad::eNotApplicable;
  unsigned int count = segmentCount();
  if (t < -1e-10 || t > count + 1e-10) return Acad::eInvalidInput;
  dist = 0;
  // Whole segments are added below t and a fraction of the one that holds t. For t = 1.5, this is
  // all of segment 0 plus half of segment 1.
  for (unsigned int i = 0; i < count && t > i; ++i) dist += segmentLength(i) * std::min(1.0, t - i);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getParamAtDist(double dist, double& t) const {
  if (m_vertices.empty()) return Acad::eNotApplicable;
  if (dist < -1e-10) return Acad::eInvalidInput;
  double walked = 0;
  unsigned int count = segmentCount();
  for (unsigned int i = 0; i < count; ++i) {
    double len = segmentLength(i);
    // The search stops in the first segment whose end reaches dist. With lengths 4 and 6 and dist
    // 7, segment 1 is reached after walking 4, giving t = 1 + 3/6 = 1.5.
    if (walked + len >= dist - 1e-10) {
      // A zero-length segment gives its start parameter, which avoids dividing by zero.
      t = i + (len > 0 ? std::clamp((dist - walked) / len, 0.0, 1.0) : 0);
      return Acad::eOk;
    }
    walked += len;
  }
  // This catches a dist at the end, within tolerance, when no segment reached it, as happens with
  // no segments or rounding. Any longer distance is refused.
  if (dist <= walked + 1e-10) {
    t = count;
    return Acad::eOk;
  }
  return Acad::eInvalidInput;
}

namespace {
struct Nearest {
  // A negative distance marks "nothing found yet".
  double param = 0, distance = -1;
  AcGePoint2d point;
};
}  // namespace

// The nearest point of the polyline's plane projection, and its parameter.
static Nearest nearestOnPolyline(const AcDbPolyline& pl, const AcGePoint2d& p) {
  Nearest best;
  unsigned int n = pl.numVerts();
  for (unsigned int i = 0; i < n; ++i) {
    AcGeLineSeg2d line;
    AcGeCircArc2d arc;
    Nearest here;
    if (pl.getLineSegAt(i, line) == Acad::eOk) {
      here.point = line.closestPointTo(p);
      here.param = i + std::clamp(line.paramOf(here.point), 0.0, 1.0);
    } else if (pl.getArcSegAt(i, arc) == Acad::eOk) {
      here.point = arc.closestPointTo(p);
      double sweep = arc.endAng() - arc.startAng();
      // The arc's angle is turned into a fraction of its sweep, so the parameter uses the same
      // 0..1 range per segment as the line branch.
      here.param = i + std::clamp((arc.paramOf(here.point) - arc.startAng()) / sweep, 0.0, 1.0);
    } else {
      // Points and coincident segments contribute their vertex. For an open polyline, that
      // includes its last vertex at parameter n − 1.
      pl.getPointAt(i, here.point);
      here.param = i;
    }
    here.distance = here.point.distanceTo(p);
    // Strictly smaller only, so on ties the earliest segment wins.
    if (best.distance < 0 || here.distance < best.distance) best = here;
  }
  return best;
}

Acad::ErrorStatus AcDbPolyline::getParamAtPoint(const AcGePoint3d& p, double& t) const {
  if (m_vertices.empty()) return Acad::eNotApplicable;
  Nearest best = nearestOnPolyline(*this, toPlane(p));
  AcGePoint3d on = toWorld(best.point);
  double size = 0;
  // The tolerance scales with the polyline's total length.
  getDistAtParam(segmentCount(), size);
  // A point farther than the tolerance from the polyline is refused. Only the plane projection was
  // searched, so a point off the plane fails here.
  if (on.distanceTo(p) > standin::onCurveTolerance(size)) return Acad::eInvalidInput;
  t = best.param;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                  Adesk::Boolean) const {
  if (m_vertices.empty()) return Acad::eNotApplicable;
  onCurve = toWorld(nearestOnPolyline(*this, toPlane(given)).point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const {
  unsigned int n = numVerts();
  double signedArea = 0;
  // Chords of every segment plus the closing chord (the closing segment when closed), as a fan
  // from the first vertex: products of absolute survey coordinates (millions of units) would
  // cancel away most digits of a lot's area.
  for (unsigned int i = 1; i + 1 < n; ++i) {
    AcGeVector2d a = m_vertices[i].point - m_vertices[0].point;
    AcGeVector2d b = m_vertices[i + 1].point - m_vertices[0].point;
    signedArea += a.crossProduct(b) / 2;
  }
  // Arc segments add or take away the area between arc and chord.
  for (unsigned int i = 0; i < segmentCount(); ++i)
    if (segType(i) == kArc)
      signedArea += bulgeSegmentArea(m_vertices[i].point, m_vertices[(i + 1) % n].point, m_vertices[i].bulge);
  // The sign depends on vertex order; only the magnitude is returned.
  area = std::fabs(signedArea);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Bulges stay circular only under an even scale.
  if (!m.isUniScaledOrtho()) return Acad::eNotApplicable;
  std::vector<AcGePoint3d> world;
  for (const Vertex& v : m_vertices) world.push_back(m * toWorld(v.point));
  // The normal is transformed first, because the vertices are re-expressed in the new plane it
  // defines.
  m_normal = (m * m_normal).normal();
  bool mirrored = m.det() < 0;
  double scale = m.scale();
  AcGeMatrix3d toEcs = AcGeMatrix3d::worldToPlane(m_normal);
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    AcGePoint3d e = toEcs * world[i];
    // The elevation is taken from the first vertex. The other vertices' plane z values are
    // dropped.
    if (i == 0) m_elevation = e.z;
    m_vertices[i].point = e.convert2d();
    // A mirror reverses the turning direction, so each arc keeps its shape only if its bulge
    // changes sign.
    if (mirrored) m_vertices[i].bulge = -m_vertices[i].bulge;
    m_vertices[i].startWidth *= scale;
    m_vertices[i].endWidth *= scale;
  }
  m_constantWidth *= scale;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& ext) const {
  if (m_vertices.empty()) return Acad::eInvalidExtents;
  ext = AcDbExtents();
  for (const Vertex& v : m_vertices) ext.addPoint(toWorld(v.point));
  for (unsigned int i = 0; i < segmentCount(); ++i) {
    AcGeCircArc2d flat;
    if (getArcSegAt(i, flat) != Acad::eOk) continue;
    // The quadrant points of the segment's circle that the segment passes.
    for (int k = 0; k < 4; ++k) {
      AcGePoint2d q =
          flat.center() + AcGeVector2d(std::cos(k * M_PI / 2), std::sin(k * M_PI / 2)) * flat.radius();
      double a = flat.paramOf(q);
      // A quadrant point extends the box only when its angle on the arc does not pass the end
      // angle. Each segment's chord ends are already included from the vertices.
      if (a <= flat.endAng() + 1e-12) ext.addPoint(toWorld(q));
    }
  }
  return Acad::eOk;
}

AcDbObject* AcDbPolyline::cloneData() const {
  return standin::copyObjectData(this);
}

namespace standin {
template <>
struct FileFields<AcDbPolyline> {
  // dwgInFields and dwgOutFields both use this table and the vertex table, so a field added to or
  // moved in one is read and written alike.
  static constexpr FileField<AcDbPolyline> kTable[] = {
      field<&AcDbPolyline::m_closed>("closed"),
      field<&AcDbPolyline::m_elevation>("elevation"),
      field<&AcDbPolyline::m_constantWidth>("constantWidth"),
      field<&AcDbPolyline::m_thickness>("thickness"),
      field<&AcDbPolyline::m_normal>("normal"),
  };
  using Vertex = AcDbPolyline::Vertex;
  // A vertex's point goes as two numbers, in the polyline's plane.
  static constexpr FileField<Vertex> kVertexTable[] = {
      {"x", [](AcDbDwgFiler* f, const char* k, const Vertex& v) { f->writeDouble(k, v.point.x); },
       [](AcDbDwgFiler* f, const char* k, Vertex& v) { f->readDouble(k, v.point.x); }},
      {"y", [](AcDbDwgFiler* f, const char* k, const Vertex& v) { f->writeDouble(k, v.point.y); },
       [](AcDbDwgFiler* f, const char* k, Vertex& v) { f->readDouble(k, v.point.y); }},
      field<&Vertex::bulge>("bulge"),
      field<&Vertex::startWidth>("startWidth"),
      field<&Vertex::endWidth>("endWidth"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* f) {
  // The entity's base fields come first, then the polyline's own fields, then the vertex list.
  // dwgOutFields writes them in the same order, and reading depends on that match.
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbPolyline>::kTable, *this);
  standin::readList(f, "vertices", standin::FileFields<AcDbPolyline>::kVertexTable, m_vertices);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbPolyline>::kTable, *this);
  standin::writeList(f, "vertices", standin::FileFields<AcDbPolyline>::kVertexTable, m_vertices);
  return Acad::eOk;
}
