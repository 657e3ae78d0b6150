// AcDbObject: open state, ownership, extended data and the object's fields.
#include "dbmain.h"
#include "dbdict.h"
#include "dbfield.h"
#include "dbents.h"
#include "standin_xdata.h"
#include "acutads.h"
#include "standin_rxclass.h"
#include "standin_dbaccess.h"
#include "standin_fieldlist.h"
#include "standin_hot.h"

ACRX_HOST_DEFINE_MEMBERS(AcDbObject, AcRxObject)
ACRX_HOST_DEFINE_MEMBERS(AcDbDatabaseReactor, AcRxObject)

AcDbObject::AcDbObject() {}

// Each application's extended data is kept packed, one entry per application, and is freed here.
AcDbObject::~AcDbObject() {
  for (resbuf* rb : m_xdata) standin::freePackedXData(rb);
}

// Accepts any id with no check, including a null one.
Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
  m_ownerId = owner;
  return Acad::eOk;
}

void AcDbObject::getAcDbHandle(AcDbHandle& h) const {
  h = m_id.handle();
}
// An object's own id always names a stub of the pool (the database made it), which outlives the
// object: the check an arbitrary id needs is not made on every open and close.
AcDbDatabase* AcDbObject::database() const {
  return m_id.isNull() ? nullptr : m_id.stub()->db;
}

// A write open is exclusive: it fails while the object is open for write or has any readers. Read
// opens may stack up to 256.
STANDIN_HOT Acad::ErrorStatus AcDbObject::openFor(AcDb::OpenMode mode) {
  if (mode == AcDb::kForWrite) {
    if (m_writer) return Acad::eWasOpenForWrite;
    if (m_readers > 0) return Acad::eWasOpenForRead;
    m_writer = true;
    // Only a write open notifies the database; reads leave no trace there.
    if (AcDbDatabase* db = database()) standin::DbAccess::notifyOpenedForModify(db, this);
    return Acad::eOk;
  }
  // A read fails while the object is open for write, even when the same code holds that write
  // open.
  if (m_writer) return Acad::eWasOpenForWrite;
  if (m_readers >= 256) return Acad::eAtMaxReaders;
  ++m_readers;
  return Acad::eOk;
}

STANDIN_HOT Acad::ErrorStatus AcDbObject::close() {
  // An object with a null id is in no database and keeps no open counts, so closing it does
  // nothing.
  if (m_id.isNull()) return Acad::eOk;
  subClose();
  if (m_writer) {
    m_writer = false;
    // An object opened for write counts as modified, as the host assumes.
    m_modified = false;
    if (AcDbDatabase* db = database()) standin::DbAccess::notifyModified(db, this);
    return Acad::eOk;
  }
  // The guard keeps an unbalanced close from driving the reader count below zero.
  if (m_readers > 0) --m_readers;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  // Calling this on an object already open for write, or on one in no database, succeeds and
  // changes nothing.
  if (m_id.isNull() || m_writer) return Acad::eOk;
  // Only a sole reader can upgrade. With no readers the result is eNotOpenForRead; with two or
  // more it is eWasOpenForRead, since the other readers would be left holding a write-open object.
  if (m_readers != 1) return m_readers == 0 ? Acad::eNotOpenForRead : Acad::eWasOpenForRead;
  m_readers = 0;
  m_writer = true;
  if (AcDbDatabase* db = database()) standin::DbAccess::notifyOpenedForModify(db, this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (!m_writer) return Acad::eWasNotOpenForWrite;
  m_writer = false;
  // The writer becomes the one reader, so a later close decrements the reader count instead of
  // reporting a modification.
  m_readers = 1;
  // The database hears of the changes made while open for write here, as it would on close.
  if (AcDbDatabase* db = database()) standin::DbAccess::notifyModified(db, this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Erasing an object already erased returns eWasErased. Unerasing one that is not erased returns
  // eOk. Neither sends a notification.
  if (m_erased == erasing) return erasing ? Acad::eWasErased : Acad::eOk;
  m_erased = erasing;
  if (!m_id.isNull()) {
    // The erased flag is also copied onto the id's stub, so code that holds only ids can see it
    // without opening the object.
    m_id.stub()->erased = erasing;
    if (AcDbSymbolTableRecord::cast(this)) standin::DbAccess::symbolRecordsChanged();
    if (AcDbDatabase* db = database()) {
      if (AcDbField::cast(this)) standin::noteFieldErased(db, m_id, erasing);
      standin::DbAccess::notifyErased(db, this, erasing);
    }
  }
  return Acad::eOk;
}

namespace {
// Names are matched without case, but are nearly always stored as they are asked for: the exact
// comparison settles most lookups without folding case.
STANDIN_HOT bool sameAppName(const ACHAR* a, const ACHAR* b) {
  return _tcscmp(a, b) == 0 || _tcsicmp(a, b) == 0;
}
}  // namespace

STANDIN_HOT resbuf* AcDbObject::xData(const ACHAR* regappName) const {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const resbuf* app : m_xdata) {
    // A null name selects every application. Each section's head carries the application name in
    // rstring.
    if (regappName && !sameAppName(app->resval.rstring, regappName)) continue;
    resbuf* copy = acdbXDataCopy(app);
    if (tail)
      tail->rbnext = copy;
    else
      head = copy;
    // Walks the copy to its last node so the next application's copy can be linked after it; the
    // result is one chain covering all selected applications.
    for (tail = copy; tail->rbnext; tail = tail->rbnext) {
    }
  }
  // Null when no application matched. The chain is made of fresh copies, not the object's packed
  // data.
  return head;
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  std::vector<resbuf*> sections;
  // acdbXDataSplit breaks the input into one chain per application. Any failure here returns
  // before m_xdata is touched.
  Acad::ErrorStatus es = acdbXDataSplit(xdata, database(), sections);
  if (es != Acad::eOk) return es;
  for (resbuf* section : sections) {
    // Each application's section replaces that application's data; a bare 1001 group removes it.
    auto it = std::find_if(m_xdata.begin(), m_xdata.end(), [&](resbuf* r) {
      return sameAppName(r->resval.rstring, section->resval.rstring);
    });
    if (it != m_xdata.end()) {
      standin::freePackedXData(*it);
      m_xdata.erase(it);
    }
    if (section->rbnext) m_xdata.push_back(standin::packXData(section));
    // Each split section is released once it is packed or found empty, so no section outlives the
    // loop.
    acutRelRb(section);
  }
  recordModified();
  return Acad::eOk;
}

// Replaces all extended data at once. It takes the given chains and releases each after packing
// it, makes no write check and does not record a modification.
void AcDbObject::replaceXData(std::vector<resbuf*> apps) {
  for (resbuf* rb : m_xdata) standin::freePackedXData(rb);
  m_xdata.clear();
  for (resbuf* rb : apps) {
    m_xdata.push_back(standin::packXData(rb));
    acutRelRb(rb);
  }
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  // Any existing extension dictionary, even an erased one, gives eAlreadyInDb.
  if (!m_extDict.isNull()) return Acad::eAlreadyInDb;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNoDatabase;
  auto* dict = new AcDbDictionary();
  dict->setOwnerId(m_id);
  AcDbObjectId id;
  Acad::ErrorStatus es = db->addAcDbObject(id, dict);
  if (es != Acad::eOk) {
    // When adding fails, the dictionary never reached the database and is deleted here, and
    // m_extDict stays null.
    delete dict;
    return es;
  }
  dict->close();
  // m_extDict is set only after the dictionary has been added and closed.
  m_extDict = id;
  standin::DbAccess::noteExtended(this);
  return Acad::eOk;
}

STANDIN_HOT AcDbObjectId AcDbObject::getFieldDictionary() const {
  AcDbObjectId id;
  AcDbDictionary* ext = nullptr;
  // Returns a null id when there is no extension dictionary or it cannot be opened for read.
  // Otherwise it returns whatever getAt gives for ACAD_FIELD.
  if (m_extDict.isNull() || acdbOpenObject(ext, m_extDict, AcDb::kForRead) != Acad::eOk) return id;
  ext->getAt(_T("ACAD_FIELD"), id);
  ext->close();
  return id;
}

bool AcDbObject::hasFields() const {
  AcDbDictionary* dict = nullptr;
  // A null field dictionary id simply fails to open, so an object without fields returns false
  // here.
  if (acdbOpenObject(dict, getFieldDictionary(), AcDb::kForRead) != Acad::eOk) return false;
  bool any = dict->numEntries() > 0;
  dict->close();
  return any;
}

Acad::ErrorStatus AcDbObject::getField(const ACHAR* propName, AcDbObjectId& fieldId) const {
  AcDbDictionary* dict = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(dict, getFieldDictionary(), AcDb::kForRead);
  // Every open failure, including a missing field dictionary, is reported as eKeyNotFound.
  if (es != Acad::eOk) return Acad::eKeyNotFound;
  es = dict->getAt(propName, fieldId);
  dict->close();
  return es;
}

Acad::ErrorStatus AcDbObject::getField(const ACHAR* propName, AcDbField*& field, AcDb::OpenMode mode) const {
  field = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getField(propName, id);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(field, id, mode);
}

Acad::ErrorStatus AcDbObject::setField(const ACHAR* propName, AcDbField* field, AcDbObjectId& fieldId) {
  if (!field || !propName) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNoDatabase;
  // The extension dictionary is created on demand, which is why this method needs a database.
  if (m_extDict.isNull()) {
    Acad::ErrorStatus es = createExtensionDictionary();
    if (es != Acad::eOk) return es;
  }
  AcDbDictionary* ext = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(ext, m_extDict, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbObjectId fieldDictId;
  if (ext->getAt(_T("ACAD_FIELD"), fieldDictId) != Acad::eOk) {
    auto* fd = new AcDbDictionary();
    // If the ACAD_FIELD dictionary cannot be added, it is deleted. fieldDictId then stays null,
    // and the open below fails with that status.
    if (ext->setAt(_T("ACAD_FIELD"), fd, fieldDictId) == Acad::eOk)
      fd->close();
    else
      delete fd;
  }
  // The extension dictionary is closed before the field dictionary is opened for write, so the two
  // are not open together.
  ext->close();
  AcDbDictionary* fieldDict = nullptr;
  es = acdbOpenObject(fieldDict, fieldDictId, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbObjectId old;
  // An existing field under the same name is unlinked and then erased, so the dictionary never
  // keeps two entries for one property.
  if (fieldDict->getAt(propName, old) == Acad::eOk) {
    fieldDict->remove(propName);
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, old, AcDb::kForWrite) == Acad::eOk) {
      o->erase();
      o->close();
    }
  }
  es = fieldDict->setAt(propName, field, fieldId);
  fieldDict->close();
  // The modification is recorded even when the final setAt fails.
  recordModified();
  return es;
}

Acad::ErrorStatus AcDbObject::removeField(const ACHAR* propName) {
  AcDbDictionary* dict = nullptr;
  // No write check is made on this object; only the field dictionary is opened for write.
  Acad::ErrorStatus es = acdbOpenObject(dict, getFieldDictionary(), AcDb::kForWrite);
  if (es != Acad::eOk) return Acad::eKeyNotFound;
  AcDbObjectId id;
  es = dict->remove(propName, id);
  dict->close();
  AcDbObject* o = nullptr;
  // The removed field is erased only after the dictionary is closed, and only if removing it
  // succeeded.
  if (es == Acad::eOk && acdbOpenObject(o, id, AcDb::kForWrite) == Acad::eOk) {
    o->erase();
    o->close();
  }
  return es;
}

AcDbObject* AcDbObject::cloneData() const {
  // The base class has no data to copy and returns null; subclasses such as AcDbPolyline override
  // this.
  return nullptr;
}

// The base filers handle no fields. Subclasses call their parent's filer first and then their own
// fields.
Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler*) {
  return Acad::eOk;
}
Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler*) const {
  return Acad::eOk;
}

void AcDbObject::ownedObjects(AcDbObjectIdArray& ids) const {
  if (!m_extDict.isNull()) ids.append(m_extDict);
}

STANDIN_HOT Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                             bool openErased) {
  // obj is null after every failure, so callers can test the pointer as well as the status.
  obj = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  if (!id.isValid()) return Acad::eUnknownHandle;
  AcDbObject* o = id.stub()->object;
  if (!o) return Acad::eUnknownHandle;
  // An erased object opens only when openErased is true. The stub's object pointer is checked
  // first, so an id with no live object gives eUnknownHandle.
  if (o->isErased() && !openErased) return Acad::eWasErased;
  Acad::ErrorStatus es = standin::DbAccess::open(o, mode);
  if (es != Acad::eOk) return es;
  obj = o;
  return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
  return acdbOpenObject(obj, id, mode, openErased);
}
