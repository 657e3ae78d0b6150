// Old-style 2D polylines, answered through a lightweight polyline of the same vertices.
#include "db2dpline.h"
#include "dbpl.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_filerutil.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"
#include <memory>
#include "standin_array.h"
#include "standin_vertexlist.h"
#include "standin_dbaccess.h"
#include "dbobjiter.h"
#include <vector>

// Implements the old-style 2D polyline, whose vertices are owned objects held in a VertexList. The
// VertexList handles appending, iteration, opening, ownership lists, clone ids and filing. Each
// curve query builds a new lightweight polyline from the vertices that lie on the curve and
// returns that polyline's answer, so a change to a vertex shows up in the next query. transformBy
// instead uses every vertex, transforms a lightweight copy, and writes positions, bulges,
// elevation and normal back, scaling the widths.
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDb2dPolyline, AcDbCurve)

AcDb2dPolyline::AcDb2dPolyline() : m_vertices(std::make_unique<standin::VertexList>()) {}
AcDb2dPolyline::~AcDb2dPolyline() = default;

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               Adesk::Boolean closed, double sw, double ew, const AcGeDoubleArray* bulges)
    : m_type(type),
      m_vertices(std::make_unique<standin::VertexList>()),
      m_closed(closed),
      m_elevation(elevation),
      m_startWidth(sw),
      m_endWidth(ew) {
  // Each point becomes a vertex with the default widths. A missing or short bulges array gives 0.
  // For example, 4 points with 2 bulges leave vertices 2 and 3 straight.
  for (int i = 0; i < vertices.length(); ++i) {
    double bulge = bulges && i < bulges->length() ? bulges->at(i) : 0.0;
    appendVertex(new AcDb2dVertex(vertices.at(i), bulge, sw, ew));
  }
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex) {
  AcDbObjectId id;
  // The new id is dropped here; callers who need it use the other overload.
  return appendVertex(id, vertex);
}
Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex) {
  Acad::ErrorStatus es = m_vertices->append(this, id, vertex);
  // Only a successful append marks the polyline as modified.
  if (es == Acad::eOk) recordModified();
  return es;
}
AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const {
  return m_vertices->iterator();
}
Acad::ErrorStatus AcDb2dPolyline::openVertex(AcDb2dVertex*& vertex, AcDbObjectId id, AcDb::OpenMode mode,
                                             bool openErased) const {
  return m_vertices->open(vertex, id, mode, openErased);
}
void AcDb2dPolyline::ownedObjectAdded(const AcDbObjectId& id) {
  m_vertices->noteAdded(id);
}
void AcDb2dPolyline::ownedObjects(AcDbObjectIdArray& ids) const {
  // The base class's owned ids come first, followed by those of the vertices.
  AcDbCurve::ownedObjects(ids);
  m_vertices->addOwned(ids);
}
Acad::ErrorStatus AcDb2dPolyline::subClose() {
  // The vertex list is settled while this object is still open, before the base close runs.
  m_vertices->settle(this);
  return AcDbCurve::subClose();
}

AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vertex) const {
  // Only the x and y of the stored position are used. The one-vertex polyline carries this
  // polyline's elevation and normal, so getPointAt returns the vertex placed in the polyline's own
  // plane.
  AcDbPolyline one(1);
  one.addVertexAt(0, vertex.position().convert2d());
  one.setElevation(m_elevation);
  one.setNormal(m_normal);
  AcGePoint3d p;
  one.getPointAt(0, p);
  return p;
}

Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type) {
  return setMember(m_type, type);
}
Acad::ErrorStatus AcDb2dPolyline::makeClosed() {
  return setMember(m_closed, true);
}
Acad::ErrorStatus AcDb2dPolyline::makeOpen() {
  return setMember(m_closed, false);
}

std::unique_ptr<AcDbPolyline> AcDb2dPolyline::asPolyline() const {
  auto pl = std::make_unique<AcDbPolyline>();
  unsigned int i = 0;
  // i counts only the vertices that are kept, so the indices stay contiguous when control vertices
  // are skipped.
  for (AcDb2dVertex* v : m_vertices->allOf<AcDb2dVertex>()) {
    // The spline frame is not on the curve.
    if (v->vertexType() == AcDb::k2dSplineCtlVertex) continue;
    // Each vertex keeps its own bulge and widths, rather than the polyline's default widths.
    pl->addVertexAt(i++, v->position().convert2d(), v->bulge(), v->startWidth(), v->endWidth());
  }
  pl->setClosed(m_closed);
  pl->setElevation(m_elevation);
  pl->setNormal(m_normal);
  return pl;
}
Acad::ErrorStatus AcDb2dPolyline::getStartParam(double& t) const {
  // Every query builds and discards a full copy; nothing is cached between calls.
  return asPolyline()->getStartParam(t);
}
Acad::ErrorStatus AcDb2dPolyline::getEndParam(double& t) const {
  return asPolyline()->getEndParam(t);
}
Acad::ErrorStatus AcDb2dPolyline::getPointAtParam(double t, AcGePoint3d& p) const {
  return asPolyline()->getPointAtParam(t, p);
}
Acad::ErrorStatus AcDb2dPolyline::getParamAtPoint(const AcGePoint3d& p, double& t) const {
  return asPolyline()->getParamAtPoint(p, t);
}
Acad::ErrorStatus AcDb2dPolyline::getDistAtParam(double t, double& d) const {
  return asPolyline()->getDistAtParam(t, d);
}
Acad::ErrorStatus AcDb2dPolyline::getParamAtDist(double d, double& t) const {
  return asPolyline()->getParamAtDist(d, t);
}
Acad::ErrorStatus AcDb2dPolyline::getClosestPointTo(const AcGePoint3d& g, AcGePoint3d& on,
                                                    Adesk::Boolean extend) const {
  return asPolyline()->getClosestPointTo(g, on, extend);
}
Acad::ErrorStatus AcDb2dPolyline::getArea(double& a) const {
  return asPolyline()->getArea(a);
}
Acad::ErrorStatus AcDb2dPolyline::getGeomExtents(AcDbExtents& e) const {
  return asPolyline()->getGeomExtents(e);
}

Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& m) {
  // The write check comes first, so a polyline not open for write is never partly changed.
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Every vertex, the spline frame too, moves with the polyline.
  std::vector<AcDb2dVertex*> vertices = m_vertices->allOf<AcDb2dVertex>();
  // Unlike asPolyline, control vertices are kept here, and widths are not passed, because they are
  // scaled directly below.
  AcDbPolyline pl;
  for (size_t i = 0; i < vertices.size(); ++i)
    pl.addVertexAt(static_cast<unsigned int>(i), vertices[i]->position().convert2d(), vertices[i]->bulge());
  pl.setClosed(m_closed);
  pl.setElevation(m_elevation);
  pl.setNormal(m_normal);
  Acad::ErrorStatus es = pl.transformBy(m);
  // A failed transform returns before anything is written back, so no vertex has changed.
  if (es != Acad::eOk) return es;
  for (size_t i = 0; i < vertices.size(); ++i) {
    AcGePoint2d p;
    pl.getPointAt(static_cast<unsigned int>(i), p);
    // The stored z is set to 0. Height is kept in m_elevation, which is read back from the
    // transformed copy.
    vertices[i]->m_position.set(p.x, p.y, 0);
    pl.getBulgeAt(static_cast<unsigned int>(i), vertices[i]->m_bulge);
    // Widths are multiplied by the matrix's scale. For example, a width of 0.5 under a scale of 2
    // becomes 1.
    vertices[i]->m_startWidth *= m.scale();
    vertices[i]->m_endWidth *= m.scale();
  }
  m_elevation = pl.elevation();
  m_normal = pl.normal();
  m_startWidth *= m.scale();
  m_endWidth *= m.scale();
  recordModified();
  return Acad::eOk;
}

// The copy holds copies of vertices not yet in a database; those in one are copied under it by
// a deep clone.
AcDbObject* AcDb2dPolyline::cloneData() const {
  auto* copy = static_cast<AcDb2dPolyline*>(standin::copyObjectData(this));
  // A null copy is passed through unchanged.
  if (copy) copy->m_vertices->forgetIds();
  return copy;
}

namespace standin {
template <>
struct FiledEnumRange<AcDb::Poly2dType> {
  // Gives the allowed range of filed poly type values: k2dSimplePoly to k2dCubicSplinePoly, which
  // is 0 to 3.
  static constexpr int64_t first = AcDb::k2dSimplePoly, last = AcDb::k2dCubicSplinePoly;
};
template <>
struct FileFields<AcDb2dPolyline> {
  // readFields and writeFields both walk this table, so the order of its entries is the order of
  // the fields in the file.
  static constexpr FileField<AcDb2dPolyline> kTable[] = {
      field<&AcDb2dPolyline::m_type>("polyType"),       field<&AcDb2dPolyline::m_closed>("closed"),
      field<&AcDb2dPolyline::m_elevation>("elevation"), field<&AcDb2dPolyline::m_startWidth>("startWidth"),
      field<&AcDb2dPolyline::m_endWidth>("endWidth"),   field<&AcDb2dPolyline::m_normal>("normal"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* f) {
  // The entity fields come first, then the table, then the vertex list; dwgOutFields writes them
  // in the same order.
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDb2dPolyline>::kTable, *this);
  m_vertices->dwgIn(f);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDb2dPolyline>::kTable, *this);
  m_vertices->dwgOut(f);
  return Acad::eOk;
}

// The listing shows each point on the curve as the polyline stores it, in its own plane.
AcGePoint3dArray standin::DbAccess::vertices(const AcDb2dPolyline* p) {
  AcGePoint3dArray out;
  // Positions are returned as stored, without passing through vertexPosition. Spline control
  // vertices are skipped, as in asPolyline.
  for (AcDb2dVertex* v : p->m_vertices->allOf<AcDb2dVertex>())
    if (v->vertexType() != AcDb::k2dSplineCtlVertex) out.append(v->position());
  return out;
}
