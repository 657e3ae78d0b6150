// The drawing's other symbol tables: linetypes, text styles, dimension styles, views, viewports
// and user coordinate systems, each with its records and typed iterator.
#pragma once
#include "dbsymtb.h"
#include "gepnt2d.h"
#include "gevec3d.h"
HOST_API_BEGIN

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
  // Names the table class whose typed lookups and iterator, generated by
  // CADHOST_TYPED_SYMBOL_TABLE at the end of this header, open this record class.
  typedef AcDbLinetypeTable TableType;
  // Hands back a pointer into the m_comments buffer, so it stays usable only while the record
  // lives and until setComments replaces the text; it always reports eOk.
  Acad::ErrorStatus comments(const ACHAR*& text) const {
    text = m_comments;
    return Acad::eOk;
  }
  Acad::ErrorStatus setComments(const ACHAR* text);
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  // Gives FileFields for this record direct access to the private fields; each record below grants
  // the same to its own FileFields.
  friend struct standin::FileFields<AcDbLinetypeTableRecord>;
  CString m_comments;
};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
  typedef AcDbTextStyleTable TableType;
  // As with the other string getters here, the pointer refers to the record's own CString buffer
  // and goes stale once setFileName changes it or the record is destroyed; eOk is always returned.
  Acad::ErrorStatus fileName(const ACHAR*& name) const {
    name = m_fileName;
    return Acad::eOk;
  }
  Acad::ErrorStatus setFileName(const ACHAR* name);
  // The big-font file name is kept apart from fileName, in its own CString, and is empty on a new
  // record.
  Acad::ErrorStatus bigFontFileName(const ACHAR*& name) const {
    name = m_bigFontFileName;
    return Acad::eOk;
  }
  Acad::ErrorStatus setBigFontFileName(const ACHAR* name);
  // Fixed height; 0 when the style leaves the height to each text.
  double textSize() const { return m_textSize; }
  Acad::ErrorStatus setTextSize(double size);
  double xScale() const { return m_xScale; }
  Acad::ErrorStatus setXScale(double factor);
  double obliquingAngle() const { return m_obliquingAngle; }
  Acad::ErrorStatus setObliquingAngle(double angle);
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::FileFields<AcDbTextStyleTableRecord>;
  CString m_fileName, m_bigFontFileName;
  // New styles start with no fixed height, an x scale factor of 1 and an obliquing angle of 0;
  // both file names start empty.
  double m_textSize = 0, m_xScale = 1, m_obliquingAngle = 0;
};

class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);
  typedef AcDbDimStyleTable TableType;
  // A new record carries 2.5 until setDimtxt or reading from a file replaces it.
  double dimtxt() const { return m_dimtxt; }
  Acad::ErrorStatus setDimtxt(double height);
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::FileFields<AcDbDimStyleTableRecord>;
  double m_dimtxt = 2.5;
};

// Views and viewports: a window on the drawing by its centre, height and width.
class AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAbstractViewTableRecord);
  // The centre is stored as a 3D point, but only its x and y come out here; no accessor in this
  // class returns its z.
  AcGePoint2d centerPoint() const { return AcGePoint2d(m_center.x, m_center.y); }
  Acad::ErrorStatus setCenterPoint(const AcGePoint2d& point);
  double height() const { return m_height; }
  Acad::ErrorStatus setHeight(double height);
  double width() const { return m_width; }
  Acad::ErrorStatus setWidth(double width);
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::FileFields<AcDbAbstractViewTableRecord>;
  AcGePoint3d m_center;
  // A new view or viewport is a 1 by 1 window centred on the origin.
  double m_height = 1, m_width = 1;
};

// Adds only the table it belongs in; centre, size and filing come from
// AcDbAbstractViewTableRecord, as they do for AcDbViewportTableRecord.
class AcDbViewTableRecord : public AcDbAbstractViewTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);
  typedef AcDbViewTable TableType;
};

class AcDbViewportTableRecord : public AcDbAbstractViewTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord);
  typedef AcDbViewportTable TableType;
};

class AcDbUCSTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbUCSTableRecord);
  typedef AcDbUCSTable TableType;
  AcGePoint3d origin() const { return m_origin; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
  AcGeVector3d xAxis() const { return m_xAxis; }
  Acad::ErrorStatus setXAxis(const AcGeVector3d& axis);
  AcGeVector3d yAxis() const { return m_yAxis; }
  Acad::ErrorStatus setYAxis(const AcGeVector3d& axis);
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::FileFields<AcDbUCSTableRecord>;
  AcGePoint3d m_origin;
  // A new UCS sits at the origin with its axes along world X and Y.
  AcGeVector3d m_xAxis = AcGeVector3d::kXAxis, m_yAxis = AcGeVector3d::kYAxis;
};

// Each table: lookups that open its own record class, and a typed iterator.
#define CADHOST_TYPED_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                               \
  class ITERATOR : public AcDbSymbolTableIterator {                                                       \
   public:                                                                                                \
    using AcDbSymbolTableIterator::AcDbSymbolTableIterator;                                               \
    Acad::ErrorStatus getRecord(RECORD*& rec, AcDb::OpenMode mode, bool openErased = false) const;        \
  };                                                                                                      \
  class TABLE : public AcDbSymbolTable {                                                                  \
   public:                                                                                                \
    ACRX_DECLARE_MEMBERS(TABLE);                                                                          \
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const {          \
      return AcDbSymbolTable::getAt(name, id, getErased);                                                 \
    }                                                                                                     \
    Acad::ErrorStatus getAt(const ACHAR* name, RECORD*& rec, AcDb::OpenMode mode,                         \
                            bool openErased = false) const;                                               \
    Acad::ErrorStatus newIterator(ITERATOR*& it, bool atBeginning = true, bool skipDeleted = true) const; \
  };

// Each use declares a table and its iterator. The name-to-id getAt is redeclared in the table only
// to forward to AcDbSymbolTable, because declaring the typed getAt would otherwise hide every base
// getAt overload. The iterator reuses the base constructors through its using-declaration.
CADHOST_TYPED_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
CADHOST_TYPED_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
CADHOST_TYPED_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)
CADHOST_TYPED_SYMBOL_TABLE(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator)
CADHOST_TYPED_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)
CADHOST_TYPED_SYMBOL_TABLE(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator)
#undef CADHOST_TYPED_SYMBOL_TABLE

HOST_API_END
