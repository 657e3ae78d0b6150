// The stand-in's own reach into the database classes: bookkeeping that is no part of the
// platform's interface (binding an object to its id, open state, extended data as filed, the
// field engine's results, the host's identity). The classes name this struct a friend, so
// none of it shows in their public headers.
#pragma once
#include "db2dpline.h"
#include "db3dpline.h"
#include "dbapserv.h"
#include "dbblkref.h"
#include "dbfield.h"
#include "dbidmap.h"
#include "dbmain.h"
#include <utility>
#include <vector>

namespace standin {

struct DbAccess {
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

  // The evaluating engine's side of a field's result.
  static void setResult(AcDbField* f, const AcValue* value, int status, int errorCode, const ACHAR* message) {
    f->setResult(value, status, errorCode, message);
  }
  static void clearChildren(AcDbField* f) { f->clearChildren(); }

  static void setOrigDb(AcDbIdMapping& mapping, AcDbDatabase* db) { mapping.m_orig = db; }

  // Set once by the host at start.
  static void setIdentity(AcDbHostApplicationServices* s, const ACHAR* program, int major, int minor) {
    s->m_program = program;
    s->m_major = major;
    s->m_minor = minor;
  }
};

}  // namespace standin
