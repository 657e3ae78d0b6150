// AcDbAttribute: the value of an attribute in a block reference, which owns it; its text
// string is the value.
#pragma once
#include "dbents.h"
#include <memory>
HOST_API_BEGIN

namespace standin {
struct AttributeData;
}

class AcDbAttributeDefinition;
class AcGeMatrix3d;

class AcDbAttribute : public AcDbText {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAttribute);
  AcDbAttribute();
  AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                AcDbObjectId style = AcDbObjectId::kNull);
  ~AcDbAttribute() override;

  // A copy the caller releases with acutDelString.
  ACHAR* tag() const;
  const ACHAR* tagConst() const;
  // Tags hold no blanks; they are kept in upper case, as the host keeps them.
  Acad::ErrorStatus setTag(const ACHAR* tag);
  bool isInvisible() const;
  Acad::ErrorStatus setInvisible(bool value);
  bool isConstant() const;
  bool isVerifiable() const;
  bool isPreset() const;
  Adesk::UInt16 fieldLength() const;
  Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);
  // Takes tag, flags, height and default text from the definition and places the attribute
  // where the reference's transform puts the definition.
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                          const AcGeMatrix3d& blockTransform);

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  // The tag and flags, shared with attribute definitions.
  std::unique_ptr<standin::AttributeData> m_data;
};

HOST_API_END
