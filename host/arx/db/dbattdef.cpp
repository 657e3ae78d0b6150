// Attribute definitions.
#include "dbattdef.h"
#include "dbstring_impl.h"
#include "standin_copy.h"
#include "standin_rxclass.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText)

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text,
                                                 const ACHAR* tag, const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text ? text : _T(""), style), m_prompt(prompt ? prompt : _T("")) {
  setTag(tag);
}

ACHAR* AcDbAttributeDefinition::tag() const {
  return standin::newString(m_data.tag);
}
ACHAR* AcDbAttributeDefinition::prompt() const {
  return standin::newString(m_prompt);
}

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!m_data.setTag(tag)) return Acad::eInvalidInput;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt) {
  return hostSet(m_prompt, prompt ? prompt : _T(""));
}

Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool v) {
  return hostSet(m_data.invisible, v);
}
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool v) {
  return hostSet(m_data.constant, v);
}
Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool v) {
  return hostSet(m_data.verifiable, v);
}
Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool v) {
  return hostSet(m_data.preset, v);
}
Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length) {
  return hostSet(m_data.fieldLength, length);
}

AcDbObject* AcDbAttributeDefinition::cloneData() const {
  return standin::copyObjectData(this);
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* f) {
  AcDbText::dwgInFields(f);
  m_data.dwgIn(f);
  f->readString("prompt", m_prompt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbText::dwgOutFields(f);
  m_data.dwgOut(f);
  f->writeString("prompt", m_prompt);
  return Acad::eOk;
}
