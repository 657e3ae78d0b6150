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

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDb2dPolyline, AcDbCurve)

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               Adesk::Boolean closed, double sw, double ew, const AcGeDoubleArray* bulges)
    : m_type(type),
      m_points(vertices),
      m_closed(closed),
      m_elevation(elevation),
      m_startWidth(sw),
      m_endWidth(ew) {
  standin::items(m_bulges).assign(static_cast<size_t>(vertices.length()), 0.0);
  if (bulges)
    for (int i = 0; i < bulges->length() && i < m_bulges.length(); ++i) m_bulges.at(i) = bulges->at(i);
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
  auto pl = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(m_points.length()));
  for (int i = 0; i < m_points.length(); ++i)
    pl->addVertexAt(static_cast<unsigned int>(i), m_points.at(i).convert2d(), m_bulges.at(i), m_startWidth,
                    m_endWidth);
  pl->setClosed(m_closed);
  pl->setElevation(m_elevation);
  pl->setNormal(m_normal);
  return pl;
}

Acad::ErrorStatus AcDb2dPolyline::getStartParam(double& t) const {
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
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  std::unique_ptr<AcDbPolyline> pl = asPolyline();
  Acad::ErrorStatus es = pl->transformBy(m);
  if (es != Acad::eOk) return es;
  for (int i = 0; i < m_points.length(); ++i) {
    AcGePoint2d p;
    pl->getPointAt(static_cast<unsigned int>(i), p);
    m_points.at(i).set(p.x, p.y, 0);
    pl->getBulgeAt(static_cast<unsigned int>(i), m_bulges.at(i));
  }
  m_elevation = pl->elevation();
  m_normal = pl->normal();
  m_startWidth *= m.scale();
  m_endWidth *= m.scale();
  recordModified();
  return Acad::eOk;
}

AcDbObject* AcDb2dPolyline::cloneData() const {
  return standin::copyObjectData(this);
}

namespace standin {
template <>
struct FiledEnumRange<AcDb::Poly2dType> {
  static constexpr int64_t first = AcDb::k2dSimplePoly, last = AcDb::k2dCubicSplinePoly;
};
template <>
struct FileFields<AcDb2dPolyline> {
  static constexpr FileField<AcDb2dPolyline> kTable[] = {
      field<&AcDb2dPolyline::m_type>("polyType"),       field<&AcDb2dPolyline::m_closed>("closed"),
      field<&AcDb2dPolyline::m_elevation>("elevation"), field<&AcDb2dPolyline::m_startWidth>("startWidth"),
      field<&AcDb2dPolyline::m_endWidth>("endWidth"),   field<&AcDb2dPolyline::m_normal>("normal"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDb2dPolyline>::kTable, *this);
  // Points and bulges sit side by side in one list of vertices.
  int n = f->beginList("vertices", 0);
  m_points.setLogicalLength(n);
  standin::items(m_bulges).assign(static_cast<size_t>(n), 0.0);
  for (int i = 0; i < n; ++i) {
    f->beginItem(i);
    f->readPoint3d("point", m_points.at(i));
    f->readDouble("bulge", m_bulges.at(i));
    f->endItem();
  }
  f->endList();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDb2dPolyline>::kTable, *this);
  f->beginList("vertices", m_points.length());
  for (int i = 0; i < m_points.length(); ++i) {
    f->beginItem(i);
    f->writePoint3d("point", m_points.at(i));
    f->writeDouble("bulge", m_bulges.at(i));
    f->endItem();
  }
  f->endList();
  return Acad::eOk;
}
