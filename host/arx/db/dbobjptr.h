// Smart pointers to database objects: each opens an object (or takes one already open) and
// closes it when it goes out of scope; an object not yet in a database is deleted instead.
#pragma once
#include "dbmain.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbsymtb.h"
HOST_API_BEGIN

template <class T_OBJECT>
class AcDbObjectPointerBase {
 public:
  AcDbObjectPointerBase() = default;
  virtual ~AcDbObjectPointerBase() { closeHeld(); }
  AcDbObjectPointerBase(const AcDbObjectPointerBase&) = delete;
  AcDbObjectPointerBase& operator=(const AcDbObjectPointerBase&) = delete;

  const T_OBJECT* object() const { return m_ptr; }
  T_OBJECT* object() { return m_ptr; }
  const T_OBJECT* operator->() const { return m_ptr; }
  T_OBJECT* operator->() { return m_ptr; }
  operator const T_OBJECT*() const { return m_ptr; }
  operator T_OBJECT*() { return m_ptr; }

  // eOk while an object is held; otherwise why the last open failed, or eNullObjectPointer.
  Acad::ErrorStatus openStatus() const { return m_status; }

  // Closes the object held, if any, then opens the one given.
  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) {
    Acad::ErrorStatus es = closeHeld();
    if (es != Acad::eOk) return es;
    T_OBJECT* obj = nullptr;
    m_status = acdbOpenObject(obj, id, mode, openErased);
    m_ptr = obj;
    return m_status;
  }

  // Takes over an object already open (or new); the caller's pointer is cleared.
  Acad::ErrorStatus acquire(T_OBJECT*& obj) {
    if (!obj) return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = closeHeld();
    if (es != Acad::eOk) return es;
    m_ptr = obj;
    m_status = Acad::eOk;
    obj = nullptr;
    return Acad::eOk;
  }

  // Hands the object over still open; closing it is then the caller's.
  Acad::ErrorStatus release(T_OBJECT*& obj) {
    obj = m_ptr;
    if (!m_ptr) return Acad::eNullObjectPointer;
    m_ptr = nullptr;
    m_status = Acad::eNullObjectPointer;
    return Acad::eOk;
  }

  Acad::ErrorStatus close() {
    if (!m_ptr) return Acad::eNullObjectPointer;
    return closeHeld();
  }

  // Holds a new object of the class, not yet in a database.
  Acad::ErrorStatus create() {
    Acad::ErrorStatus es = closeHeld();
    if (es != Acad::eOk) return es;
    m_ptr = new T_OBJECT();
    m_status = Acad::eOk;
    return Acad::eOk;
  }

 protected:
  AcDbObjectPointerBase(AcDbObjectId id, AcDb::OpenMode mode, bool openErased) { open(id, mode, openErased); }

  // Closes (or, when it is in no database, deletes) the object held; eOk when none is.
  Acad::ErrorStatus closeHeld() {
    if (!m_ptr) return Acad::eOk;
    Acad::ErrorStatus es = Acad::eOk;
    if (m_ptr->objectId().isNull())
      delete m_ptr;
    else
      es = m_ptr->close();
    m_ptr = nullptr;
    m_status = Acad::eNullObjectPointer;
    return es;
  }

  T_OBJECT* m_ptr = nullptr;
  Acad::ErrorStatus m_status = Acad::eNullObjectPointer;
};

template <class T_OBJECT>
class AcDbObjectPointer : public AcDbObjectPointerBase<T_OBJECT> {
 public:
  AcDbObjectPointer() = default;
  AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false)
      : AcDbObjectPointerBase<T_OBJECT>(id, mode, openErased) {}
};

// A symbol table, opened from its database or by its id.
template <class T_TABLE>
class AcDbSymbolTablePointer : public AcDbObjectPointerBase<T_TABLE> {
 public:
  AcDbSymbolTablePointer() = default;
  AcDbSymbolTablePointer(AcDbDatabase* db, AcDb::OpenMode mode = AcDb::kForRead) { open(db, mode); }
  AcDbSymbolTablePointer(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false)
      : AcDbObjectPointerBase<T_TABLE>(id, mode, openErased) {}

  using AcDbObjectPointerBase<T_TABLE>::open;
  Acad::ErrorStatus open(AcDbDatabase* db, AcDb::OpenMode mode = AcDb::kForRead) {
    Acad::ErrorStatus es = this->closeHeld();
    if (es != Acad::eOk) return es;
    if (!db) return this->m_status = Acad::eNullObjectPointer;
    T_TABLE* table = nullptr;
    this->m_status = db->getSymbolTable(table, mode);
    this->m_ptr = this->m_status == Acad::eOk ? table : nullptr;
    return this->m_status;
  }
};

// A symbol table record, opened by its id or by its name in its database's table.
template <class T_RECORD>
class AcDbSymbolTableRecordPointer : public AcDbObjectPointerBase<T_RECORD> {
 public:
  AcDbSymbolTableRecordPointer() = default;
  AcDbSymbolTableRecordPointer(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false)
      : AcDbObjectPointerBase<T_RECORD>(id, mode, openErased) {}
  AcDbSymbolTableRecordPointer(const ACHAR* name, AcDbDatabase* db, AcDb::OpenMode mode = AcDb::kForRead,
                               bool openErased = false) {
    open(name, db, mode, openErased);
  }

  using AcDbObjectPointerBase<T_RECORD>::open;
  Acad::ErrorStatus open(const ACHAR* name, AcDbDatabase* db, AcDb::OpenMode mode = AcDb::kForRead,
                         bool openErased = false) {
    Acad::ErrorStatus es = this->closeHeld();
    if (es != Acad::eOk) return es;
    if (!db) return this->m_status = Acad::eNullObjectPointer;
    if (!name) return this->m_status = Acad::eInvalidInput;
    AcDbObjectId id;
    {
      AcDbSymbolTablePointer<typename T_RECORD::TableType> table(db, AcDb::kForRead);
      if (table.openStatus() != Acad::eOk) return this->m_status = table.openStatus();
      es = table->getAt(name, id, openErased);
    }
    if (es != Acad::eOk) return this->m_status = es;
    return open(id, mode, openErased);
  }
};

typedef AcDbObjectPointer<AcDbDictionary> AcDbDictionaryPointer;
typedef AcDbObjectPointer<AcDbEntity> AcDbEntityPointer;

typedef AcDbSymbolTablePointer<AcDbBlockTable> AcDbBlockTablePointer;
typedef AcDbSymbolTablePointer<AcDbLayerTable> AcDbLayerTablePointer;
typedef AcDbSymbolTablePointer<AcDbRegAppTable> AcDbRegAppTablePointer;
typedef AcDbSymbolTablePointer<AcDbLinetypeTable> AcDbLinetypeTablePointer;
typedef AcDbSymbolTablePointer<AcDbTextStyleTable> AcDbTextStyleTablePointer;

typedef AcDbSymbolTableRecordPointer<AcDbBlockTableRecord> AcDbBlockTableRecordPointer;
typedef AcDbSymbolTableRecordPointer<AcDbLayerTableRecord> AcDbLayerTableRecordPointer;
typedef AcDbSymbolTableRecordPointer<AcDbRegAppTableRecord> AcDbRegAppTableRecordPointer;
typedef AcDbSymbolTableRecordPointer<AcDbLinetypeTableRecord> AcDbLinetypeTableRecordPointer;
typedef AcDbSymbolTableRecordPointer<AcDbTextStyleTableRecord> AcDbTextStyleTableRecordPointer;

HOST_API_END
