// AcDbAttribute: the value of an attribute in a block reference, which owns it; its text
// string is the value.
#pragma once
#include "dbents.h"
HOST_API_BEGIN

class AcDbAttributeDefinition;
class AcGeMatrix3d;

class AcDbAttribute : public AcDbText {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAttribute);
  AcDbAttribute() {}
  AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                AcDbObjectId style = AcDbObjectId::kNull);

  // A copy the caller releases with acutDelString.
  ACHAR* tag() const;
  const ACHAR* tagConst() const { return m_tag; }
  // Tags hold no blanks; they are kept in upper case, as the host keeps them.
  Acad::ErrorStatus setTag(const ACHAR* tag);
  bool isInvisible() const { return m_invisible; }
  Acad::ErrorStatus setInvisible(bool value);
  bool isConstant() const { return m_constant; }
  bool isVerifiable() const { return m_verifiable; }
  bool isPreset() const { return m_preset; }
  Adesk::UInt16 fieldLength() const { return m_fieldLength; }
  Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);
  // Takes tag, flags, height and default text from the definition and places the attribute
  // where the reference's transform puts the definition.
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition, const AcGeMatrix3d& blockTransform);

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  CString m_tag;
  bool m_invisible = false, m_constant = false, m_verifiable = false, m_preset = false;
  Adesk::UInt16 m_fieldLength = 0;
};

HOST_API_END
