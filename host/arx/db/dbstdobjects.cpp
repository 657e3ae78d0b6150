// The drawing's standard tables and objects beyond blocks, layers and applications: linetypes,
// text styles, dimension styles, views, viewports, user coordinate systems, and the group,
// multiline style and table style dictionaries with their standard entries.
#include "dbmain.h"
#include "dbdict.h"
#include "dbgroup.h"
#include "dbsymtbstd.h"
#include "standin_copy.h"
#include "standin_dbaccess.h"

namespace {
// These keys are used both when building the dictionaries and when looking them up, so a change to
// one key affects both.
const ACHAR* const kGroupKey = _T("ACAD_GROUP");
const ACHAR* const kMlineStyleKey = _T("ACAD_MLINESTYLE");
const ACHAR* const kTableStyleKey = _T("ACAD_TABLESTYLE");

// Returns a null id when the named-objects dictionary can't be opened; otherwise it returns
// whatever getAt stores for the key.
AcDbObjectId namedEntry(const AcDbDatabase* db, const ACHAR* key) {
  AcDbDictionary* nod = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(nod, db->namedObjectsDictionaryId(), AcDb::kForRead) != Acad::eOk) return id;
  nod->getAt(key, id);
  nod->close();
  return id;
}

// The three linetype getters below go through this function, so each call looks up the name again.
AcDbObjectId linetypeNamed(const AcDbDatabase* db, const ACHAR* name) {
  AcDbSymbolTable* table = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(table, db->linetypeTableId(), AcDb::kForRead) != Acad::eOk) return id;
  table->getAt(name, id);
  table->close();
  return id;
}
}  // namespace

// Only what is missing gets created. A table whose member id is already set is skipped, and so is
// a dictionary whose key the named-objects dictionary already has, so a loaded drawing keeps its
// own tables and entries.
void AcDbDatabase::buildStandardObjects() {
  // Standard objects take free handles below the first user handle, so that a drawing saved
  // before they existed keeps its own handles, and a new drawing's handles stay as they were.
  // An object that finds no handle (the low ones taken and the seed full) is dropped: the
  // drawing goes without it, as a file saved before it existed does.
  auto addLow = [this](AcDbObject* obj, AcDbObjectId owner) {
    // The handle seed is saved, then pointed at the lowest free handle so the object takes that
    // handle. Afterwards the seed is restored if it was higher, so it never moves back: with
    // handles 1 to 5 in use, the object gets 6 and the seed returns to its old value.
    const AcDbHandle saved = m_next;
    Adesk::UInt64 h = 1;
    while (stubFor(AcDbHandle(h)) && h < 0x100) ++h;
    if (h < 0x100) m_next = AcDbHandle(h);
    obj->setOwnerId(owner);
    AcDbObjectId id;
    // On failure the object is deleted here and id stays null, so callers check the id before
    // closing.
    if (addAcDbObject(id, obj) != Acad::eOk) delete obj;
    if (saved.value() > m_next.value()) m_next = saved;
    return id;
  };
  // This returns true only for a table built in this call. Standard records are added only then,
  // so an existing table keeps just its own records.
  auto table = [&](AcDbObjectId& member, AcDbSymbolTable* made) {
    if (!member.isNull()) {
      delete made;
      return false;
    }
    member = addLow(made, AcDbObjectId());
    if (member.isNull()) return false;
    // The close comes after the null check because on failure addLow has already deleted the
    // table.
    made->close();
    return true;
  };
  auto record = [&](AcDbObjectId tableId, AcDbSymbolTableRecord* rec, const ACHAR* name) {
    rec->setName(name);
    AcDbObjectId id = addLow(rec, tableId);
    // A null id means addLow deleted the record, so it must not be closed.
    if (!id.isNull()) rec->close();
    return id;
  };
  if (table(m_linetypeTable, new AcDbLinetypeTable())) {
    record(m_linetypeTable, new AcDbLinetypeTableRecord(), _T("ByBlock"));
    record(m_linetypeTable, new AcDbLinetypeTableRecord(), _T("ByLayer"));
    auto* continuous = new AcDbLinetypeTableRecord();
    continuous->setComments(_T("Solid line"));
    record(m_linetypeTable, continuous, _T("Continuous"));
  }
  if (table(m_textStyleTable, new AcDbTextStyleTable())) {
    auto* standard = new AcDbTextStyleTableRecord();
    standard->setFileName(_T("txt"));
    // m_textstyle is set here only when the Standard style is built now; for an existing table it
    // is looked up further down.
    m_textstyle = record(m_textStyleTable, standard, _T("Standard"));
  }
  if (table(m_dimStyleTable, new AcDbDimStyleTable()))
    record(m_dimStyleTable, new AcDbDimStyleTableRecord(), _T("Standard"));
  // The view and UCS tables start with no records.
  table(m_viewTable, new AcDbViewTable());
  if (table(m_viewportTable, new AcDbViewportTable()))
    record(m_viewportTable, new AcDbViewportTableRecord(), _T("*Active"));
  table(m_ucsTable, new AcDbUCSTable());
  // A drawing with no current text style takes the Standard record, if its table has one.
  if (m_textstyle.isNull()) {
    AcDbSymbolTable* styles = nullptr;
    if (acdbOpenObject(styles, m_textStyleTable, AcDb::kForRead) == Acad::eOk) {
      styles->getAt(_T("Standard"), m_textstyle);
      styles->close();
    }
  }

  AcDbDictionary* nod = nullptr;
  // If the named-objects dictionary can't be opened for write, no dictionary is added, although
  // the tables above are already built.
  if (acdbOpenObject(nod, m_nod, AcDb::kForWrite) != Acad::eOk) return;
  auto dictionary = [&](const ACHAR* key, AcDbObject* standard, const ACHAR* standardKey) {
    // An existing dictionary keeps its own entries, and the unneeded standard entry is deleted.
    if (nod->has(key)) {
      delete standard;
      return;
    }
    auto* dict = new AcDbDictionary();
    AcDbObjectId dictId = addLow(dict, m_nod);
    if (dictId.isNull()) {
      delete standard;
      return;
    }
    // The dictionary goes into the named-objects dictionary before its entry is added, and that
    // entry takes dictId as its owner.
    nod->setAt(key, dict, dictId);
    if (standard) {
      AcDbObjectId id = addLow(standard, dictId);
      if (!id.isNull()) {
        dict->setAt(standardKey, standard, id);
        standard->close();
      }
    }
    dict->close();
  };
  // The group dictionary starts empty, while the multiline style and table style dictionaries each
  // get a Standard entry.
  dictionary(kGroupKey, nullptr, nullptr);
  auto* mlineStyle = new AcDbMlineStyle();
  mlineStyle->setName(_T("Standard"));
  dictionary(kMlineStyleKey, mlineStyle, _T("Standard"));
  dictionary(kTableStyleKey, new AcDbTableStyle(), _T("Standard"));
  nod->close();
}

// Each opener opens the stored table id, and any failure is whatever acdbOpenObject returns.
#define CADHOST_TABLE_OPENER(FN, TYPE, MEMBER)                     \
  Acad::ErrorStatus AcDbDatabase::FN(TYPE*& t, AcDb::OpenMode m) { \
    return acdbOpenObject(t, MEMBER, m);                           \
  }
CADHOST_TABLE_OPENER(getLinetypeTable, AcDbLinetypeTable, m_linetypeTable)
CADHOST_TABLE_OPENER(getTextStyleTable, AcDbTextStyleTable, m_textStyleTable)
CADHOST_TABLE_OPENER(getDimStyleTable, AcDbDimStyleTable, m_dimStyleTable)
CADHOST_TABLE_OPENER(getViewTable, AcDbViewTable, m_viewTable)
CADHOST_TABLE_OPENER(getViewportTable, AcDbViewportTable, m_viewportTable)
CADHOST_TABLE_OPENER(getUCSTable, AcDbUCSTable, m_ucsTable)
#undef CADHOST_TABLE_OPENER

AcDbObjectId AcDbDatabase::byLayerLinetype() const {
  return linetypeNamed(this, _T("ByLayer"));
}
AcDbObjectId AcDbDatabase::byBlockLinetype() const {
  return linetypeNamed(this, _T("ByBlock"));
}
AcDbObjectId AcDbDatabase::continuousLinetype() const {
  return linetypeNamed(this, _T("Continuous"));
}

// Only an id in this database that opens as a text style record is accepted. The record is closed
// at once, and only the id is kept.
Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId style) {
  AcDbTextStyleTableRecord* rec = nullptr;
  if (style.database() != this || acdbOpenObject(rec, style, AcDb::kForRead) != Acad::eOk)
    return Acad::eInvalidInput;
  rec->close();
  m_textstyle = style;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbDatabase::setTextsize(double height) {
  // Writing !(height > 0) also rejects NaN, which a test of height <= 0 would let through.
  if (!(height > 0)) return Acad::eInvalidInput;
  m_textsize = height;
  return Acad::eOk;
}

// The dictionary ids are looked up by key on every call and are null when the key is missing.
AcDbObjectId AcDbDatabase::groupDictionaryId() const {
  return namedEntry(this, kGroupKey);
}
AcDbObjectId AcDbDatabase::mLStyleDictionaryId() const {
  return namedEntry(this, kMlineStyleKey);
}
AcDbObjectId AcDbDatabase::tableStyleDictionaryId() const {
  return namedEntry(this, kTableStyleKey);
}
Acad::ErrorStatus AcDbDatabase::getGroupDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return acdbOpenObject(d, groupDictionaryId(), m);
}
Acad::ErrorStatus AcDbDatabase::getMLStyleDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return acdbOpenObject(d, mLStyleDictionaryId(), m);
}
Acad::ErrorStatus AcDbDatabase::getTableStyleDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return acdbOpenObject(d, tableStyleDictionaryId(), m);
}

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(AcDbObjectIdArray& ids, AcDbObjectId& owner,
                                                 AcDbIdMapping& idMap, bool) {
  // The owner and every source id must belong to this database; a single foreign id fails the call
  // before anything is cloned.
  if (!owner.isValid() || owner.database() != this) return Acad::eWrongDatabase;
  for (int i = 0; i < ids.length(); ++i)
    if (ids.at(i).database() != this) return Acad::eWrongDatabase;
  // The clone context is set before cloning so that the clone step runs with this deep-clone kind.
  standin::DbAccess::setCloneContext(idMap, AcDb::kDcObjects);
  return standin::deepCloneObjects(ids, owner, idMap);
}

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(AcDbObjectIdArray& ids, AcDbObjectId& owner,
                                                   AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning, bool) {
  // Unlike deepCloneObjects, only the owner's validity is checked, so it may belong to another
  // database.
  if (!owner.isValid()) return Acad::eInvalidInput;
  for (int i = 0; i < ids.length(); ++i)
    if (ids.at(i).database() != this) return Acad::eWrongDatabase;
  standin::DbAccess::setCloneContext(idMap, AcDb::kDcWblkObjects);
  return standin::deepCloneObjects(ids, owner, idMap);
}

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const ACHAR* name, AcDbDatabase* source, bool) {
  blockId.setNull();
  // A missing or empty name, a null source, or the database itself as source is refused before the
  // block table is touched.
  if (!name || !*name || !source || source == this) return Acad::eInvalidInput;
  AcDbBlockTable* table = nullptr;
  Acad::ErrorStatus es = getBlockTable(table, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  auto* record = new AcDbBlockTableRecord();
  record->setName(name);
  es = table->add(blockId, record);
  table->close();
  // When add fails, the record is still owned here and is deleted; the table was already closed.
  if (es != Acad::eOk) {
    delete record;
    return es;
  }
  record->close();
  AcDbBlockTableRecord* space = nullptr;
  AcDbObjectIdArray ids;
  // If the source model space can't be opened, the new block stays empty and the call still
  // returns eOk.
  if (acdbOpenObject(space, source->modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; it && !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getEntityId(id) == Acad::eOk) ids.append(id);
    }
    delete it;
    space->close();
  }
  AcDbIdMapping mapping;
  standin::DbAccess::setCloneContext(mapping, AcDb::kDcInsert);
  // An empty model space leaves an empty block and skips cloning; otherwise the entities are
  // cloned with the new block as owner.
  return ids.isEmpty() ? Acad::eOk : standin::deepCloneObjects(ids, blockId, mapping);
}
