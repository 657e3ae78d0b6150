// Entities: the common entity data, text and multiline text, which carry fields, and viewports.
#pragma once
#include "dbmain.h"
#include "dbextents.h"
#include "gevec3d.h"
HOST_API_BEGIN

class AcGeMatrix3d;
class AcValue;

class AcDbEntity : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);
  AcDbObjectId blockId() const { return ownerId(); }
  // A copy the caller frees with acutDelString.
  ACHAR* layer() const;
  AcDbObjectId layerId() const;
  Acad::ErrorStatus setLayer(const ACHAR* name, bool doSubents = true, bool allowHiddenLayer = false);
  Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true, bool allowHiddenLayer = false);
  Adesk::UInt16 colorIndex() const { return m_color; }
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 c, bool /*doSubents*/ = true) {
    return setMember(m_color, c);
  }
  // The entity takes the database's defaults (current layer) when it is added.
  void setDatabaseDefaults(AcDbDatabase* db = nullptr);
  // Moves, turns or scales the entity in place (entities without geometry refuse).
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  // A property by the name object-property fields use ("Handle", "TextString", "Area");
  // false when the entity has no such property.
  virtual bool subGetProperty(const ACHAR* name, AcValue& value) const;
  // Set, unique, each time a field writes the entity's text; cleared by any other change of the
  // text, so a field that finds its own mark knows the entity still shows what it wrote.
  Adesk::UInt64 m_fieldTextMark = 0;

 private:
  friend struct standin::DbAccess;
  friend struct standin::FileFields<AcDbEntity>;
  // The entity's text as the owner of a "TEXT" field shows it, set when the field is evaluated.
  virtual void fieldTextChanged(const ACHAR*) {}

  CString m_layer = _T("0");
  Adesk::UInt16 m_color = 256;
};

class AcDbText : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbText);
  AcDbText() {}
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 0, double rotation = 0);
  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { return setMember(m_position, p); }
  const ACHAR* textStringConst() const { return m_text; }
  ACHAR* textString() const;
  Acad::ErrorStatus setTextString(const ACHAR* text);
  double height() const { return m_height; }
  Acad::ErrorStatus setHeight(double h) { return setMember(m_height, h); }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  bool subGetProperty(const ACHAR* name, AcValue& value) const override;

 private:
  friend struct standin::FileFields<AcDbText>;
  void fieldTextChanged(const ACHAR* text) override { m_text = text; }

  AcGePoint3d m_position;
  CString m_text;
  double m_height = 2.5;
};

class AcDbMText : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbMText);
  AcGePoint3d location() const { return m_location; }
  Acad::ErrorStatus setLocation(const AcGePoint3d& p) { return setMember(m_location, p); }
  ACHAR* contents() const;
  // The contents without formatting codes; a copy the caller releases with acutDelString.
  ACHAR* text() const;
  Acad::ErrorStatus setContents(const ACHAR* text);
  double textHeight() const { return m_height; }
  Acad::ErrorStatus setTextHeight(double h) { return setMember(m_height, h); }
  double width() const { return m_width; }
  Acad::ErrorStatus setWidth(double w) { return setMember(m_width, w); }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  bool subGetProperty(const ACHAR* name, AcValue& value) const override;

 private:
  friend struct standin::FileFields<AcDbMText>;
  void fieldTextChanged(const ACHAR* text) override { m_contents = text; }

  AcGePoint3d m_location;
  CString m_contents;
  double m_height = 2.5;
  double m_width = 0;
};

// A paper-space viewport: a window of the layout onto model space, seen along its view
// direction.
class AcDbViewport : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewport);
  AcGePoint3d centerPoint() const { return m_center; }
  Acad::ErrorStatus setCenterPoint(const AcGePoint3d& p) { return setMember(m_center, p); }
  double width() const { return m_width; }
  Acad::ErrorStatus setWidth(double w);
  double height() const { return m_height; }
  Acad::ErrorStatus setHeight(double h);
  // From the target towards the viewer, in world coordinates.
  AcGeVector3d viewDirection() const { return m_viewDirection; }
  Acad::ErrorStatus setViewDirection(const AcGeVector3d& direction);
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::FileFields<AcDbViewport>;
  AcGePoint3d m_center;
  double m_width = 0;
  double m_height = 0;
  AcGeVector3d m_viewDirection = AcGeVector3d::kZAxis;
};

HOST_API_END
