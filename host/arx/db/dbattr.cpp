// Attributes of block references.
#include "dbattr.h"
#include "dbattdef.h"
#include "dbattrdata.h"
#include "dbstring_impl.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_rxclass.h"
#include "standin_dbtext.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbAttribute, AcDbText)

AcDbAttribute::AcDbAttribute() : m_data(std::make_unique<standin::AttributeData>()) {}
// The destructor is defined here, where AttributeData is complete, so the unique_ptr can destroy
// it.
AcDbAttribute::~AcDbAttribute() = default;

// Null text becomes empty. The tag goes through setTag's blank check and upper-casing.
AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                             AcDbObjectId style)
    : AcDbText(position, text ? text : _T(""), style), m_data(std::make_unique<standin::AttributeData>()) {
  setTag(tag);
}

const ACHAR* AcDbAttribute::tagConst() const {
  return m_data->tag;
}
bool AcDbAttribute::isInvisible() const {
  return m_data->invisible;
}
bool AcDbAttribute::isConstant() const {
  return m_data->constant;
}
bool AcDbAttribute::isVerifiable() const {
  return m_data->verifiable;
}
bool AcDbAttribute::isPreset() const {
  return m_data->preset;
}
Adesk::UInt16 AcDbAttribute::fieldLength() const {
  return m_data->fieldLength;
}

ACHAR* AcDbAttribute::tag() const {
  return standin::newString(m_data->tag);
}

// The write check comes first, then AttributeData::setTag's validation. recordModified runs only
// when the tag was taken.
Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!m_data->setTag(tag)) return Acad::eInvalidInput;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setInvisible(bool v) {
  return setMember(m_data->invisible, v);
}

Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::UInt16 length) {
  return setMember(m_data->fieldLength, length);
}

// The whole AttributeData is copied through friend access to the definition. Then text, height,
// position and layer name are taken in the definition's block coordinates. Last, transformBy moves
// the attribute into the reference's space, and its status is the one returned.
Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* def,
                                                       const AcGeMatrix3d& xform) {
  if (!def) return Acad::eNullObjectPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  *m_data = *def->m_data;
  setTextString(def->textStringConst());
  setHeight(def->height());
  setPosition(def->position());
  setLayer(standin::layerName(def));
  return transformBy(xform);
}

AcDbObject* AcDbAttribute::cloneData() const {
  return standin::copyObjectData(this);
}

// Text fields come first, then the shared tag and flags, the order dwgOutFields writes them in.
Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* f) {
  AcDbText::dwgInFields(f);
  m_data->dwgIn(f);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbText::dwgOutFields(f);
  m_data->dwgOut(f);
  return Acad::eOk;
}
