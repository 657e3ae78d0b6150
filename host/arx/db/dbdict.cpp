// Dictionaries.
#include "dbdict.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"
#include "standin_interned.h"
#include "standin_hot.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbDictionary, AcDbObject)

STANDIN_HOT int AcDbDictionary::indexOf(const ACHAR* name) const {
  if (!name) return -1;
  // Names are unique without case, and nearly always asked for as they were stored: the exact
  // test settles most without folding case.
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const ACHAR* entry = m_entries[i].first;
    if (_tcscmp(entry, name) == 0 || _tcsicmp(entry, name) == 0) return static_cast<int>(i);
  }
  return -1;
}

STANDIN_HOT Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* name, AcDbObjectId& id) const {
  int i = indexOf(name);
  if (i < 0) {
    id.setNull();
    return Acad::eKeyNotFound;
  }
  id = m_entries[static_cast<size_t>(i)].second;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* name, AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(name, id);
  return es == Acad::eOk ? acdbOpenObject(obj, id, mode) : es;
}

bool AcDbDictionary::has(const ACHAR* name) const {
  return indexOf(name) >= 0;
}
bool AcDbDictionary::has(AcDbObjectId id) const {
  for (auto& e : m_entries)
    if (e.second == id) return true;
  return false;
}

// A new object is added to the database and stays open for write; the caller closes it. An
// object already under the key is erased, as the host documents it: it would otherwise stay owned
// by a dictionary that no longer lists it. When it cannot be opened for write to be erased (open
// elsewhere), the open's status is answered and nothing changes.
Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* name, AcDbObject* obj, AcDbObjectId& id) {
  if (!name || !*name || !obj) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // The key "*" asks for an anonymous entry: "*A" and the first free number.
  CString anonymous;
  if (_tcscmp(name, _T("*")) == 0) {
    for (int n = 1;; ++n) {
      anonymous.Format(_T("*A%d"), n);
      if (indexOf(anonymous) < 0) break;
    }
    name = anonymous;
  }
  int i = indexOf(name);
  AcDbObject* replaced = nullptr;
  if (i >= 0 && m_entries[static_cast<size_t>(i)].second != obj->objectId()) {
    const AcDbObjectId old = m_entries[static_cast<size_t>(i)].second;
    Acad::ErrorStatus es = old.isValid() ? acdbOpenObject(replaced, old, AcDb::kForWrite, true) : Acad::eOk;
    if (es != Acad::eOk) return es;
  }
  Acad::ErrorStatus es = Acad::eOk;
  if (obj->objectId().isNull()) {
    AcDbDatabase* db = database();
    es = db ? Acad::eOk : Acad::eNoDatabase;
    if (es == Acad::eOk) {
      obj->setOwnerId(objectId());
      m_pendingName = name;
      es = db->addAcDbObject(id, obj);
      m_pendingName.Empty();
    }
  } else {
    id = obj->objectId();
    obj->setOwnerId(objectId());
  }
  if (es == Acad::eOk) {
    if (i >= 0)
      m_entries[static_cast<size_t>(i)].second = id;
    else if (indexOf(name) < 0)
      m_entries.push_back({standin::internedName(name), id});
    if (replaced && !replaced->isErased()) replaced->erase();
    recordModified();
  }
  if (replaced) replaced->close();
  return es;
}

void AcDbDictionary::ownedObjectAdded(const AcDbObjectId& id) {
  if (!m_pendingName.IsEmpty() && indexOf(m_pendingName) < 0)
    m_entries.push_back({standin::internedName(m_pendingName), id});
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* name) {
  AcDbObjectId id;
  return remove(name, id);
}
Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* name, AcDbObjectId& id) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  int i = indexOf(name);
  if (i < 0) return Acad::eKeyNotFound;
  id = m_entries[static_cast<size_t>(i)].second;
  m_entries.erase(m_entries.begin() + i);
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, CString& name) const {
  for (auto& e : m_entries)
    if (e.second == id) {
      name = e.first;
      return Acad::eOk;
    }
  return Acad::eKeyNotFound;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
  return new AcDbDictionaryIterator(m_entries.begin(), m_entries.end());
}

AcDbObject* AcDbDictionary::cloneData() const {
  return new AcDbDictionary();
}

void AcDbDictionary::ownedObjects(AcDbObjectIdArray& ids) const {
  AcDbObject::ownedObjects(ids);
  for (auto& e : m_entries) ids.append(e.second);
}

namespace {
using Entry = std::pair<CString, AcDbObjectId>;
constexpr standin::FileField<Entry> kEntryFields[] = {
    standin::field<&Entry::first>("name"),
    standin::field<&Entry::second>("id"),
};
}  // namespace

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* f) {
  AcDbObject::dwgInFields(f);
  std::vector<Entry> entries;
  standin::readList(f, "entries", kEntryFields, entries);
  m_entries.clear();
  for (const Entry& e : entries) m_entries.push_back({standin::internedName(e.first), e.second});
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbObject::dwgOutFields(f);
  std::vector<Entry> entries;
  for (const auto& e : m_entries) entries.push_back({CString(e.first), e.second});
  standin::writeList(f, "entries", kEntryFields, entries);
  return Acad::eOk;
}
