// Common entity data, text and multiline text.
#include "dbents.h"
#include "dbsymtb.h"
#include "dbapserv.h"
#include "AcValue.h"
#include "dbstring_impl.h"
#include "standin_rxclass.h"

ACRX_HOST_DEFINE_MEMBERS(AcDbEntity, AcDbObject)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbText, AcDbEntity)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbMText, AcDbEntity)

AcDbObjectId AcDbEntity::layerId() const {
  AcDbObjectId id;
  AcDbDatabase* db = database();
  AcDbLayerTable* table = nullptr;
  if (db && db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
    table->getAt(m_layer, id);
    table->close();
  }
  return id;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* name, bool, bool) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!name || !*name) return Acad::eInvalidInput;
  if (AcDbDatabase* db = database()) {
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return Acad::eKeyNotFound;
    bool known = table->has(name);
    table->close();
    if (!known) return Acad::eKeyNotFound;
  }
  m_layer = name;
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, bool, bool) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbLayerTableRecord* rec = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(rec, layerId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  m_layer = rec->name();
  rec->close();
  recordModified();
  return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  AcDbLayerTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, db->clayer(), AcDb::kForRead) == Acad::eOk) {
    m_layer = rec->name();
    rec->close();
  }
}

bool AcDbEntity::hostProperty(const ACHAR* name, AcValue& value) const {
  if (!name) return false;
  if (_tcsicmp(name, _T("Handle")) == 0) return value.set(handle().text().GetString());
  if (_tcsicmp(name, _T("Layer")) == 0) return value.set(m_layer.GetString());
  return false;
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* f) {
  AcDbObject::dwgInFields(f);
  f->readString("layer", m_layer);
  int64_t c = m_color;
  f->readInt64("color", c);
  m_color = static_cast<Adesk::UInt16>(c);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbObject::dwgOutFields(f);
  f->writeString("layer", m_layer);
  f->writeInt64("color", m_color);
  return Acad::eOk;
}

AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId, double height, double)
    : m_position(position), m_text(text), m_height(height > 0 ? height : 2.5) {}
ACHAR* AcDbText::textString() const {
  return standin::newString(m_text);
}
Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
  return hostSet(m_text, text);
}
bool AcDbText::hostProperty(const ACHAR* name, AcValue& value) const {
  if (name && _tcsicmp(name, _T("TextString")) == 0) return value.set(m_text.GetString());
  if (name && _tcsicmp(name, _T("Height")) == 0) return value.set(m_height);
  return AcDbEntity::hostProperty(name, value);
}

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  f->readPoint3d("position", m_position);
  f->readString("text", m_text);
  f->readDouble("height", m_height);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  f->writePoint3d("position", m_position);
  f->writeString("text", m_text);
  f->writeDouble("height", m_height);
  return Acad::eOk;
}

ACHAR* AcDbMText::contents() const {
  return standin::newString(m_contents);
}
Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text) {
  return hostSet(m_contents, text);
}
bool AcDbMText::hostProperty(const ACHAR* name, AcValue& value) const {
  if (name && _tcsicmp(name, _T("TextString")) == 0) return value.set(m_contents.GetString());
  if (name && _tcsicmp(name, _T("Height")) == 0) return value.set(m_height);
  return AcDbEntity::hostProperty(name, value);
}

Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  f->readPoint3d("location", m_location);
  f->readString("contents", m_contents);
  f->readDouble("height", m_height);
  f->readDouble("width", m_width);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  f->writePoint3d("location", m_location);
  f->writeString("contents", m_contents);
  f->writeDouble("height", m_height);
  f->writeDouble("width", m_width);
  return Acad::eOk;
}
