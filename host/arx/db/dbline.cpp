// Lines.
#include "dbline.h"
#include "gelnsg3d.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_filerutil.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbLine, AcDbCurve)

AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

// setMember refuses with eNotOpenForWrite unless the line is open for write or not yet in a
// database.
Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) {
  return setMember(m_start, p);
}
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) {
  return setMember(m_end, p);
}
// A zero-length normal is refused; any other is stored at unit length.
Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& n) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  recordModified();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::setThickness(double t) {
  return setMember(m_thickness, t);
}

// The parameter runs from 0 at the start to the line's length at the end.
Acad::ErrorStatus AcDbLine::getStartParam(double& t) const {
  t = 0;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getEndParam(double& t) const {
  // For a line from (0,0,0) to (3,4,0) this gives 5.
  t = m_start.distanceTo(m_end);
  return Acad::eOk;
}

// Parameters within 1e-10 outside 0..length are still accepted. On the (0,0,0)-(3,4,0) line, t =
// 2.5 gives (1.5,2,0). A zero-length line gives its start point for t = 0.
Acad::ErrorStatus AcDbLine::getPointAtParam(double t, AcGePoint3d& p) const {
  double len = m_start.distanceTo(m_end);
  if (t < -1e-10 || t > len + 1e-10) return Acad::eInvalidInput;
  p = len > 0 ? m_start + (m_end - m_start) * (t / len) : m_start;
  return Acad::eOk;
}

// The point must lie within onCurveTolerance of the segment, scaled by its length. The parameter
// is then the distance of its closest point from the start.
Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& p, double& t) const {
  AcGeLineSeg3d seg(m_start, m_end);
  AcGePoint3d on = seg.closestPointTo(p);
  if (on.distanceTo(p) > standin::onCurveTolerance(seg.length())) return Acad::eInvalidInput;
  t = m_start.distanceTo(on);
  return Acad::eOk;
}

// Because the parameter is the distance from the start, the distance is returned unchanged once it
// is in range.
Acad::ErrorStatus AcDbLine::getDistAtParam(double t, double& dist) const {
  if (t < -1e-10 || t > m_start.distanceTo(m_end) + 1e-10) return Acad::eInvalidInput;
  dist = t;
  return Acad::eOk;
}

// The same range check and identity map as getDistAtParam, read in the other direction.
Acad::ErrorStatus AcDbLine::getParamAtDist(double dist, double& t) const {
  return getDistAtParam(dist, t);
}

// Without extend, the result is clamped to the segment. With extend, it is the point at the
// parameter seg.paramOf finds for the given point.
Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                              Adesk::Boolean extend) const {
  AcGeLineSeg3d seg(m_start, m_end);
  if (!extend) {
    onCurve = seg.closestPointTo(given);
    return Acad::eOk;
  }
  onCurve = seg.evalPoint(seg.paramOf(given));
  return Acad::eOk;
}

// A line encloses nothing.
Acad::ErrorStatus AcDbLine::getArea(double& area) const {
  area = 0;
  return Acad::eOk;
}

// The normal is carried as a direction and renormalized, so a scaling matrix does not change its
// length. The thickness is left as it is.
Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_start.transformBy(m);
  m_end.transformBy(m);
  m_normal = (m * m_normal).normal();
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& ext) const {
  ext = AcDbExtents(m_start, m_end);
  return Acad::eOk;
}

// The copy is made by writing this line's fields to a memory filer and reading them into a new
// AcDbLine.
AcDbObject* AcDbLine::cloneData() const {
  return standin::copyObjectData(this);
}

namespace standin {
// The names are the keys that readFields and writeFields use, so a reader finds each field by the
// name under which it was written.
template <>
struct FileFields<AcDbLine> {
  static constexpr FileField<AcDbLine> kTable[] = {
      field<&AcDbLine::m_start>("start"),
      field<&AcDbLine::m_end>("end"),
      field<&AcDbLine::m_normal>("normal"),
      field<&AcDbLine::m_thickness>("thickness"),
  };
};
}  // namespace standin

// The entity's fields come first, in the same order in which dwgOutFields writes them.
Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbLine>::kTable, *this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbLine>::kTable, *this);
  return Acad::eOk;
}
