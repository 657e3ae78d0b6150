// Dynamic blocks: a block whose references carry property values. A reference whose values all
// keep the block's defaults inserts the dynamic block itself; any other goes through an
// anonymous block record that represents the dynamic block with those values.
#pragma once
#include "acarray.h"
#include "acstring.h"
#include "adscodes.h"
#include "dbmain.h"
HOST_API_BEGIN

class AcDbBlockReference;

namespace AcDb {
// The value types of properties (and of filed data).
enum DwgDataType {
  kDwgNull = 0,
  kDwgReal = 1,
  kDwgInt32 = 2,
  kDwgInt16 = 3,
  kDwgInt8 = 4,
  kDwgText = 5,
  kDwgBChunk = 6,
  kDwgHandle = 7,
  kDwg3Real = 12,
  kDwgNotRecognized = 19,
};
}  // namespace AcDb

// A property value: a result buffer that owns its string.
class AcDbEvalVariant : public resbuf {
 public:
  AcDbEvalVariant();
  explicit AcDbEvalVariant(double value);
  explicit AcDbEvalVariant(short value);
  explicit AcDbEvalVariant(Adesk::Int32 value);
  explicit AcDbEvalVariant(const ACHAR* value);
  explicit AcDbEvalVariant(const AcGePoint3d& value);
  AcDbEvalVariant(const AcDbEvalVariant& other);
  AcDbEvalVariant& operator=(const AcDbEvalVariant& other);
  ~AcDbEvalVariant();
  AcDb::DwgDataType getType() const;
  void clear();

 private:
  void copyFrom(const AcDbEvalVariant& other);
  void setString(const ACHAR* value);
};

class AcDbDynBlockReferenceProperty {
 public:
  AcDbDynBlockReferenceProperty() {}
  AcDbDynBlockReferenceProperty(const ACHAR* name, const AcDbEvalVariant& value, bool readOnly, bool show)
      : m_name(name), m_value(value), m_readOnly(readOnly), m_show(show) {}
  AcString propertyName() const { return m_name; }
  AcDb::DwgDataType propertyType() const { return m_value.getType(); }
  AcDbEvalVariant value() const { return m_value; }
  bool readOnly() const { return m_readOnly; }
  bool show() const { return m_show; }

 private:
  AcString m_name;
  AcDbEvalVariant m_value;
  bool m_readOnly = false, m_show = true;
};
typedef AcArray<AcDbDynBlockReferenceProperty> AcDbDynBlockReferencePropertyArray;

// A view of one block reference as a dynamic block reference, read when it is made.
class AcDbDynBlockReference {
 public:
  explicit AcDbDynBlockReference(AcDbObjectId blockReferenceId);
  explicit AcDbDynBlockReference(AcDbBlockReference* reference);
  // Whether the block record is a dynamic block (not one of its anonymous representations).
  static bool isDynamicBlock(AcDbObjectId blockTableRecordId);
  bool isDynamicBlock() const { return !m_dynamicBlock.isNull(); }
  AcDbObjectId blockId() const { return m_reference; }
  AcDbObjectId dynamicBlockTableRecord() const { return m_dynamicBlock; }
  // The representation the reference inserts; null while it keeps the defaults.
  AcDbObjectId anonymousBlockTableRecord() const { return m_anonymous; }
  void getBlockProperties(AcDbDynBlockReferencePropertyArray& properties) const;

 private:
  void read(const AcDbBlockReference* reference);
  AcDbObjectId m_reference, m_dynamicBlock, m_anonymous;
  AcDbDynBlockReferencePropertyArray m_properties;
};

// A view of a block record as a dynamic block.
class AcDbDynBlockTableRecord {
 public:
  explicit AcDbDynBlockTableRecord(AcDbObjectId blockTableRecordId);
  bool isDynamicBlock() const { return m_dynamic; }
  AcDbObjectId blockTableRecordId() const { return m_record; }
  // The anonymous records that represent this block, in handle order.
  void getAnonymousBlockIds(AcDbObjectIdArray& ids) const;

 private:
  AcDbObjectId m_record;
  bool m_dynamic = false;
};

HOST_API_END
