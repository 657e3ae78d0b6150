// Dictionaries, extension dictionaries, groups and table styles.
#include "r16/DictionaryUtils.h"
#include "r16/UtilErrorLine.h"
#include "dbapserv.h"
#include "dbgroup.h"
#include "dbobjptr.h"
#include "acutads.h"

namespace {
AcDbDatabase* orWorking(AcDbDatabase* db) {
  return db ? db : acdbHostApplicationServices()->workingDatabase();
}

// A host error shown in a box, with this module's place.
void showUtilError(Acad::ErrorStatus status, int place) {
  if (status == Acad::eOk) return;
  CString text;
  text.Format(_T("ARX ERROR: %s. %s: %d"), errorStatusText(status).GetString(), _T("ArxUtils"), place);
  utilMessageBox(text, MB_OK | MB_ICONWARNING);
}

// The dictionary open for write: upgraded when open for read only.
Acad::ErrorStatus makeWritable(AcDbDictionary* dictionary) {
  // setAt needs write access; a dictionary opened only for read is upgraded here, and an upgrade
  // failure is returned to the caller.
  return dictionary->isWriteEnabled() ? Acad::eOk : dictionary->upgradeOpen();
}
}  // namespace

Acad::ErrorStatus createAnonymousGroup(AcDbObjectId& id, bool selectable) {
  // Nulled first, so the caller sees a null id on every failure path.
  id.setNull();
  AcDbDatabase* db = orWorking(nullptr);
  if (!db) return Acad::eNoDatabase;
  AcDbDictionary* groups = nullptr;
  Acad::ErrorStatus es = db->getGroupDictionary(groups, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  auto* group = new AcDbGroup(_T(""), selectable);
  // The key "*" stores the group under an anonymous name; the empty string passed to the group is
  // its description.
  es = groups->setAt(_T("*"), group, id);
  // The group dictionary is closed whether or not setAt succeeded.
  groups->close();
  if (es != Acad::eOk) {
    // A group that never entered the database is still ours to delete.
    delete group;
    id.setNull();
    return es;
  }
  group->close();
  return Acad::eOk;
}

AcDbDictionary* openSubDictionaryByName(const TCHAR* key, AcDbDictionary* dictionary) {
  AcDbObject* entry = nullptr;
  // A missing dictionary, null key or absent entry gives null; the caller closes any dictionary
  // returned.
  if (!dictionary || !key || dictionary->getAt(key, entry, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbDictionary* sub = AcDbDictionary::cast(entry);
  // An entry that is not a dictionary is closed at once and null is returned.
  if (!sub) entry->close();
  return sub;
}

AcDbDictionary* openOrCreateDictionaryEntry(const TCHAR* key, bool create, AcDbDictionary* dictionary) {
  if (!dictionary || !key || !*key) return nullptr;
  AcDbObject* entry = nullptr;
  // An existing entry is opened for write directly, without upgrading the parent.
  Acad::ErrorStatus es = dictionary->getAt(key, entry, AcDb::kForWrite);
  if (es == Acad::eOk) {
    AcDbDictionary* sub = AcDbDictionary::cast(entry);
    if (!sub) entry->close();
    return sub;
  }
  // Failures other than a missing key are printed with place 5347 and give null.
  if (es != Acad::eKeyNotFound) {
    printUtilError(es, 5347);
    return nullptr;
  }
  if (!create) return nullptr;
  auto* sub = new AcDbDictionary();
  AcDbObjectId id;
  // The parent is upgraded only here, since reading existing entries never needs it.
  es = makeWritable(dictionary);
  if (es == Acad::eOk) es = dictionary->setAt(key, sub, id);
  if (es != Acad::eOk) {
    delete sub;
    acutPrintf(_T("\nERROR: could not create dictionary \"%s\" (%s)"), key, errorStatusText(es).GetString());
    return nullptr;
  }
  // The new dictionary is returned still open for write and now belongs to the database.
  return sub;
}

Acad::ErrorStatus collectDictionaryEntries(AcDbObjectId dictionaryId, AcDbObjectIdArray& entries,
                                           AcRxClass* cls) {
  // Entries are appended, and the array is not cleared; an unopenable dictionary is reported as
  // eInvalidInput.
  AcDbDictionaryPointer dictionary(dictionaryId, AcDb::kForRead);
  if (dictionary.openStatus() != Acad::eOk) return Acad::eInvalidInput;
  AcDbDictionaryIterator* it = dictionary->newIterator();
  if (!it) return Acad::eInvalidInput;
  for (; !it->done(); it->next()) {
    // With no class filter, ids are taken without opening the entries.
    if (!cls) {
      entries.append(it->objectId());
      continue;
    }
    AcDbObject* entry = nullptr;
    // Entries that cannot be opened are skipped silently.
    if (it->getObject(entry, AcDb::kForRead) != Acad::eOk) continue;
    if (entry->isKindOf(cls)) entries.append(it->objectId());
    entry->close();
  }
  // The iterator belongs to the caller and is deleted here.
  delete it;
  return Acad::eOk;
}

AcDbDictionary* openExtensionDictionary(const AcDbObject* object) {
  AcDbDictionary* dictionary = nullptr;
  // Null object, no extension dictionary or a failed open all give null; a dictionary returned is
  // open for read.
  if (!object || object->extensionDictionary().isNull() ||
      acdbOpenObject(dictionary, object->extensionDictionary(), AcDb::kForRead) != Acad::eOk)
    return nullptr;
  return dictionary;
}

AcDbDictionary* openOrCreateExtensionDictionary(AcDbObject* object, bool create) {
  if (!object) return nullptr;
  if (object->extensionDictionary().isNull()) {
    if (!create) return nullptr;
    Acad::ErrorStatus es = object->createExtensionDictionary();
    // The error is printed, but success is judged by whether the object now has an extension
    // dictionary id.
    if (es != Acad::eOk) printUtilError(es, 5485);
    if (object->extensionDictionary().isNull()) {
      acutPrintf(_T("\nERROR: Could not create an extension dictionary."));
      return nullptr;
    }
  }
  AcDbDictionary* dictionary = nullptr;
  if (acdbOpenObject(dictionary, object->extensionDictionary(), AcDb::kForWrite) != Acad::eOk) return nullptr;
  return dictionary;
}

Acad::ErrorStatus getTableStyleNames(CStringArray& names) {
  AcDbHostApplicationServices* host = acdbHostApplicationServices();
  // Table styles came with release 16.1.
  if (host->releaseMajorVersion() < 16 ||
      (host->releaseMajorVersion() == 16 && host->releaseMinorVersion() < 1))
    return Acad::eNotApplicable;
  AcDbDatabase* db = orWorking(nullptr);
  AcDbDictionary* styles = nullptr;
  // Without a database the result is eNoDatabase, and names is left untouched.
  Acad::ErrorStatus es = db ? db->getTableStyleDictionary(styles, AcDb::kForRead) : Acad::eNoDatabase;
  if (es != Acad::eOk) return es;
  AcDbDictionaryIterator* it = styles->newIterator();
  for (; it && !it->done(); it->next()) {
    // Only entries that open as table styles are named; the temporary pointer closes each one
    // immediately.
    if (AcDbObjectPointer<AcDbTableStyle>(it->objectId(), AcDb::kForRead).openStatus() == Acad::eOk)
      names.Add(it->name());
  }
  delete it;
  styles->close();
  return Acad::eOk;
}

AcDbObjectId getNamedDictionaryId(const TCHAR* key, bool create, AcDbDatabase* db) {
  db = orWorking(db);
  AcDbObjectId id;
  AcDbDictionary* nod = nullptr;
  // A null id comes back on any failure; the named objects dictionary is opened for read and is
  // upgraded inside getOrCreateDictionaryEntryId only when an entry must be made.
  if (!db || !key || !*key || db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return id;
  id = getOrCreateDictionaryEntryId(key, create, nod);
  nod->close();
  return id;
}

AcDbDictionary* openNamedDictionary(const TCHAR* key, AcDbDatabase* db) {
  db = orWorking(db);
  AcDbDictionary* nod = nullptr;
  if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return nullptr;
  // Null keys are handled by openSubDictionaryByName; the returned dictionary stays open after the
  // parent is closed.
  AcDbDictionary* dictionary = openSubDictionaryByName(key, nod);
  nod->close();
  return dictionary;
}

AcDbDictionary* openSubDictionary(const TCHAR* key, AcDbObjectId dictionaryId) {
  AcDbDictionaryPointer parent;
  if (dictionaryId.isNull() || parent.open(dictionaryId, AcDb::kForRead) != Acad::eOk) return nullptr;
  // The smart pointer closes the parent on return, while the sub-dictionary stays open for the
  // caller.
  return openSubDictionaryByName(key, parent);
}

AcDbDictionary* openOrCreateNamedDictionary(const TCHAR* key, bool create, AcDbDatabase* db) {
  db = orWorking(db);
  AcDbDictionary* nod = nullptr;
  // Opened for write because openOrCreateDictionaryEntry may add an entry to it.
  if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk) return nullptr;
  AcDbDictionary* dictionary = openOrCreateDictionaryEntry(key, create, nod);
  nod->close();
  return dictionary;
}

AcDbDictionary* openOrCreateSubDictionary(const TCHAR* key, bool create, AcDbObjectId dictionaryId) {
  AcDbDictionaryPointer parent;
  if (dictionaryId.isNull() || parent.open(dictionaryId, AcDb::kForWrite) != Acad::eOk) return nullptr;
  return openOrCreateDictionaryEntry(key, create, parent);
}

AcDbObjectId getOrCreateDictionaryEntryId(const TCHAR* key, bool create, AcDbDictionary* dictionary) {
  AcDbObjectId id;
  if (!dictionary || !key || !*key) return id;
  // Looks up the id without opening the entry, so an existing entry of any class is returned.
  Acad::ErrorStatus es = dictionary->getAt(key, id);
  if (es == Acad::eOk) return id;
  // Cleared so that a failed lookup never leaks a partial id.
  id.setNull();
  if (es != Acad::eKeyNotFound) {
    showUtilError(es, 5620);
    return id;
  }
  if (!create) return id;
  es = makeWritable(dictionary);
  // The dictionary is created even when the upgrade failed, and is then deleted on the error path.
  auto* sub = new AcDbDictionary();
  if (es == Acad::eOk) es = dictionary->setAt(key, sub, id);
  if (es != Acad::eOk) {
    delete sub;
    showUtilError(es, 5637);
    return AcDbObjectId();
  }
  // Only the id is wanted, so the new dictionary is closed here.
  sub->close();
  return id;
}

bool getDictionaryKey(AcDbObjectId id, CString& key) {
  key.Empty();
  AcDbObjectId ownerId;
  {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk) return false;
    ownerId = object->ownerId();
  }
  AcDbDictionaryPointer owner(ownerId, AcDb::kForRead);
  // An owner that is not a dictionary fails to open as one, so the result is false; nameAt does
  // the reverse lookup from id to key.
  return owner.openStatus() == Acad::eOk && owner->nameAt(id, key) == Acad::eOk;
}
