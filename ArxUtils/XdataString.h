// The one string of extended data an object carries under an application: the writer and
// reader behind the services setXdata and getXdata, shared by the utility routines that write
// and read such strings by id or entity name.
#pragma once
#include "arxHeaders.h"
#include <type_traits>

// The application is registered where the object lives: a field of a drawing read on the side is
// not in the working database, and its own database refuses data of an application it lacks.
inline void registerApplication(AcDbDatabase* db, const ACHAR* app) {
  AcDbRegAppTable* table = nullptr;
  if (!db || db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return;
  if (!table->has(app) && table->upgradeOpen() == Acad::eOk) {
    auto* rec = new AcDbRegAppTableRecord();
    rec->setName(app);
    if (table->add(rec) == Acad::eOk)
      rec->close();
    else
      delete rec;
  }
  table->close();
}

// appName's data replaces what was there, or follows the last group when appending.
template <typename CHARTYPE, typename STRING>
int writeXdata(AcDbObject* object, CHARTYPE* appName, const STRING& value, int append) {
  if (!object || !appName || !*appName) return 0;
  CString app(appName);
  resbuf* chain = object->xData(app);
  resbuf* tail = nullptr;
  if (chain) {
    if (append) {
      for (tail = chain; tail->rbnext; tail = tail->rbnext) {
      }
    } else {
      acutRelRb(chain->rbnext);
      chain->rbnext = nullptr;
      tail = chain;
    }
  } else {
    // An object not yet in a database goes into the working one, which must know the application.
    AcDbDatabase* db = object->database();
    registerApplication(db ? db : acdbHostApplicationServices()->workingDatabase(), app);
    chain = acutBuildList(1001, app.GetString(), RTNONE);
    tail = chain;
  }
  tail->rbnext = acutBuildList(1000, CString(value).GetString(), RTNONE);
  object->upgradeOpen();
  Acad::ErrorStatus es = object->setXData(chain);
  acutRelRb(chain);
  return es == Acad::eOk ? 1 : 0;
}

// The first 1000 group that is not between a pair of 1002 groups.
template <typename CHARTYPE, typename STRING>
int readXdata(AcDbObject* object, CHARTYPE* appName, STRING& value) {
  if (!object) return 0;
  // Every cached evaluation reads its stamp here: the wide build passes the name as it is.
  CString appCopy;
  const ACHAR* app = nullptr;
  if constexpr (std::is_same<CHARTYPE, ACHAR>::value) {
    app = appName;
  } else if (appName) {
    appCopy = CString(appName);
    app = appCopy;
  }
  resbuf* chain = object->xData(app);
  if (!chain) {
    value = STRING();
    return 0;
  }
  bool insideBraces = false;
  int found = 0;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == 1002)
      insideBraces = !insideBraces;
    else if (rb->restype == 1000 && !insideBraces) {
      if constexpr (std::is_same<STRING, CString>::value)
        value = rb->resval.rstring;
      else
        value = STRING(CString(rb->resval.rstring));
      found = 1;
      break;
    }
  }
  acutRelRb(chain);
  return found;
}
