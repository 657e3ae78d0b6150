// The stand-in's own reach into the database classes: bookkeeping that is no part of the
// platform's interface (binding an object to its id, open state, extended data as filed, the
// field engine's results, the host's identity). The classes name this struct a friend, so
// none of it shows in their public headers.
#pragma once
#include "db2dpline.h"
#include "db3dpline.h"
#include "dbapserv.h"
#include "dbblkref.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbfield.h"
#include "dbidmap.h"
#include "dbmain.h"
#include "dbsymtb.h"
#include <map>
#include <utility>
#include <vector>

// The object behind an id: its database and handle, the object once added, and whether it is
// erased. Ids outlive objects, so a stub stays until its database goes.
struct AcDbStub {
  AcDbDatabase* db;
  AcDbHandle handle;
  AcDbObject* object;
  bool erased;
};

namespace standin {

struct DbAccess {
  // The database's handle table and its liveness checks.
  static AcDbStub* stubFor(const AcDbDatabase* db, const AcDbHandle& h) { return db->stubFor(h); }
  static const std::map<AcDbHandle, AcDbStub*>& stubs(const AcDbDatabase* db) { return db->m_stubs; }
  static AcDbHandle handseed(const AcDbDatabase* db) { return db->m_next; }
  static bool isLive(const AcDbDatabase* db) { return AcDbDatabase::isLive(db); }
  static bool isLiveStub(const AcDbStub* stub) { return AcDbDatabase::isLiveStub(stub); }
  // Reactor notifications for an object's database.
  static void notifyModified(AcDbDatabase* db, const AcDbObject* o) { db->notifyModified(o); }
  static void notifyErased(AcDbDatabase* db, const AcDbObject* o, bool erasing) {
    db->notifyErased(o, erasing);
  }
  static void notifyOpenedForModify(AcDbDatabase* db, const AcDbObject* o) { db->notifyOpenedForModify(o); }
  // A dictionary's entries in the order they were set.
  static const std::vector<std::pair<CString, AcDbObjectId>>& entries(const AcDbDictionary* d) {
    return d->m_entries;
  }
  // Objects: the database binds each to its id, and a drawing file restores what it saved.
  static void attach(AcDbObject* o, const AcDbObjectId& id) { o->m_id = id; }
  static Acad::ErrorStatus open(AcDbObject* o, AcDb::OpenMode mode) { return o->openFor(mode); }
  static void setErased(AcDbObject* o, bool erased) { o->m_erased = erased; }
  static void setExtensionDictionary(AcDbObject* o, const AcDbObjectId& id) { o->m_extDict = id; }
  // One chain per application, each starting with its 1001 group.
  static const std::vector<resbuf*>& xdata(const AcDbObject* o) { return o->m_xdata; }
  static void replaceXData(AcDbObject* o, std::vector<resbuf*> apps) { o->replaceXData(std::move(apps)); }

  // Entities: what object-property fields read, and the text a "TEXT" field sets.
  static bool property(const AcDbEntity* e, const ACHAR* name, AcValue& value) {
    return e->subGetProperty(name, value);
  }
  static void fieldTextChanged(AcDbEntity* e, const ACHAR* text) { e->fieldTextChanged(text); }

  // Polylines keep their vertices inline; the editor lists them.
  static const AcGePoint3dArray& vertices(const AcDb2dPolyline* p) { return p->m_points; }
  static const AcGePoint3dArray& vertices(const AcDb3dPolyline* p) { return p->m_points; }

  static const AcDbObjectIdArray& attributeIds(const AcDbBlockReference* ref) { return ref->m_attributes; }

  // Dynamic blocks: the properties a record defines, the dynamic block an anonymous record
  // represents, and the values a reference carries.
  static std::vector<DynProperty>& dynProperties(AcDbBlockTableRecord* r) { return r->m_dynProperties; }
  static const std::vector<DynProperty>& dynProperties(const AcDbBlockTableRecord* r) {
    return r->m_dynProperties;
  }
  static AcDbObjectId dynamicBlock(const AcDbBlockTableRecord* r) { return r->m_dynamicBlock; }
  static void setDynamicBlock(AcDbBlockTableRecord* r, AcDbObjectId block) { r->m_dynamicBlock = block; }
  static std::vector<DynProperty>& dynValues(AcDbBlockReference* ref) { return ref->m_dynValues; }
  static const std::vector<DynProperty>& dynValues(const AcDbBlockReference* ref) { return ref->m_dynValues; }

  // The evaluating engine's side of a field's result.
  static void setResult(AcDbField* f, const AcValue* value, int status, int errorCode, const ACHAR* message) {
    f->setResult(value, status, errorCode, message);
  }
  static void clearChildren(AcDbField* f) { f->clearChildren(); }
  // A field added to a database brings its children in after it.
  static void postChildren(AcDbField* f) { f->postChildren(); }
  // An object open for write reads as open for read once, until it is taken back.
  static bool lendForRead(AcDbObject* o) {
    if (!o->m_writer) return false;
    o->m_writer = false;
    o->m_readers = 1;
    return true;
  }
  static void takeBack(AcDbObject* o) {
    o->m_readers = 0;
    o->m_writer = true;
  }

  static void setOrigDb(AcDbIdMapping& mapping, AcDbDatabase* db) { mapping.m_orig = db; }

  // Set once by the host at start.
  static void setIdentity(AcDbHostApplicationServices* s, const ACHAR* program, int major, int minor) {
    s->m_program = program;
    s->m_major = major;
    s->m_minor = minor;
  }
};

}  // namespace standin
