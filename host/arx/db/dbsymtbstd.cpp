// The drawing's other symbol tables and their records, each filed by its field table.
#include "dbsymtbstd.h"
#include "standin_dbaccess.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbDimStyleTableRecord, AcDbSymbolTableRecord)
ACRX_HOST_DEFINE_MEMBERS(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbViewTableRecord, AcDbAbstractViewTableRecord)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbViewportTableRecord, AcDbAbstractViewTableRecord)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbUCSTableRecord, AcDbSymbolTableRecord)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbDimStyleTable, AcDbSymbolTable)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbViewTable, AcDbSymbolTable)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbViewportTable, AcDbSymbolTable)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbUCSTable, AcDbSymbolTable)

namespace standin {
// Linetype records file only their comments text.
template <>
struct FileFields<AcDbLinetypeTableRecord> {
  static constexpr FileField<AcDbLinetypeTableRecord> kTable[] = {
      field<&AcDbLinetypeTableRecord::m_comments>("comments"),
  };
};
template <>
struct FileFields<AcDbTextStyleTableRecord> {
  // Text styles file both font file names, then size, x scale and obliquing angle.
  static constexpr FileField<AcDbTextStyleTableRecord> kTable[] = {
      field<&AcDbTextStyleTableRecord::m_fileName>("fileName"),
      field<&AcDbTextStyleTableRecord::m_bigFontFileName>("bigFontFileName"),
      field<&AcDbTextStyleTableRecord::m_textSize>("textSize"),
      field<&AcDbTextStyleTableRecord::m_xScale>("xScale"),
      field<&AcDbTextStyleTableRecord::m_obliquingAngle>("obliquingAngle"),
  };
};
// Only dimtxt is filed for a dimension style; setDimtxt below guards its range.
template <>
struct FileFields<AcDbDimStyleTableRecord> {
  static constexpr FileField<AcDbDimStyleTableRecord> kTable[] = {
      field<&AcDbDimStyleTableRecord::m_dimtxt>("dimtxt"),
  };
};
template <>
struct FileFields<AcDbAbstractViewTableRecord> {
  // The center, height and width filed for AcDbAbstractViewTableRecord, the base of the view and
  // viewport records.
  static constexpr FileField<AcDbAbstractViewTableRecord> kTable[] = {
      field<&AcDbAbstractViewTableRecord::m_center>("center"),
      field<&AcDbAbstractViewTableRecord::m_height>("height"),
      field<&AcDbAbstractViewTableRecord::m_width>("width"),
  };
};
template <>
struct FileFields<AcDbUCSTableRecord> {
  // Origin and both axes; the setters below refuse zero-length axes.
  static constexpr FileField<AcDbUCSTableRecord> kTable[] = {
      field<&AcDbUCSTableRecord::m_origin>("origin"),
      field<&AcDbUCSTableRecord::m_xAxis>("xAxis"),
      field<&AcDbUCSTableRecord::m_yAxis>("yAxis"),
  };
};
}  // namespace standin

// Each record reads and writes its name, then its own fields.
#define CADHOST_RECORD_FILING(RECORD)                                    \
  Acad::ErrorStatus RECORD::dwgInFields(AcDbDwgFiler* f) {               \
    AcDbSymbolTableRecord::dwgInFields(f);                               \
    standin::readFields(f, standin::FileFields<RECORD>::kTable, *this);  \
    return Acad::eOk;                                                    \
  }                                                                      \
  Acad::ErrorStatus RECORD::dwgOutFields(AcDbDwgFiler* f) const {        \
    AcDbSymbolTableRecord::dwgOutFields(f);                              \
    standin::writeFields(f, standin::FileFields<RECORD>::kTable, *this); \
    return Acad::eOk;                                                    \
  }
// Each expansion reads and writes the name through AcDbSymbolTableRecord before the record's own
// table, so both directions keep one order, and a record already in a database bumps the rename
// epoch on every read.
CADHOST_RECORD_FILING(AcDbLinetypeTableRecord)
CADHOST_RECORD_FILING(AcDbTextStyleTableRecord)
CADHOST_RECORD_FILING(AcDbDimStyleTableRecord)
CADHOST_RECORD_FILING(AcDbAbstractViewTableRecord)
CADHOST_RECORD_FILING(AcDbUCSTableRecord)
#undef CADHOST_RECORD_FILING

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text) {
  // A null pointer is stored as an empty string rather than refused; both font file names below do
  // the same.
  return setMember(m_comments, CString(text ? text : _T("")));
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name) {
  return setMember(m_fileName, CString(name ? name : _T("")));
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* name) {
  return setMember(m_bigFontFileName, CString(name ? name : _T("")));
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
  // Zero is accepted and only negatives refused: 0.0 is stored, while -1.0 gives eInvalidInput and
  // leaves the size unchanged.
  return size < 0 ? Acad::eInvalidInput : setMember(m_textSize, size);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double factor) {
  // Must be strictly positive: 0.0 is refused here though setTextSize accepts it.
  return factor <= 0 ? Acad::eInvalidInput : setMember(m_xScale, factor);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle) {
  // Any angle is stored as given; no range is enforced, so 7.0 radians stays 7.0.
  return setMember(m_obliquingAngle, angle);
}
Acad::ErrorStatus AcDbDimStyleTableRecord::setDimtxt(double height) {
  // Same rule as setTextSize: zero allowed, negatives refused.
  return height < 0 ? Acad::eInvalidInput : setMember(m_dimtxt, height);
}
Acad::ErrorStatus AcDbAbstractViewTableRecord::setCenterPoint(const AcGePoint2d& p) {
  // The 2D point is stored as 3D with z set to 0, so (2, 5) becomes (2, 5, 0).
  return setMember(m_center, AcGePoint3d(p.x, p.y, 0));
}
Acad::ErrorStatus AcDbAbstractViewTableRecord::setHeight(double height) {
  // Height and width must both be strictly positive; zero is refused.
  return height <= 0 ? Acad::eInvalidInput : setMember(m_height, height);
}
Acad::ErrorStatus AcDbAbstractViewTableRecord::setWidth(double width) {
  return width <= 0 ? Acad::eInvalidInput : setMember(m_width, width);
}
Acad::ErrorStatus AcDbUCSTableRecord::setOrigin(const AcGePoint3d& origin) {
  return setMember(m_origin, origin);
}
Acad::ErrorStatus AcDbUCSTableRecord::setXAxis(const AcGeVector3d& axis) {
  // Only a zero-length axis is refused; the vector is stored as given, as is the y axis below.
  return axis.isZeroLength() ? Acad::eInvalidInput : setMember(m_xAxis, axis);
}
Acad::ErrorStatus AcDbUCSTableRecord::setYAxis(const AcGeVector3d& axis) {
  return axis.isZeroLength() ? Acad::eInvalidInput : setMember(m_yAxis, axis);
}

// Expands into an iterator's getRecord and a table's record-typed getAt and newIterator. Here
// getRecord goes through getRecordId, so past the end it nulls rec and returns eInvalidIndex
// without opening anything; getAt looks up with openErased as getErased and opens only on eOk;
// newIterator reads the private list through standin::DbAccess and, when not at the beginning,
// starts at the end, leaving the iterator done at once.
#define CADHOST_TABLE_LOOKUPS(TABLE, RECORD, ITERATOR)                                                  \
  Acad::ErrorStatus ITERATOR::getRecord(RECORD*& rec, AcDb::OpenMode mode, bool openErased) const {     \
    AcDbObjectId id;                                                                                    \
    rec = nullptr;                                                                                      \
    if (getRecordId(id) != Acad::eOk) return Acad::eInvalidIndex;                                       \
    return acdbOpenObject(rec, id, mode, openErased);                                                   \
  }                                                                                                     \
  Acad::ErrorStatus TABLE::getAt(const ACHAR* name, RECORD*& rec, AcDb::OpenMode mode, bool openErased) \
      const {                                                                                           \
    rec = nullptr;                                                                                      \
    AcDbObjectId id;                                                                                    \
    Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased);                                \
    return es == Acad::eOk ? acdbOpenObject(rec, id, mode, openErased) : es;                            \
  }                                                                                                     \
  Acad::ErrorStatus TABLE::newIterator(ITERATOR*& it, bool atBeginning, bool skipDeleted) const {       \
    it = new ITERATOR(standin::DbAccess::records(this), skipDeleted);                                   \
    if (!atBeginning) it->start(false, skipDeleted);                                                    \
    return Acad::eOk;                                                                                   \
  }
// One expansion per table, each naming the record class its getAt and getRecord open as.
CADHOST_TABLE_LOOKUPS(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
CADHOST_TABLE_LOOKUPS(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
CADHOST_TABLE_LOOKUPS(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)
CADHOST_TABLE_LOOKUPS(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator)
CADHOST_TABLE_LOOKUPS(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)
CADHOST_TABLE_LOOKUPS(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator)
#undef CADHOST_TABLE_LOOKUPS
