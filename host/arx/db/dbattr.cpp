// Attributes of block references.
#include "dbattr.h"
#include "dbattdef.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "dbstring_impl.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbAttribute, AcDbText)

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, AcDbObjectId style)
    : AcDbText(position, text ? text : _T(""), style) {
  setTag(tag);
}

ACHAR* AcDbAttribute::tag() const { return standin::newString(m_tag); }

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  CString t = tag ? tag : _T("");
  if (t.IsEmpty() || t.FindOneOf(_T(" \t")) >= 0) return Acad::eInvalidInput;
  t.MakeUpper();
  m_tag = t;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setInvisible(bool v) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_invisible = v;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::UInt16 length) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_fieldLength = length;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* def, const AcGeMatrix3d& xform) {
  if (!def) return Acad::eNullObjectPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_tag = def->tagConst();
  m_invisible = def->isInvisible();
  m_constant = def->isConstant();
  m_verifiable = def->isVerifiable();
  m_preset = def->isPreset();
  m_fieldLength = def->fieldLength();
  setTextString(def->textStringConst());
  setHeight(def->height());
  setPosition(def->position());
  setLayer(def->layer());
  return transformBy(xform);
}

AcDbObject* AcDbAttribute::cloneData() const { return standin::copyObjectData(this); }

Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* f) {
  AcDbText::dwgInFields(f);
  f->readString("tag", m_tag);
  f->readBool("invisible", m_invisible);
  f->readBool("constant", m_constant);
  f->readBool("verifiable", m_verifiable);
  f->readBool("preset", m_preset);
  int64_t length = m_fieldLength;
  f->readInt64("fieldLength", length);
  m_fieldLength = static_cast<Adesk::UInt16>(length);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbText::dwgOutFields(f);
  f->writeString("tag", m_tag);
  f->writeBool("invisible", m_invisible);
  f->writeBool("constant", m_constant);
  f->writeBool("verifiable", m_verifiable);
  f->writeBool("preset", m_preset);
  f->writeInt64("fieldLength", m_fieldLength);
  return Acad::eOk;
}
