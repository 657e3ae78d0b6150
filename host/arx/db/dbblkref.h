// AcDbBlockReference: an insertion of a block table record at a position, with scale factors
// and a rotation about its normal. It owns its attributes.
#pragma once
#include "dbents.h"
#include "gemat3d.h"
#include "gescl3d.h"
#include "dbsymtb.h"
HOST_API_BEGIN

class AcDbAttribute;
class AcDbObjectIterator;

class AcDbBlockReference : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockReference);
  AcDbBlockReference() {}
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);

  AcDbObjectId blockTableRecord() const { return m_block; }
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId block);
  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  AcGeScale3d scaleFactors() const { return m_scale; }
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double angle);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // Block coordinates (relative to the block's base point) to world coordinates.
  AcGeMatrix3d blockTransform() const;

  // The attribute becomes owned by the reference and stays open for write for the caller.
  Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
  Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute);
  // The caller deletes the iterator.
  AcDbObjectIterator* attributeIterator() const;

  // Moves the reference and its attributes.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void ownedObjects(AcDbObjectIdArray& ids) const override;
  void ownedObjectAdded(const AcDbObjectId& id) override;

 private:
  friend struct standin::DbAccess;
  friend struct standin::FileFields<AcDbBlockReference>;
  AcDbObjectId m_block;
  AcGePoint3d m_position;
  AcGeScale3d m_scale;
  double m_rotation = 0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  AcDbObjectIdArray m_attributes;
  // Values of a dynamic block's properties that differ from its defaults.
  std::vector<standin::DynProperty> m_dynValues;
};

HOST_API_END
