// Extended data and registered applications.
#include "dbxdata.h"
#include "dbsymtb.h"
#include "dbapserv.h"
#include "dbstring_impl.h"
#include "acutads.h"
#include "standin_resbuf.h"
#include <cstdlib>
#include <cstring>

resbuf* acdbCopyRb(const resbuf* rb) {
  resbuf* c = acutNewRb(rb->restype);
  c->resval = rb->resval;
  switch (acutRbValueKind(rb->restype)) {
    case kRbString:
      c->resval.rstring = standin::newString(rb->resval.rstring);
      break;
    case kRbBinary:
      if (rb->resval.rbinary.clen > 0) {
        c->resval.rbinary.buf = static_cast<char*>(malloc(static_cast<size_t>(rb->resval.rbinary.clen)));
        memcpy(c->resval.rbinary.buf, rb->resval.rbinary.buf, static_cast<size_t>(rb->resval.rbinary.clen));
      }
      break;
    default:
      break;
  }
  c->rbnext = nullptr;
  return c;
}

resbuf* acdbXDataCopy(const resbuf* appHead) {
  resbuf* head = acdbCopyRb(appHead);
  resbuf* tail = head;
  for (const resbuf* rb = appHead->rbnext; rb && rb->restype != 1001; rb = rb->rbnext) {
    tail->rbnext = acdbCopyRb(rb);
    tail = tail->rbnext;
  }
  return head;
}

Acad::ErrorStatus acdbXDataSplit(const resbuf* chain, AcDbDatabase* db, std::vector<resbuf*>& sections) {
  if (chain && chain->restype != 1001) return Acad::eInvalidResBuf;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == 1001) {
      if (!rb->resval.rstring || !*rb->resval.rstring) return Acad::eInvalidResBuf;
      if (db) {
        AcDbRegAppTable* table = nullptr;
        if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return Acad::eRegappIdNotFound;
        bool known = table->has(rb->resval.rstring);
        table->close();
        if (!known) {
          for (resbuf* s : sections) acutRelRb(s);
          sections.clear();
          return Acad::eRegappIdNotFound;
        }
      }
      sections.push_back(acdbXDataCopy(rb));
    } else if (rb->restype < 1000 || rb->restype > 1071) {
      for (resbuf* s : sections) acutRelRb(s);
      sections.clear();
      return Acad::eInvalidResBuf;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus acdbRegApp(const ACHAR* appName) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return Acad::eNoDatabase;
  if (!appName || !*appName) return Acad::eInvalidInput;
  AcDbRegAppTable* table = nullptr;
  Acad::ErrorStatus es = db->getRegAppTable(table, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  if (table->has(appName)) {
    table->close();
    return Acad::eDuplicateRecordName;
  }
  auto* rec = new AcDbRegAppTableRecord();
  rec->setName(appName);
  es = table->add(rec);
  if (es == Acad::eOk)
    rec->close();
  else
    delete rec;
  table->close();
  return es;
}
