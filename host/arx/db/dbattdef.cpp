// Attribute definitions.
#include "dbattdef.h"
#include "dbattrdata.h"
#include "dbstring_impl.h"
#include "standin_copy.h"
#include "standin_rxclass.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText)

AcDbAttributeDefinition::AcDbAttributeDefinition() : m_data(std::make_unique<standin::AttributeData>()) {}
// The destructor is defined here, where AttributeData is complete, so the unique_ptr can destroy
// it.
AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;

// Null text or prompt becomes empty. The tag goes through setTag, so it gets the same blank check
// and upper-casing; the status setTag returns is not passed on.
AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text,
                                                 const ACHAR* tag, const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text ? text : _T(""), style),
      m_prompt(prompt ? prompt : _T("")),
      m_data(std::make_unique<standin::AttributeData>()) {
  setTag(tag);
}

const ACHAR* AcDbAttributeDefinition::tagConst() const {
  return m_data->tag;
}
bool AcDbAttributeDefinition::isInvisible() const {
  return m_data->invisible;
}
bool AcDbAttributeDefinition::isConstant() const {
  return m_data->constant;
}
bool AcDbAttributeDefinition::isVerifiable() const {
  return m_data->verifiable;
}
bool AcDbAttributeDefinition::isPreset() const {
  return m_data->preset;
}
Adesk::UInt16 AcDbAttributeDefinition::fieldLength() const {
  return m_data->fieldLength;
}

// A fresh copy is made with standin::newString on each call, and the caller frees it.
ACHAR* AcDbAttributeDefinition::tag() const {
  return standin::newString(m_data->tag);
}
ACHAR* AcDbAttributeDefinition::prompt() const {
  return standin::newString(m_prompt);
}

// The write check comes first. AttributeData::setTag then refuses an empty tag or one holding a
// blank, and recordModified runs only when the tag changed.
Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!m_data->setTag(tag)) return Acad::eInvalidInput;
  recordModified();
  return Acad::eOk;
}

// A null prompt is stored as an empty string.
Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt) {
  return setMember(m_prompt, prompt ? prompt : _T(""));
}

Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool v) {
  return setMember(m_data->invisible, v);
}
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool v) {
  return setMember(m_data->constant, v);
}
Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool v) {
  return setMember(m_data->verifiable, v);
}
Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool v) {
  return setMember(m_data->preset, v);
}
Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length) {
  return setMember(m_data->fieldLength, length);
}

AcDbObject* AcDbAttributeDefinition::cloneData() const {
  return standin::copyObjectData(this);
}

// Text fields are read first, then the shared tag and flags, then the prompt: the order
// dwgOutFields writes them in.
Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* f) {
  AcDbText::dwgInFields(f);
  m_data->dwgIn(f);
  f->readString("prompt", m_prompt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbText::dwgOutFields(f);
  m_data->dwgOut(f);
  f->writeString("prompt", m_prompt);
  return Acad::eOk;
}
