// Geometry of the common entities: the defaults of AcDbEntity, and text and multiline text
// moved by a transformation. Text extents are estimated from the character count.
#include "dbents.h"
#include "gemat3d.h"

namespace {
// Average character width of the host's standard font, as a share of the text height.
const double kCharWidth = 0.6;
}  // namespace

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const {
  return Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_position.transformBy(m);
  m_height *= m.scale();
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& ext) const {
  double width = m_text.GetLength() * m_height * kCharWidth;
  ext = AcDbExtents(m_position, m_position + AcGeVector3d(width, m_height, 0));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_location.transformBy(m);
  m_height *= m.scale();
  m_width *= m.scale();
  recordModified();
  return Acad::eOk;
}

// The location is the top-left corner of the text block.
Acad::ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& ext) const {
  double width = m_width > 0 ? m_width : m_contents.GetLength() * m_height * kCharWidth;
  ext = AcDbExtents(m_location, m_location + AcGeVector3d(width, -m_height, 0));
  return Acad::eOk;
}
