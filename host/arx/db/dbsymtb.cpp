// Symbol tables, their records and iterators.
#include "dbsymtb.h"
#include "standin_dynblock.h"
#include "standin_dbaccess.h"
#include "standin_dbtext.h"
#include "standin_array.h"
#include "dbents.h"
#include "dbstring_impl.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"
#include <cctype>
#include <cwctype>
#include <string>
#include <unordered_map>

ACRX_HOST_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)
ACRX_HOST_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbRegAppTableRecord, AcDbSymbolTableRecord)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbRegAppTable, AcDbSymbolTable)

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const {
  // Unlike the const ACHAR* overload, which points into m_name, this returns what
  // standin::newString makes from it.
  name = standin::newString(m_name);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
  // Only null and empty names are refused; uniqueness within a table is checked by
  // AcDbSymbolTable::add, not here.
  if (!name || !*name) return Acad::eInvalidInput;
  m_name = name;
  recordModified();
  // Records without an id sit in no table's index, so only a record already in a database bumps
  // the epoch, which makes every table rebuild its whole index at its next lookup.
  if (!objectId().isNull()) standin::DbAccess::symbolRecordsChanged();
  return Acad::eOk;
}

namespace standin {
template <>
struct FileFields<AcDbSymbolTableRecord> {
  static constexpr FileField<AcDbSymbolTableRecord> kTable[] = {
      field<&AcDbSymbolTableRecord::m_name>("name"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* f) {
  AcDbObject::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbSymbolTableRecord>::kTable, *this);
  // Reading can replace the name of a record some table has already indexed, so a record with an
  // id bumps the epoch just as setName does.
  if (!objectId().isNull()) standin::DbAccess::symbolRecordsChanged();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbObject::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbSymbolTableRecord>::kTable, *this);
  return Acad::eOk;
}

namespace {
// Renames and erasures of records anywhere: a table's name index made before one is made again.
unsigned long long g_symbolRecordsEpoch = 0;

// A name as the lookups compare it: each character lower-cased as _tcsicmp lowers it.
std::basic_string<ACHAR> foldedName(const ACHAR* name) {
  std::basic_string<ACHAR> key(name);
  for (ACHAR& c : key) {
#ifdef _UNICODE
    // Below 0x80 only 'A' to 'Z' change, by adding 32 (0x51 'Q' becomes 0x71 'q'); every other
    // code unit goes through towlower, which follows the current C locale.
    c = c < 0x80 ? (c >= L'A' && c <= L'Z' ? static_cast<ACHAR>(c + 32) : c)
                 : static_cast<ACHAR>(std::towlower(static_cast<wint_t>(c)));
#else
    // tolower accepts only EOF or values an unsigned char can hold, so a negative char is cast
    // first.
    c = static_cast<ACHAR>(std::tolower(static_cast<unsigned char>(c)));
#endif
  }
  return key;
}
}  // namespace

void standin::DbAccess::symbolRecordsChanged() {
  // Each NameIndex keeps the epoch it was built under and names() discards it on a mismatch, so
  // one increment invalidates every table's index at once.
  ++g_symbolRecordsEpoch;
}

// The records by folded name, each list in the table's order, and where the search for a free
// anonymous number starts. Records added are indexed at the next lookup; a rename or an erasure
// anywhere starts the index afresh.
struct AcDbSymbolTable::NameIndex {
  // Several stubs can share one key, such as an erased "Walls" and a live "WALLS"; each list keeps
  // m_records order.
  std::unordered_map<std::basic_string<ACHAR>, std::vector<AcDbStub*>> records;
  // Entries of m_records walked so far, skipped invalid ids included; positions from here on are
  // not yet indexed.
  size_t indexed = 0;
  unsigned long long epoch = 0;
  // The lowest numbers of *U and *X blocks that may be free.
  int firstFreeAnonymous[2] = {1, 1};
};

// Defaulted here, where NameIndex is complete, because destroying the std::unique_ptr<NameIndex>
// member needs the full type.
AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;

AcDbSymbolTable::NameIndex& AcDbSymbolTable::names() const {
  // The index is rebuilt from nothing when none exists, when the epoch has moved, or when
  // m_records is shorter than the count already walked.
  if (!m_names || m_names->epoch != g_symbolRecordsEpoch ||
      m_names->indexed > standin::items(m_records).size()) {
    m_names.reset(new NameIndex);
    m_names->epoch = g_symbolRecordsEpoch;
  }
  NameIndex& index = *m_names;
  // Only appended entries are walked: with 3 records indexed and a fourth appended, indexed goes
  // from 3 to 4 and only position 3 is filed.
  for (; index.indexed < standin::items(m_records).size(); ++index.indexed) {
    const AcDbObjectId& rid = standin::items(m_records)[index.indexed];
    if (!rid.isValid()) continue;
    auto* rec = static_cast<AcDbSymbolTableRecord*>(rid.stub()->object);
    index.records[foldedName(standin::recordName(rec))].push_back(rid.stub());
  }
  return index;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErased) const {
  // Nulled first, so every failure, a null name included, leaves id null.
  id.setNull();
  if (!name) return Acad::eInvalidInput;
  const NameIndex& index = names();
  auto found = index.records.find(foldedName(name));
  if (found == index.records.end()) return Acad::eKeyNotFound;
  for (AcDbStub* stub : found->second) {
    AcDbObjectId rid(stub);
    // Ids no longer valid are passed over, and so are erased records unless getErased is set.
    if (!rid.isValid() || (!getErased && rid.isErased())) continue;
    auto* rec = static_cast<AcDbSymbolTableRecord*>(stub->object);
    // The record's current name is rechecked with _tcsicmp, so a stub whose name no longer matches
    // the key it was filed under is skipped; the first passing record in table order wins.
    if (_tcsicmp(standin::recordName(rec), name) == 0) {
      id = rid;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                         bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  // openErased doubles as the lookup's getErased, so an erased record is found only when it may
  // also be opened; rec stays null if the lookup fails.
  Acad::ErrorStatus es = getAt(name, id, openErased);
  return es == Acad::eOk ? acdbOpenObject(rec, id, mode, openErased) : es;
}

bool AcDbSymbolTable::has(const ACHAR* name) const {
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}
bool AcDbSymbolTable::has(AcDbObjectId id) const {
  return m_records.contains(id) && !id.isErased();
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  return add(id, rec);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* rec) {
  // Checked in order: null record, table not open for write, empty name; anonymous numbering,
  // duplicate name and missing database follow.
  if (!rec) return Acad::eNullObjectPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  CString name = standin::recordName(rec);
  if (name.IsEmpty()) return Acad::eInvalidSymbolTableName;
  // A block named "*U" or "*X" is anonymous: it takes the first free number after the letter.
  if (AcDbBlockTableRecord::cast(rec) && name.GetLength() == 2 && name[0] == _T('*') &&
      (name[1] == _T('U') || name[1] == _T('X') || name[1] == _T('u') || name[1] == _T('x'))) {
    CString numbered;
    const TCHAR letter = static_cast<TCHAR>(_totupper(name[1]));
    // Slot 0 counts *U and slot 1 *X; both live in the name index, so any rebuild of the index
    // resets them to 1.
    int& first = names().firstFreeAnonymous[letter == _T('X') ? 1 : 0];
    // Probing starts at the remembered number: with *U1 and *U2 live and first at 1, *U1 and *U2
    // are taken, *U3 is chosen and first becomes 3. has() ignores erased records, so an erased
    // record's number can be reused.
    for (int n = first;; ++n) {
      numbered.Format(_T("*%c%d"), letter, n);
      if (!has(numbered)) {
        first = n;
        break;
      }
    }
    // The record has no id yet, so this rename invalidates no index; the record keeps the numbered
    // name even if a later check fails.
    rec->setName(numbered);
  }
  // A live record with the same name in any case blocks the add; an erased one does not.
  if (has(standin::recordName(rec))) return Acad::eDuplicateRecordName;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNoDatabase;
  // The id reaches m_records only through ownedObjectAdded, and the name index files it at the
  // next lookup.
  rec->setOwnerId(objectId());
  return db->addAcDbObject(id, rec);
}

void AcDbSymbolTable::ownedObjectAdded(const AcDbObjectId& id) {
  // m_records now outgrows indexed, so names() files just this entry next time instead of
  // rebuilding.
  m_records.append(id);
  recordModified();
}
void AcDbSymbolTable::ownedObjects(AcDbObjectIdArray& ids) const {
  AcDbObject::ownedObjects(ids);
  ids.append(m_records);
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning,
                                               bool skipErased) const {
  // Made with new and handed to the caller; it walks m_records in the order records were added.
  it = new AcDbSymbolTableIterator(m_records, skipErased);
  // start(false, ...) sets the position to the list's length, so an iterator asked not to begin at
  // the start reports done() at once.
  if (!atBeginning) it->start(false, skipErased);
  return Acad::eOk;
}

namespace standin {
template <>
struct FileFields<AcDbSymbolTable> {
  static constexpr FileField<AcDbSymbolTable> kTable[] = {
      field<&AcDbSymbolTable::m_records>("records"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* f) {
  AcDbObject::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbSymbolTable>::kTable, *this);
  // The record list may be wholly new after a read, so the cached index is dropped and rebuilt at
  // the next lookup.
  m_names.reset();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbObject::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbSymbolTable>::kTable, *this);
  return Acad::eOk;
}

standin::IdListIterator::IdListIterator(const AcDbObjectIdArray& ids, bool skipErased)
    : m_ids(ids), m_skipErased(skipErased) {
  // Skipping now makes the first current() a valid id, and a live one when skipErased is set, or
  // leaves the iterator done.
  skip();
}
void standin::IdListIterator::start(bool atBeginning, bool skipErased) {
  m_skipErased = skipErased;
  m_pos = atBeginning ? 0 : m_ids.length();
  skip();
}
void standin::IdListIterator::step(bool, bool skipErased) {
  m_skipErased = skipErased;
  ++m_pos;
  skip();
}
void standin::IdListIterator::skip() {
  // Invalid ids are always passed over, erased ones only while m_skipErased is set; the loop stops
  // at the length that done() tests.
  while (m_pos < m_ids.length() &&
         (!m_ids.at(m_pos).isValid() || (m_skipErased && m_ids.at(m_pos).isErased())))
    ++m_pos;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = current();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                                     bool openErased) const {
  // No done() check here: past the end current() is a null id, and the status is whatever
  // acdbOpenObject returns for it. The typed overloads below open the same id as their own record
  // class.
  return acdbOpenObject(rec, current(), mode, openErased);
}
Acad::ErrorStatus AcDbBlockTableIterator::getRecord(AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                                                    bool openErased) const {
  return acdbOpenObject(rec, current(), mode, openErased);
}
Acad::ErrorStatus AcDbLayerTableIterator::getRecord(AcDbLayerTableRecord*& rec, AcDb::OpenMode mode,
                                                    bool openErased) const {
  return acdbOpenObject(rec, current(), mode, openErased);
}
Acad::ErrorStatus AcDbRegAppTableIterator::getRecord(AcDbRegAppTableRecord*& rec, AcDb::OpenMode mode,
                                                     bool openErased) const {
  return acdbOpenObject(rec, current(), mode, openErased);
}

namespace {
// A typed table's record by name, opened as the table's own record class.
template <typename Record>
Acad::ErrorStatus openRecord(const AcDbSymbolTable* table, const ACHAR* name, Record*& rec,
                             AcDb::OpenMode mode, bool openErased) {
  rec = nullptr;
  AcDbObjectId id;
  // openErased also decides whether erased records are found; only eOk leads to opening the record
  // as Record.
  Acad::ErrorStatus es = table->AcDbSymbolTable::getAt(name, id, openErased);
  return es == Acad::eOk ? acdbOpenObject(rec, id, mode, openErased) : es;
}
// A typed iterator over a table's records.
template <typename Iterator>
Acad::ErrorStatus newTypedIterator(const AcDbSymbolTable* table, Iterator*& it, bool atBeginning,
                                   bool skipDeleted) {
  // m_records is private, so the list comes through standin::DbAccess, a friend of
  // AcDbSymbolTable.
  it = new Iterator(standin::DbAccess::records(table), skipDeleted);
  if (!atBeginning) it->start(false, skipDeleted);
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbBlockTable::getAt(const ACHAR* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                                        bool openErased) const {
  return openRecord(this, name, rec, mode, openErased);
}
Acad::ErrorStatus AcDbLayerTable::getAt(const ACHAR* name, AcDbLayerTableRecord*& rec, AcDb::OpenMode mode,
                                        bool openErased) const {
  return openRecord(this, name, rec, mode, openErased);
}
Acad::ErrorStatus AcDbRegAppTable::getAt(const ACHAR* name, AcDbRegAppTableRecord*& rec, AcDb::OpenMode mode,
                                         bool openErased) const {
  return openRecord(this, name, rec, mode, openErased);
}
Acad::ErrorStatus AcDbBlockTable::newIterator(AcDbBlockTableIterator*& it, bool atBeginning,
                                              bool skipDeleted) const {
  return newTypedIterator(this, it, atBeginning, skipDeleted);
}
Acad::ErrorStatus AcDbLayerTable::newIterator(AcDbLayerTableIterator*& it, bool atBeginning,
                                              bool skipDeleted) const {
  return newTypedIterator(this, it, atBeginning, skipDeleted);
}
Acad::ErrorStatus AcDbRegAppTable::newIterator(AcDbRegAppTableIterator*& it, bool atBeginning,
                                               bool skipDeleted) const {
  return newTypedIterator(this, it, atBeginning, skipDeleted);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* e) {
  AcDbObjectId id;
  return appendAcDbEntity(id, e);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
  // Checked in order: null entity, this record not open for write, no database, then an entity
  // that already has an id.
  if (!entity) return Acad::eNullEntityPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNoDatabase;
  // An entity another block holds stays its own: refused before its owner is touched.
  if (!entity->objectId().isNull()) return Acad::eAlreadyInDb;
  // The id reaches m_entities through ownedObjectAdded, in append order, which the record iterator
  // follows.
  entity->setOwnerId(objectId());
  return db->addAcDbObject(id, entity);
}

void AcDbBlockTableRecord::ownedObjectAdded(const AcDbObjectId& id) {
  m_entities.append(id);
  recordModified();
}
void AcDbBlockTableRecord::ownedObjects(AcDbObjectIdArray& ids) const {
  AcDbObject::ownedObjects(ids);
  ids.append(m_entities);
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const {
  it = new AcDbBlockTableRecordIterator(m_entities, skipDeleted);
  if (!atBeginning) it->start(false, skipDeleted);
  return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const {
  const ACHAR* name = standin::recordName(this);
  // Case-insensitive: "*Model_Space" must match whole, but any name starting with "*Paper_Space",
  // such as "*paper_space3", counts as a layout.
  return _tcsicmp(name, ACDB_MODEL_SPACE) == 0 ||
         _tcsnicmp(name, ACDB_PAPER_SPACE, _tcslen(ACDB_PAPER_SPACE)) == 0;
}
bool AcDbBlockTableRecord::isAnonymous() const {
  // "*U3" is anonymous; "*Model_Space" and "*Paper_Space1" are layouts and so are not.
  return standin::recordName(this)[0] == _T('*') && !isLayout();
}

namespace standin {
template <>
struct FileFields<AcDbBlockTableRecord> {
  static constexpr FileField<AcDbBlockTableRecord> kTable[] = {
      field<&AcDbBlockTableRecord::m_origin>("origin"),
      field<&AcDbBlockTableRecord::m_entities>("entities"),
  };
  // An external reference's fields, written only for one.
  static constexpr FileField<AcDbBlockTableRecord> kXrefTable[] = {
      field<&AcDbBlockTableRecord::m_pathName>("pathName"),
      field<&AcDbBlockTableRecord::m_overlaid>("overlaid"),
      field<&AcDbBlockTableRecord::m_unloaded>("unloaded"),
  };
  // An anonymous representation's dynamic block, written only for one.
  static constexpr FileField<AcDbBlockTableRecord> kRepresentationTable[] = {
      field<&AcDbBlockTableRecord::m_dynamicBlock>("dynamicBlock"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* f) {
  AcDbSymbolTableRecord::dwgInFields(f);
  // Kept so noteRepresentation can compare the dynamic block link before and after the read.
  const AcDbObjectId before = m_dynamicBlock;
  standin::readFields(f, standin::FileFields<AcDbBlockTableRecord>::kTable, *this);
  // All three field tables and the property list are read for every record, while dwgOutFields
  // writes the last two tables and the list only when they hold something.
  standin::readFields(f, standin::FileFields<AcDbBlockTableRecord>::kXrefTable, *this);
  standin::readFields(f, standin::FileFields<AcDbBlockTableRecord>::kRepresentationTable, *this);
  standin::readList(f, "dynProperties", standin::FileFields<standin::DynProperty>::kTable, m_dynProperties);
  standin::DbAccess::propertiesChanged(this);
  standin::DbAccess::noteRepresentation(this, before);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbSymbolTableRecord::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbBlockTableRecord>::kTable, *this);
  // Xref fields go out only with a path, the test isFromExternalReference uses; the dynamic block
  // link only when set, the property list only when not empty.
  if (!m_pathName.IsEmpty())
    standin::writeFields(f, standin::FileFields<AcDbBlockTableRecord>::kXrefTable, *this);
  if (!m_dynamicBlock.isNull())
    standin::writeFields(f, standin::FileFields<AcDbBlockTableRecord>::kRepresentationTable, *this);
  if (!m_dynProperties.empty())
    standin::writeList(f, "dynProperties", standin::FileFields<standin::DynProperty>::kTable,
                       m_dynProperties);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = current();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& e, AcDb::OpenMode mode,
                                                          bool openErased) const {
  // Unlike the table iterators' getRecord, this nulls the pointer and returns eInvalidIndex past
  // the end before opening anything.
  e = nullptr;
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenObject(e, current(), mode, openErased);
}

namespace standin {
template <>
struct FileFields<AcDbLayerTableRecord> {
  static constexpr FileField<AcDbLayerTableRecord> kTable[] = {
      field<&AcDbLayerTableRecord::m_off>("off"),           field<&AcDbLayerTableRecord::m_frozen>("frozen"),
      field<&AcDbLayerTableRecord::m_locked>("locked"),     field<&AcDbLayerTableRecord::m_color>("color"),
      field<&AcDbLayerTableRecord::m_linetype>("linetype"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* f) {
  AcDbSymbolTableRecord::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbLayerTableRecord>::kTable, *this);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbSymbolTableRecord::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbLayerTableRecord>::kTable, *this);
  return Acad::eOk;
}
