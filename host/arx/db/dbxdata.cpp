// Extended data and registered applications.
#include "standin_xdata.h"
#include "dbsymtb.h"
#include "dbapserv.h"
#include "dbstring_impl.h"
#include "acutads.h"
#include "standin_resbuf.h"
#include "standin_interned.h"
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include "standin_hot.h"

// Copies one group with its own storage. The value is copied as it is, then a string is duplicated
// and binary data of positive length gets a freshly malloc'd buffer. The copy is linked to
// nothing, and rb must not be null.
STANDIN_HOT resbuf* acdbCopyRb(const resbuf* rb) {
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

STANDIN_HOT resbuf* acdbXDataCopy(const resbuf* appHead) {
  resbuf* head = acdbCopyRb(appHead);
  resbuf* tail = head;
  // Copies the head group, then the groups that follow it up to the next 1001 or the end of the
  // chain. For example, 1001 A, 1000 x, 1040 1.0, 1001 B yields the first three groups.
  for (const resbuf* rb = appHead->rbnext; rb && rb->restype != 1001; rb = rb->rbnext) {
    tail->rbnext = acdbCopyRb(rb);
    tail = tail->rbnext;
  }
  return head;
}

namespace {
// The groups of one section: its 1001 group and those up to the next 1001.
template <typename F>
void forEachGroup(const resbuf* appHead, F f) {
  // appHead is visited even though it is itself a 1001 group; the walk stops before the next one.
  for (const resbuf* rb = appHead; rb && (rb == appHead || rb->restype != 1001); rb = rb->rbnext) f(rb);
}

}  // namespace

// The block holds the groups, then their strings, then their binary data, so each part keeps
// the alignment of its kind. The 1001 group names its application in the shared table.
resbuf* standin::packXData(const resbuf* appHead) {
  // A null head packs to null.
  if (!appHead) return nullptr;
  size_t count = 0, stringChars = 0, binaryBytes = 0;
  forEachGroup(appHead, [&](const resbuf* rb) {
    ++count;
    const AcRbValueKind kind = acutRbValueKind(rb->restype);
    // The head's string is not counted because it is replaced by an interned name. Every other
    // string counts its terminator, and a null string counts as empty.
    if (kind == kRbString && rb != appHead)
      stringChars += (rb->resval.rstring ? _tcslen(rb->resval.rstring) : 0) + 1;
    if (kind == kRbBinary && rb->resval.rbinary.clen > 0)
      binaryBytes += static_cast<size_t>(rb->resval.rbinary.clen);
  });
  // Example: a head, a 1000 group "ab" and a 1004 group of 3 bytes give count 3, 3 string
  // characters and 3 binary bytes. That makes one block of three resbufs, three ACHARs and three
  // bytes.
  char* block =
      static_cast<char*>(malloc(count * sizeof(resbuf) + stringChars * sizeof(ACHAR) + binaryBytes));
  auto* groups = reinterpret_cast<resbuf*>(block);
  auto* strings = reinterpret_cast<ACHAR*>(block + count * sizeof(resbuf));
  char* binary = block + count * sizeof(resbuf) + stringChars * sizeof(ACHAR);
  size_t i = 0;
  forEachGroup(appHead, [&](const resbuf* rb) {
    resbuf& g = groups[i];
    g.restype = rb->restype;
    g.resval = rb->resval;
    // Links each group to the next slot in the block, and the last group ends the chain.
    g.rbnext = ++i < count ? &groups[i] : nullptr;
    if (rb == appHead) {
      // The head points into the shared name table rather than into the block, so its name is not
      // part of the block.
      g.resval.rstring = const_cast<ACHAR*>(standin::internedName(rb->resval.rstring));
      return;
    }
    switch (acutRbValueKind(rb->restype)) {
      case kRbString: {
        const ACHAR* s = rb->resval.rstring ? rb->resval.rstring : _T("");
        const size_t n = _tcslen(s) + 1;
        std::copy(s, s + n, strings);
        g.resval.rstring = strings;
        strings += n;
        break;
      }
      case kRbBinary:
        if (rb->resval.rbinary.clen > 0) {
          memcpy(binary, rb->resval.rbinary.buf, static_cast<size_t>(rb->resval.rbinary.clen));
          g.resval.rbinary.buf = binary;
          binary += rb->resval.rbinary.clen;
        }
        break;
      default:
        break;
    }
  });
  return groups;
}

// The whole packed section is one allocation, so one free releases the groups, strings and binary
// data together.
void standin::freePackedXData(resbuf* packed) {
  free(packed);
}

Acad::ErrorStatus acdbXDataSplit(const resbuf* chain, AcDbDatabase* db, std::vector<resbuf*>& sections) {
  // A non-empty chain must open with a 1001 group. A null chain succeeds with no sections.
  if (chain && chain->restype != 1001) return Acad::eInvalidResBuf;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == 1001) {
      // Every application name must be non-empty and, when db is given, registered in its regapp
      // table.
      if (!rb->resval.rstring || !*rb->resval.rstring) return Acad::eInvalidResBuf;
      if (db) {
        AcDbRegAppTable* table = nullptr;
        if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return Acad::eRegappIdNotFound;
        bool known = table->has(rb->resval.rstring);
        table->close();
        if (!known) {
          // On this failure, as on a bad group code, every entry in sections is released and the
          // vector is cleared, including any entries the caller put there before the call.
          for (resbuf* s : sections) acutRelRb(s);
          sections.clear();
          return Acad::eRegappIdNotFound;
        }
      }
      // The whole section is copied at its 1001 group. The groups after it are still checked as
      // the walk reaches them.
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
  // Registers the name in the working database and returns eNoDatabase when there is none.
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return Acad::eNoDatabase;
  if (!appName || !*appName) return Acad::eInvalidInput;
  AcDbRegAppTable* table = nullptr;
  Acad::ErrorStatus es = db->getRegAppTable(table, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  // A name that is already present is refused rather than reused.
  if (table->has(appName)) {
    table->close();
    return Acad::eDuplicateRecordName;
  }
  auto* rec = new AcDbRegAppTableRecord();
  rec->setName(appName);
  es = table->add(rec);
  // On success the table has taken the record, and the record is closed. On failure it was never
  // added, so it is deleted.
  if (es == Acad::eOk)
    rec->close();
  else
    delete rec;
  table->close();
  return es;
}
