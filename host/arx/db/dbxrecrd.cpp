// Extended records: result-buffer chains kept as given, filed group by group.
#include "dbxrecrd.h"
#include "acutads.h"
#include "dbfiler.h"
#include "standin_copy.h"
#include "standin_resbuf.h"
#include "standin_rxclass.h"
#include <cstdlib>
#include <stdexcept>

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbXrecord, AcDbObject)

namespace {
// The value kinds an extended record accepts, both from setFromRbChain and from a file. Entity
// names and binary data return false.
bool keeps(int type) {
  switch (acutRbValueKind(type)) {
    case kRbString:
    case kRbReal:
    case kRbPoint:
    case kRbShort:
    case kRbLong:
    case kRbInt64:
      return true;
    default:
      return false;
  }
}

// Copies one group's type and value. A string gets its own malloc'd buffer, and a null string is
// copied as empty. Returns null if the group cannot be made.
resbuf* copyGroup(const resbuf* rb) {
  resbuf* out = acutNewRb(rb->restype);
  if (!out) return nullptr;
  if (acutRbValueKind(rb->restype) == kRbString) {
    const ACHAR* s = rb->resval.rstring ? rb->resval.rstring : _T("");
    size_t n = _tcslen(s);
    out->resval.rstring = static_cast<ACHAR*>(malloc((n + 1) * sizeof(ACHAR)));
    _tcscpy(out->resval.rstring, s);
  } else {
    out->resval = rb->resval;
  }
  return out;
}

// Builds a new chain group by group: the first copy becomes the head and each later copy is linked
// after the tail. A null input gives null, and a group that cannot be copied ends the chain at
// that point.
resbuf* copyChain(const resbuf* from) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const resbuf* rb = from; rb; rb = rb->rbnext) {
    resbuf* c = copyGroup(rb);
    if (!c) break;
    (tail ? tail->rbnext : head) = c;
    tail = c;
  }
  return head;
}
}  // namespace

// The record owns its chain and releases it as a whole.
AcDbXrecord::~AcDbXrecord() {
  acutRelRb(m_chain);
}

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase*) const {
  if (!chain) return Acad::eNullPtr;
  // Reading is allowed while the record is open for read or while it is a new object.
  if (!isReadEnabled() && !isNewObject()) return Acad::eNotOpenForRead;
  *chain = copyChain(m_chain);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase*) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (const resbuf* rb = &chain; rb; rb = rb->rbnext)
    if (!keeps(rb->restype)) return Acad::eInvalidResBuf;
  acutRelRb(m_chain);
  m_chain = copyChain(&chain);
  recordModified();
  return Acad::eOk;
}

AcDbObject* AcDbXrecord::cloneData() const {
  return standin::copyObjectData(this);
}

Acad::ErrorStatus AcDbXrecord::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbObject::dwgOutFields(f);
  f->writeBool("xlateReferences", m_xlateReferences);
  int n = 0;
  // The groups are counted first because the list is opened with its length.
  for (const resbuf* rb = m_chain; rb; rb = rb->rbnext) ++n;
  f->beginList("data", n);
  int i = 0;
  for (const resbuf* rb = m_chain; rb; rb = rb->rbnext, ++i) {
    f->beginItem(i);
    // The group code is filed as an integer ahead of the value, and the form of the value depends
    // on its kind.
    f->writeInt64("type", rb->restype);
    switch (acutRbValueKind(rb->restype)) {
      case kRbString:
        f->writeString("value", rb->resval.rstring);
        break;
      case kRbReal:
        f->writeDouble("value", rb->resval.rreal);
        break;
      case kRbPoint:
        f->writePoint3d("value",
                        AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
        break;
      case kRbShort:
        f->writeInt64("value", rb->resval.rint);
        break;
      case kRbLong:
        f->writeInt64("value", rb->resval.rlong);
        break;
      case kRbInt64:
        f->writeInt64("value", rb->resval.mnInt64);
        break;
      // Every kind admitted by keeps has a case above; any other kind writes a type with no value.
      default:
        break;
    }
    f->endItem();
  }
  f->endList();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dwgInFields(AcDbDwgFiler* f) {
  AcDbObject::dwgInFields(f);
  f->readBool("xlateReferences", m_xlateReferences);
  // The current chain is released before reading, so the record holds only what the file gives.
  acutRelRb(m_chain);
  m_chain = nullptr;
  resbuf* tail = nullptr;
  int n = f->beginList("data", 0);
  for (int i = 0; i < n; ++i) {
    f->beginItem(i);
    int64_t type = 0;
    // The code must fit in a short and be a kind that keeps accepts. Otherwise the open item and
    // list are closed and reading throws.
    if (!f->readInt64("type", type) || type < -32768 || type > 32767 || !keeps(static_cast<int>(type))) {
      f->endItem();
      f->endList();
      throw std::runtime_error("bad extended record group");
    }
    resbuf* rb = acutNewRb(static_cast<int>(type));
    (tail ? tail->rbnext : m_chain) = rb;
    tail = rb;
    int64_t whole = 0;
    switch (acutRbValueKind(rb->restype)) {
      case kRbString: {
        CString s;
        f->readString("value", s);
        rb->resval.rstring =
            static_cast<ACHAR*>(malloc((static_cast<size_t>(s.GetLength()) + 1) * sizeof(ACHAR)));
        _tcscpy(rb->resval.rstring, s);
        break;
      }
      case kRbReal:
        f->readDouble("value", rb->resval.rreal);
        break;
      case kRbPoint: {
        AcGePoint3d p;
        f->readPoint3d("value", p);
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = p.z;
        break;
      }
      case kRbShort:
        f->readInt64("value", whole);
        // Filed integers are range-checked for their group; for example, 40000 in a short group
        // throws.
        if (whole < -32768 || whole > 32767) throw std::runtime_error("bad extended record integer");
        rb->resval.rint = static_cast<short>(whole);
        break;
      case kRbLong:
        f->readInt64("value", whole);
        // A long group accepts only values within the 32-bit range.
        if (whole < INT32_MIN || whole > INT32_MAX) throw std::runtime_error("bad extended record integer");
        rb->resval.rlong = static_cast<int32_t>(whole);
        break;
      case kRbInt64:
        f->readInt64("value", whole);
        rb->resval.mnInt64 = whole;
        break;
      default:
        break;
    }
    f->endItem();
  }
  f->endList();
  return Acad::eOk;
}
