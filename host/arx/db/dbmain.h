// The drawing database: objects, their open state, extended data and fields; database reactors.
#pragma once
#include "dbid.h"
#include "adscodes.h"
#include "standin_smallvector.h"
#include "gepnt3d.h"
#include <map>
#include <memory>
HOST_API_BEGIN

class AcDbDatabase;
class AcDbDictionary;
class AcDbField;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbRegAppTable;
class AcDbIdMapping;
class AcDbDwgFiler;

// The stand-in's own reach into the database classes (internal/standin_dbaccess.h), and each
// class's table of file fields (internal/standin_fieldtable.h).
namespace standin {
struct DbAccess;
template <class C>
struct FileFields;
}  // namespace standin

class AcDbObject : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbObject);
  AcDbObject();
  ~AcDbObject() override;

  // Objects come from the host's own heap, as in the host.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  AcDbObjectId objectId() const { return m_id; }
  AcDbObjectId ownerId() const { return m_ownerId; }
  virtual Acad::ErrorStatus setOwnerId(AcDbObjectId owner);
  void getAcDbHandle(AcDbHandle& h) const;
  AcDbDatabase* database() const;
  bool isNewObject() const { return m_id.isNull(); }

  // Open state. Objects in a database are opened with acdbOpenObject and released with close().
  Acad::ErrorStatus close();
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();
  bool isReadEnabled() const { return m_readers > 0 || m_writer; }
  bool isWriteEnabled() const { return m_writer || m_id.isNull(); }
  bool isNotifyEnabled() const { return false; }
  Acad::ErrorStatus assertWriteEnabled() const {
    return isWriteEnabled() ? Acad::eOk : Acad::eNotOpenForWrite;
  }
  bool isErased() const { return m_erased; }
  Acad::ErrorStatus erase(bool erasing = true);

  // Extended data: a chain that starts with the 1001 group of each application.
  resbuf* xData(const ACHAR* regappName = nullptr) const;
  Acad::ErrorStatus setXData(const resbuf* xdata);

  AcDbObjectId extensionDictionary() const { return m_extDict; }
  Acad::ErrorStatus createExtensionDictionary();

  // Fields, kept in the extension dictionary under "ACAD_FIELD" by property name ("TEXT").
  bool hasFields() const;
  Acad::ErrorStatus getField(const ACHAR* propName, AcDbObjectId& fieldId) const;
  Acad::ErrorStatus getField(const ACHAR* propName, AcDbField*& field, AcDb::OpenMode mode) const;
  Acad::ErrorStatus setField(const ACHAR* propName, AcDbField* field, AcDbObjectId& fieldId);
  Acad::ErrorStatus removeField(const ACHAR* propName);
  AcDbObjectId getFieldDictionary() const;

  // Copies of this object's own data; the database gives the copy its id and owner.
  virtual AcDbObject* cloneData() const;
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Called when an object this one owns is added, so owners keep their lists.
  virtual void ownedObjectAdded(const AcDbObjectId&) {}
  // Objects this one owns, for cloning, erasing and saving.
  virtual void ownedObjects(AcDbObjectIdArray& ids) const;

 protected:
  // Marks the object modified for database reactors when it is closed.
  void recordModified() { m_modified = true; }
  // Sets a data member of an object open for write and marks the object modified.
  template <typename T, typename V>
  Acad::ErrorStatus setMember(T& field, const V& value) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    field = value;
    recordModified();
    return Acad::eOk;
  }
  // Called by close() while the object is still open, so a class can settle what it owns.
  virtual Acad::ErrorStatus subClose() { return Acad::eOk; }

 private:
  friend struct standin::DbAccess;
  Acad::ErrorStatus openFor(AcDb::OpenMode mode);
  // Replaces the extended data with chains read from a file, one per application.
  void replaceXData(std::vector<resbuf*> apps);

  AcDbObjectId m_id, m_ownerId, m_extDict;
  int m_readers = 0;
  bool m_writer = false;
  bool m_modified = false;
  bool m_erased = false;
  // One packed chain per application, each starting with its 1001 group. An object rarely holds
  // data of more than one application: the first is kept inline.
  standin::SmallVector<resbuf*, 1> m_xdata;
};

Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false);
template <typename T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  AcDbObject* o = nullptr;
  obj = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(o, id, mode, openErased);
  if (es != Acad::eOk) return es;
  obj = T::cast(o);
  if (!obj) {
    o->close();
    return Acad::eNotThatKindOfClass;
  }
  return Acad::eOk;
}
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
Acad::ErrorStatus acdbRegApp(const ACHAR* appName);
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);

class AcDbDatabaseReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabaseReactor);
  virtual void objectAppended(const AcDbDatabase*, const AcDbObject*) {}
  virtual void objectUnAppended(const AcDbDatabase*, const AcDbObject*) {}
  virtual void objectReAppended(const AcDbDatabase*, const AcDbObject*) {}
  virtual void objectOpenedForModify(const AcDbDatabase*, const AcDbObject*) {}
  virtual void objectModified(const AcDbDatabase*, const AcDbObject*) {}
  virtual void objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean = Adesk::kTrue) {}
  virtual void headerSysVarWillChange(const AcDbDatabase*, const ACHAR*) {}
  virtual void headerSysVarChanged(const AcDbDatabase*, const ACHAR*, Adesk::Boolean) {}
  virtual void proxyResurrectionCompleted(const AcDbDatabase*, const ACHAR*, AcDbObjectIdArray&) {}
  virtual void goodbye(const AcDbDatabase*) {}
};

HOST_API_END

#include "dbdatabase.h"
