// Attribute definitions.
#include "dbattdef.h"
#include "dbstring_impl.h"
#include "standin_copy.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText)

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                                                 const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text ? text : _T(""), style), m_prompt(prompt ? prompt : _T("")) {
  setTag(tag);
}

ACHAR* AcDbAttributeDefinition::tag() const { return standin::newString(m_tag); }
ACHAR* AcDbAttributeDefinition::prompt() const { return standin::newString(m_prompt); }

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  CString t = tag ? tag : _T("");
  if (t.IsEmpty() || t.FindOneOf(_T(" \t")) >= 0) return Acad::eInvalidInput;
  t.MakeUpper();
  m_tag = t;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_prompt = prompt ? prompt : _T("");
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool v) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_invisible = v;
  recordModified();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool v) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_constant = v;
  recordModified();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool v) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_verifiable = v;
  recordModified();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool v) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_preset = v;
  recordModified();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_fieldLength = length;
  recordModified();
  return Acad::eOk;
}

AcDbObject* AcDbAttributeDefinition::cloneData() const { return standin::copyObjectData(this); }

Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* f) {
  AcDbText::dwgInFields(f);
  f->readString("tag", m_tag);
  f->readString("prompt", m_prompt);
  f->readBool("invisible", m_invisible);
  f->readBool("constant", m_constant);
  f->readBool("verifiable", m_verifiable);
  f->readBool("preset", m_preset);
  int64_t length = m_fieldLength;
  f->readInt64("fieldLength", length);
  m_fieldLength = static_cast<Adesk::UInt16>(length);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbText::dwgOutFields(f);
  f->writeString("tag", m_tag);
  f->writeString("prompt", m_prompt);
  f->writeBool("invisible", m_invisible);
  f->writeBool("constant", m_constant);
  f->writeBool("verifiable", m_verifiable);
  f->writeBool("preset", m_preset);
  f->writeInt64("fieldLength", m_fieldLength);
  return Acad::eOk;
}
