// Paper-space viewports: a layout's windows onto model space and the direction they look along.
#include "dbents.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbViewport, AcDbEntity)

Acad::ErrorStatus AcDbViewport::setWidth(double w) {
  if (w < 0) return Acad::eInvalidInput;
  return setMember(m_width, w);
}

Acad::ErrorStatus AcDbViewport::setHeight(double h) {
  if (h < 0) return Acad::eInvalidInput;
  return setMember(m_height, h);
}

Acad::ErrorStatus AcDbViewport::setViewDirection(const AcGeVector3d& direction) {
  // A view needs a direction to look along.
  if (direction.isZeroLength()) return Acad::eInvalidInput;
  return setMember(m_viewDirection, direction);
}

Acad::ErrorStatus AcDbViewport::getGeomExtents(AcDbExtents& extents) const {
  const AcGeVector3d half(m_width / 2, m_height / 2, 0);
  extents = AcDbExtents(m_center - half, m_center + half);
  return Acad::eOk;
}

namespace standin {
template <>
struct FileFields<AcDbViewport> {
  static constexpr FileField<AcDbViewport> kTable[] = {
      field<&AcDbViewport::m_center>("center"),
      field<&AcDbViewport::m_width>("width"),
      field<&AcDbViewport::m_height>("height"),
      field<&AcDbViewport::m_viewDirection>("viewDirection"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbViewport::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbViewport>::kTable, *this);
  // A file may not turn the view into no direction at all.
  if (m_viewDirection.isZeroLength()) m_viewDirection = AcGeVector3d::kZAxis;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbViewport>::kTable, *this);
  return Acad::eOk;
}
