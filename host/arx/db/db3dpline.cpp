// 3D polylines.
#include "db3dpline.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"
#include "standin_array.h"
#include "standin_vertexlist.h"
#include "dbobjiter.h"

// Implements the 3D polyline, whose vertices are owned objects held in a VertexList. Curve
// geometry is computed directly in this file. points() collects the positions of the vertices that
// lie on the curve. Parameters run from 0 to the span count, and each whole step is one straight
// segment; a closed polyline adds a segment back to the first point. transformBy moves every
// vertex in place, control vertices included.
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve)

AcDb3dPolyline::AcDb3dPolyline() : m_vertices(std::make_unique<standin::VertexList>()) {}
AcDb3dPolyline::~AcDb3dPolyline() = default;

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed)
    : m_type(type), m_vertices(std::make_unique<standin::VertexList>()), m_closed(closed) {
  // Each input point becomes a new vertex, appended in order.
  for (const AcGePoint3d& p : standin::items(vertices)) appendVertex(new AcDb3dPolylineVertex(p));
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex) {
  AcDbObjectId id;
  return appendVertex(id, vertex);
}
Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex) {
  Acad::ErrorStatus es = m_vertices->append(this, id, vertex);
  if (es == Acad::eOk) recordModified();
  return es;
}
AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const {
  return m_vertices->iterator();
}
Acad::ErrorStatus AcDb3dPolyline::openVertex(AcDb3dPolylineVertex*& vertex, AcDbObjectId id,
                                             AcDb::OpenMode mode, bool openErased) const {
  return m_vertices->open(vertex, id, mode, openErased);
}
void AcDb3dPolyline::ownedObjectAdded(const AcDbObjectId& id) {
  m_vertices->noteAdded(id);
}
void AcDb3dPolyline::ownedObjects(AcDbObjectIdArray& ids) const {
  AcDbCurve::ownedObjects(ids);
  m_vertices->addOwned(ids);
}
Acad::ErrorStatus AcDb3dPolyline::subClose() {
  m_vertices->settle(this);
  return AcDbCurve::subClose();
}

// Control vertices are left out, so every parameter query sees only points that lie on the curve.
AcGePoint3dArray AcDb3dPolyline::points() const {
  AcGePoint3dArray out;
  for (AcDb3dPolylineVertex* v : m_vertices->allOf<AcDb3dPolylineVertex>())
    if (v->vertexType() != AcDb::k3dControlVertex) out.append(v->position());
  return out;
}

Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type) {
  return setMember(m_type, type);
}
Acad::ErrorStatus AcDb3dPolyline::makeClosed() {
  return setMember(m_closed, true);
}
Acad::ErrorStatus AcDb3dPolyline::makeOpen() {
  return setMember(m_closed, false);
}

// Fewer than 2 points give no span. For example, 3 points give 2 spans when open and 3 when
// closed.
int AcDb3dPolyline::spanCount(const AcGePoint3dArray& points, bool closed) {
  int n = points.length();
  if (n < 2) return 0;
  return closed ? n : n - 1;
}

Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& t) const {
  const AcGePoint3dArray pts = points();
  // An empty polyline has no parameter range, so every query here returns eNotApplicable.
  if (pts.isEmpty()) return Acad::eNotApplicable;
  t = 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& t) const {
  const AcGePoint3dArray pts = points();
  if (pts.isEmpty()) return Acad::eNotApplicable;
  t = spanCount(pts, m_closed);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getPointAtParam(double t, AcGePoint3d& p) const {
  const AcGePoint3dArray pts = points();
  if (pts.isEmpty()) return Acad::eNotApplicable;
  int spans = spanCount(pts, m_closed);
  // Both ends allow 1e-10 of slack, so small rounding errors in t are accepted.
  if (t < -1e-10 || t > spans + 1e-10) return Acad::eInvalidInput;
  // With a single point the only valid t is 0, and it gives that point.
  if (spans == 0) {
    p = pts.first();
    return Acad::eOk;
  }
  // The span is floor(t), capped at the last span, so the end parameter lands at fraction 1 of the
  // last span. For example, with 3 points open, t = 2 gives i = 1 and the third point, and t =
  // 0.25 gives a quarter of the way along the first segment.
  int i = std::min(static_cast<int>(std::max(0.0, std::floor(t))), spans - 1);
  const AcGePoint3d& a = pts.at(i);
  // The modulo wraps the closing span of a closed polyline back to point 0.
  const AcGePoint3d& b = pts.at((i + 1) % pts.length());
  p = a + (b - a) * std::clamp(t - i, 0.0, 1.0);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getDistAtParam(double t, double& dist) const {
  const AcGePoint3dArray pts = points();
  if (pts.isEmpty()) return Acad::eNotApplicable;
  int spans = spanCount(pts, m_closed);
  if (t < -1e-10 || t > spans + 1e-10) return Acad::eInvalidInput;
  dist = 0;
  for (int i = 0; i < spans && t > i; ++i)
    dist += pts.at(i).distanceTo(pts.at((i + 1) % pts.length())) * std::min(1.0, t - i);
  return Acad::eOk;
}

// The samples are the points at whole parameters. A closed polyline repeats its first point at
// parameter n, its end parameter.
void AcDb3dPolyline::samplePoints(std::vector<AcGePoint3d>& points, std::vector<double>& params) const {
  const AcGePoint3dArray pts = this->points();
  points.assign(standin::items(pts).begin(), standin::items(pts).end());
  params.clear();
  for (int i = 0; i < pts.length(); ++i) params.push_back(i);
  if (m_closed && !pts.isEmpty()) {
    points.push_back(pts.first());
    params.push_back(pts.length());
  }
}

Acad::ErrorStatus AcDb3dPolyline::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Only positions are transformed, because this polyline files no widths, elevation or normal of
  // its own.
  for (AcDb3dPolylineVertex* v : m_vertices->allOf<AcDb3dPolylineVertex>()) v->m_position.transformBy(m);
  recordModified();
  return Acad::eOk;
}

// The copy holds copies of vertices not yet in a database; those in one are copied under it by
// a deep clone.
AcDbObject* AcDb3dPolyline::cloneData() const {
  auto* copy = static_cast<AcDb3dPolyline*>(standin::copyObjectData(this));
  if (copy) copy->m_vertices->forgetIds();
  return copy;
}

namespace standin {
template <>
struct FiledEnumRange<AcDb::Poly3dType> {
  static constexpr int64_t first = AcDb::k3dSimplePoly, last = AcDb::k3dCubicSplinePoly;
};
template <>
struct FileFields<AcDb3dPolyline> {
  // Only the type and the closed flag are in the table; the vertices are filed separately through
  // the vertex list.
  static constexpr FileField<AcDb3dPolyline> kTable[] = {
      field<&AcDb3dPolyline::m_type>("polyType"),
      field<&AcDb3dPolyline::m_closed>("closed"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* f) {
  // The entity fields come first, then the table, then the vertices; dwgOutFields writes them in
  // the same order.
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDb3dPolyline>::kTable, *this);
  m_vertices->dwgIn(f);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDb3dPolyline>::kTable, *this);
  m_vertices->dwgOut(f);
  return Acad::eOk;
}
