// AcDbAttributeDefinition: a text in a block definition that asks for a value when the block
// is inserted. Its text string is the default value.
#pragma once
#include "dbents.h"
#include "dbattrdata.h"
HOST_API_BEGIN

class AcDbAttributeDefinition : public AcDbText {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
  AcDbAttributeDefinition() {}
  AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                          const ACHAR* prompt, AcDbObjectId style = AcDbObjectId::kNull);

  // Copies the caller releases with acutDelString.
  ACHAR* tag() const;
  ACHAR* prompt() const;
  const ACHAR* tagConst() const { return m_data.tag; }
  const ACHAR* promptConst() const { return m_prompt; }
  // Tags hold no blanks; they are kept in upper case, as the host keeps them.
  Acad::ErrorStatus setTag(const ACHAR* tag);
  Acad::ErrorStatus setPrompt(const ACHAR* prompt);
  bool isInvisible() const { return m_data.invisible; }
  Acad::ErrorStatus setInvisible(bool value);
  bool isConstant() const { return m_data.constant; }
  Acad::ErrorStatus setConstant(bool value);
  bool isVerifiable() const { return m_data.verifiable; }
  Acad::ErrorStatus setVerifiable(bool value);
  bool isPreset() const { return m_data.preset; }
  Acad::ErrorStatus setPreset(bool value);
  Adesk::UInt16 fieldLength() const { return m_data.fieldLength; }
  Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);
  // The tag and flags, as an attribute takes them from its definition.
  const standin::AttributeData& hostData() const { return m_data; }

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  CString m_prompt;
  standin::AttributeData m_data;
};

HOST_API_END
