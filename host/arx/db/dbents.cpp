// Common entity data, text and multiline text.
#include "dbents.h"
#include "dbfield.h"
#include "dbsymtb.h"
#include "dbapserv.h"
#include "AcValue.h"
#include "dbstring_impl.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"
#include "standin_dbaccess.h"
#include "standin_dbtext.h"

// The three classes are registered under their parents; AcDbText and AcDbMText can also be built
// by class, while AcDbEntity has no constructor entry.
ACRX_HOST_DEFINE_MEMBERS(AcDbEntity, AcDbObject)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbText, AcDbEntity)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbMText, AcDbEntity)

AcDbObjectId AcDbEntity::layerId() const {
  // The layer is stored as a name and looked up in the layer table on each call, so an entity
  // outside a database, or one whose table cannot be opened, gives the null id.
  AcDbObjectId id;
  AcDbDatabase* db = database();
  AcDbLayerTable* table = nullptr;
  if (db && db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
    table->getAt(m_layer, id);
    table->close();
  }
  return id;
}

ACHAR* AcDbEntity::layer() const {
  return standin::newString(m_layer);
}

const ACHAR* standin::layerName(const AcDbEntity* entity) {
  return DbAccess::layer(entity);
}

// Both flags are ignored. Outside a database any non-empty name is taken unchecked; inside one the
// name must be in the layer table, and a table that cannot be opened is also reported as
// eKeyNotFound.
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

// Only the record's name is kept, so layerId later finds the record again by that name rather than
// by this id.
Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, bool, bool) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbLayerTableRecord* rec = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(rec, layerId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  m_layer = standin::recordName(rec);
  rec->close();
  recordModified();
  return Acad::eOk;
}

// A null argument falls back to the working database; with neither, or when the current layer
// cannot be opened, the layer stays as it was. Colour is left alone.
void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  AcDbLayerTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, db->clayer(), AcDb::kForRead) == Acad::eOk) {
    m_layer = standin::recordName(rec);
    rec->close();
  }
}

// Names match without regard to case; derived classes test their own names first and then fall
// back to this one, which answers only "Handle" and "Layer".
bool AcDbEntity::subGetProperty(const ACHAR* name, AcValue& value) const {
  if (!name) return false;
  if (_tcsicmp(name, _T("Handle")) == 0)
    return value.set(standin::handleText(objectId().handle()).GetString());
  if (_tcsicmp(name, _T("Layer")) == 0) return value.set(m_layer.GetString());
  return false;
}

namespace standin {
// Read and written in this order, so both directions must use the same table.
template <>
struct FileFields<AcDbEntity> {
  static constexpr FileField<AcDbEntity> kTable[] = {
      field<&AcDbEntity::m_layer>("layer"),
      field<&AcDbEntity::m_color>("color"),
  };
};
}  // namespace standin

// The stored mark is cleared on reading, so a field's remembered mark no longer matches and its
// next showing writes the text again. The base record comes first, then these fields, and derived
// classes append theirs after.
Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* f) {
  AcDbObject::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbEntity>::kTable, *this);
  m_fieldTextMark = 0;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbObject::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbEntity>::kTable, *this);
  return Acad::eOk;
}

// Style and rotation are ignored. A height of zero or less becomes 2.5, so the default argument
// gives 2.5.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId, double height, double)
    : m_position(position), m_text(text), m_height(height > 0 ? height : 2.5) {}
ACHAR* AcDbText::textString() const {
  return standin::newString(m_text);
}
// Clearing the mark makes a field that wrote the old text write its value again instead of
// trusting the entity.
Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
  m_fieldTextMark = 0;
  return setMember(m_text, text);
}
// A null name falls through to the base, which returns false.
bool AcDbText::subGetProperty(const ACHAR* name, AcValue& value) const {
  if (name && _tcsicmp(name, _T("TextString")) == 0) return value.set(m_text.GetString());
  if (name && _tcsicmp(name, _T("Height")) == 0) return value.set(m_height);
  return AcDbEntity::subGetProperty(name, value);
}

namespace standin {
template <>
struct FileFields<AcDbText> {
  static constexpr FileField<AcDbText> kTable[] = {
      field<&AcDbText::m_position>("position"),
      field<&AcDbText::m_text>("text"),
      field<&AcDbText::m_height>("height"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbText>::kTable, *this);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbText>::kTable, *this);
  return Acad::eOk;
}

ACHAR* AcDbMText::contents() const {
  return standin::newString(m_contents);
}
ACHAR* AcDbMText::text() const {
  return standin::newString(standin::stripMTextFormat(m_contents));
}
// A field is made only when the set succeeded, the entity is in a database, the text has codes and
// no "TEXT" field exists yet. After a successful setField it is closed; otherwise it is still
// owned here and deleted.
Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text) {
  m_fieldTextMark = 0;
  Acad::ErrorStatus es = setMember(m_contents, text);
  // Field codes given to a text of a drawing become its field, as the host makes of them; a
  // text that has its field already keeps it.
  AcDbObjectId existing;
  if (es == Acad::eOk && database() && text && acdbHasFields(text) &&
      getField(_T("TEXT"), existing) != Acad::eOk) {
    auto* field = new AcDbField(text, true);
    AcDbObjectId fieldId;
    if (setField(_T("TEXT"), field, fieldId) == Acad::eOk)
      field->close();
    else
      delete field;
  }
  return es;
}
bool AcDbMText::subGetProperty(const ACHAR* name, AcValue& value) const {
  if (name && _tcsicmp(name, _T("TextString")) == 0) return value.set(m_contents.GetString());
  if (name && _tcsicmp(name, _T("Height")) == 0) return value.set(m_height);
  return AcDbEntity::subGetProperty(name, value);
}

namespace standin {
template <>
struct FileFields<AcDbMText> {
  static constexpr FileField<AcDbMText> kTable[] = {
      field<&AcDbMText::m_location>("location"),
      field<&AcDbMText::m_contents>("contents"),
      field<&AcDbMText::m_height>("height"),
      field<&AcDbMText::m_width>("width"),
  };
};
}  // namespace standin

// A stored width of 0 makes getGeomExtents estimate the width from the character count.
Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbMText>::kTable, *this);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbMText>::kTable, *this);
  return Acad::eOk;
}
