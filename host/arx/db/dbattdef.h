// AcDbAttributeDefinition: a text in a block definition that asks for a value when the block
// is inserted. Its text string is the default value.
#pragma once
#include "dbents.h"
#include <memory>
HOST_API_BEGIN

namespace standin {
struct AttributeData;
}

class AcDbAttributeDefinition : public AcDbText {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
  AcDbAttributeDefinition();
  AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                          const ACHAR* prompt, AcDbObjectId style = AcDbObjectId::kNull);
  ~AcDbAttributeDefinition() override;

  // Copies the caller releases with acutDelString.
  ACHAR* tag() const;
  ACHAR* prompt() const;
  const ACHAR* tagConst() const;
  const ACHAR* promptConst() const { return m_prompt; }
  // Tags hold no blanks; they are kept in upper case, as the host keeps them.
  Acad::ErrorStatus setTag(const ACHAR* tag);
  Acad::ErrorStatus setPrompt(const ACHAR* prompt);
  bool isInvisible() const;
  Acad::ErrorStatus setInvisible(bool value);
  bool isConstant() const;
  Acad::ErrorStatus setConstant(bool value);
  bool isVerifiable() const;
  Acad::ErrorStatus setVerifiable(bool value);
  bool isPreset() const;
  Acad::ErrorStatus setPreset(bool value);
  Adesk::UInt16 fieldLength() const;
  Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  // An attribute takes its tag and flags from its definition.
  friend class AcDbAttribute;
  friend struct standin::FileFields<AcDbAttributeDefinition>;
  CString m_prompt;
  std::unique_ptr<standin::AttributeData> m_data;
};

HOST_API_END
