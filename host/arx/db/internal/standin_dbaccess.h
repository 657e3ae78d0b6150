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
#include "dbents.h"
#include "dbfield.h"
#include "dbidmap.h"
#include "dbmain.h"
#include "dbsymtb.h"
#include "standin_dbindex.h"
#include <algorithm>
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

// The handle seed lies above every handle of a drawing, and a file must be able to say so: the
// last handle given is the one below the largest, and a drawing whose seed is the largest is full.
constexpr Adesk::UInt64 kFullHandseed = ~Adesk::UInt64(0);

// The database's stubs by handle. Lookups go through a table open by handle value: handles are
// handed out in sequence, so neighbouring handles sit in neighbouring slots and a lookup costs
// the same in a drawing of any size. Walks read a separate list kept in handle order.
class StubTable {
 public:
  using Entry = std::pair<AcDbHandle, AcDbStub*>;

  AcDbStub* find(const AcDbHandle& h) const {
    if (m_slots.empty()) return nullptr;
    for (size_t i = slotOf(h);; i = (i + 1) & (m_slots.size() - 1)) {
      AcDbStub* stub = m_slots[i];
      if (!stub) return nullptr;
      if (stub->handle == h) return stub;
    }
  }
  // The stub's handle must not be in the table yet.
  void insert(AcDbStub* stub) {
    if (2 * (m_order.size() + 1) > m_slots.size()) grow();
    place(stub);
    if (!m_order.empty() && stub->handle < m_order.back().first) m_sorted = false;
    m_order.emplace_back(stub->handle, stub);
  }
  void clear() {
    m_slots.clear();
    m_order.clear();
    m_sorted = true;
    m_extended.clear();
    m_extendedSorted = true;
    m_references.clear();
    m_representations.clear();
    m_representationValues.clear();
  }
  // Objects given an extension dictionary, where fields live: a field batch walks these
  // instead of every object of the drawing. A stub may be noted more than once.
  void noteExtended(AcDbStub* stub) {
    if (!m_extended.empty() && !(m_extended.back()->handle < stub->handle)) m_extendedSorted = false;
    m_extended.push_back(stub);
  }
  // In handle order, each once; whether each still has its dictionary is for the caller to see.
  const std::vector<AcDbStub*>& extended() const {
    if (!m_extendedSorted) {
      std::sort(m_extended.begin(), m_extended.end(),
                [](const AcDbStub* a, const AcDbStub* b) { return a->handle < b->handle; });
      m_extended.erase(std::unique(m_extended.begin(), m_extended.end()), m_extended.end());
      m_extendedSorted = true;
    }
    return m_extended;
  }
  // Every stub in handle order.
  const std::vector<Entry>& ordered() const {
    if (!m_sorted) {
      std::sort(m_order.begin(), m_order.end(),
                [](const Entry& a, const Entry& b) { return a.first < b.first; });
      m_sorted = true;
    }
    return m_order;
  }
  // The references of each block record, and the representations of each dynamic block.
  NoteIndex& references() { return m_references; }
  NoteIndex& representations() { return m_representations; }
  ValueIndex& representationValues() { return m_representationValues; }
  std::vector<Entry>::const_iterator begin() const { return ordered().begin(); }
  std::vector<Entry>::const_iterator end() const { return ordered().end(); }

 private:
  size_t slotOf(const AcDbHandle& h) const {
    const Adesk::UInt64 v = h.value();
    return static_cast<size_t>(v ^ (v >> 32)) & (m_slots.size() - 1);
  }
  void place(AcDbStub* stub) {
    size_t i = slotOf(stub->handle);
    while (m_slots[i]) i = (i + 1) & (m_slots.size() - 1);
    m_slots[i] = stub;
  }
  void grow() {
    std::vector<AcDbStub*> old(std::max<size_t>(64, 2 * m_slots.size()), nullptr);
    old.swap(m_slots);
    for (AcDbStub* stub : old)
      if (stub) place(stub);
  }

  std::vector<AcDbStub*> m_slots;  // a power of two long, at most half full
  mutable std::vector<Entry> m_order;
  mutable bool m_sorted = true;
  mutable std::vector<AcDbStub*> m_extended;
  mutable bool m_extendedSorted = true;
  NoteIndex m_references;
  NoteIndex m_representations;
  ValueIndex m_representationValues;
};

struct DbAccess {
  // The database's handle table and its liveness checks.
  static AcDbStub* stubFor(const AcDbDatabase* db, const AcDbHandle& h) { return db->stubFor(h); }
  // In handle order.
  static const StubTable& stubs(const AcDbDatabase* db) { return *db->m_stubs; }
  static AcDbHandle handseed(const AcDbDatabase* db) { return db->m_next; }
  // The editor's current paper-space viewport of the drawing.
  static AcDbObjectId currentViewport(const AcDbDatabase* db) { return db->m_currentViewport; }
  static void setCurrentViewport(AcDbDatabase* db, const AcDbObjectId& id) { db->m_currentViewport = id; }
  static bool isLive(const AcDbDatabase* db) { return AcDbDatabase::isLive(db); }
  static bool isLiveStub(const AcDbStub* stub) { return AcDbDatabase::isLiveStub(stub); }
  // A stub some database made, alive or not.
  static bool isPoolStub(const AcDbStub* stub) { return AcDbDatabase::isPoolStub(stub); }
  // Reactor notifications for an object's database.
  static void notifyModified(AcDbDatabase* db, const AcDbObject* o) { db->notifyModified(o); }
  static void notifyErased(AcDbDatabase* db, const AcDbObject* o, bool erasing) {
    db->notifyErased(o, erasing);
  }
  static void notifyOpenedForModify(AcDbDatabase* db, const AcDbObject* o) { db->notifyOpenedForModify(o); }
  // A symbol table's records and a block's entities, in the order they were added.
  static const AcDbObjectIdArray& records(const AcDbSymbolTable* t) { return t->m_records; }
  static const AcDbObjectIdArray& entities(const AcDbBlockTableRecord* r) { return r->m_entities; }
  // A dictionary's entries in the order they were set.
  static const AcDbDictionary::Entries& entries(const AcDbDictionary* d) { return d->m_entries; }
  static AcDbDictionary::Entries& entries(AcDbDictionary* d) { return d->m_entries; }
  // Objects: the database binds each to its id, and a drawing file restores what it saved.
  static void attach(AcDbObject* o, const AcDbObjectId& id) { o->m_id = id; }
  static Acad::ErrorStatus open(AcDbObject* o, AcDb::OpenMode mode) { return o->openFor(mode); }
  static void setErased(AcDbObject* o, bool erased) { o->m_erased = erased; }
  static void setExtensionDictionary(AcDbObject* o, const AcDbObjectId& id) {
    o->m_extDict = id;
    noteExtended(o);
  }
  // Called wherever an object in a database gains an extension dictionary.
  static void noteExtended(const AcDbObject* o) {
    AcDbStub* stub = o->m_id.stub();
    if (!o->m_extDict.isNull() && stub && stub->db) stub->db->m_stubs->noteExtended(stub);
  }
  static const std::vector<AcDbStub*>& extended(const AcDbDatabase* db) { return db->m_stubs->extended(); }
  // One chain per application, each starting with its 1001 group.
  static const standin::SmallVector<resbuf*, 1>& xdata(const AcDbObject* o) { return o->m_xdata; }
  static void replaceXData(AcDbObject* o, std::vector<resbuf*> apps) { o->replaceXData(std::move(apps)); }

  // Entities: what object-property fields read, and the text a "TEXT" field sets.
  static bool property(const AcDbEntity* e, const ACHAR* name, AcValue& value) {
    return e->subGetProperty(name, value);
  }
  static Adesk::UInt64 fieldTextChanged(AcDbEntity* e, const ACHAR* text) {
    static Adesk::UInt64 lastMark = 0;
    e->fieldTextChanged(text);
    return e->m_fieldTextMark = ++lastMark;
  }
  static Adesk::UInt64 fieldTextMark(const AcDbEntity* e) { return e->m_fieldTextMark; }
  static const CString& layer(const AcDbEntity* e) { return e->m_layer; }

  // The points on a polyline's curve, in order; the editor lists them.
  static AcGePoint3dArray vertices(const AcDb2dPolyline* p);
  static AcGePoint3dArray vertices(const AcDb3dPolyline* p) { return p->points(); }

  static const AcDbObjectIdArray& attributeIds(const AcDbBlockReference* ref) { return ref->m_attributes; }

  // The database notes each block reference under its block record and each representation
  // under its dynamic block, when the object is added or takes another block (`before` is the
  // block it had), so that lookups read only what belongs to one block.
  static void noteIndexed(const AcDbObject* o);
  static void noteReference(const AcDbBlockReference* ref, const AcDbObjectId& before);
  static void noteRepresentation(const AcDbBlockTableRecord* rec, const AcDbObjectId& before);
  // The block's references, live or erased, in handle order.
  static const std::vector<AcDbStub*>& references(AcDbStub* block);
  // The dynamic block's representations, live or erased, in handle order.
  static const std::vector<AcDbStub*>& representations(AcDbStub* dynamic);
  // The dynamic block's representations by the hash of their values (see standin_dynblock.h).
  static std::unordered_multimap<std::size_t, AcDbStub*>& representationsByValues(AcDbStub* dynamic);
  // A symbol table record in a database was renamed, erased or brought back.
  static void symbolRecordsChanged();
  // The dynamic block's properties, or the values of one of its representations, changed.
  static void propertiesChanged(const AcDbBlockTableRecord* rec);

  // Dynamic blocks: the properties a record defines, the dynamic block an anonymous record
  // represents, and the values a reference carries.
  static std::vector<DynProperty>& dynProperties(AcDbBlockTableRecord* r) { return r->m_dynProperties; }
  static const std::vector<DynProperty>& dynProperties(const AcDbBlockTableRecord* r) {
    return r->m_dynProperties;
  }
  static AcDbObjectId dynamicBlock(const AcDbBlockTableRecord* r) { return r->m_dynamicBlock; }
  static void setDynamicBlock(AcDbBlockTableRecord* r, AcDbObjectId block) {
    AcDbObjectId before = r->m_dynamicBlock;
    r->m_dynamicBlock = block;
    noteRepresentation(r, before);
  }
  static std::vector<DynProperty>& dynValues(AcDbBlockReference* ref) { return ref->m_dynValues; }
  static const std::vector<DynProperty>& dynValues(const AcDbBlockReference* ref) { return ref->m_dynValues; }

  // The evaluating engine's side of a field's result.
  static void setResult(AcDbField* f, const AcValue* value, int status, int errorCode, const ACHAR* message) {
    f->setResult(value, status, errorCode, message);
  }
  static void clearChildren(AcDbField* f) { f->clearChildren(); }
  // A field's code and value as text, its last message and a child not opened (standin_dbtext.h).
  static CString fieldCode(const AcDbField* f, int flags) { return f->fieldCode(flags); }
  static CString fieldValueText(const AcDbField* f) { return f->valueText(); }
  static CString fieldMessage(const AcDbField* f) { return f->m_errorMessage; }
  static CString fieldFormat(const AcDbField* f) { return f->m_format; }
  static AcDbField* fieldChild(const AcDbField* f, int index) { return f->childAt(index); }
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
  static void setCloneContext(AcDbIdMapping& mapping, AcDb::DeepCloneType context) {
    mapping.m_context = context;
  }

  // Set once by the host at start.
  static void setIdentity(AcDbHostApplicationServices* s, const ACHAR* program, int major, int minor) {
    s->m_program = program;
    s->m_major = major;
    s->m_minor = minor;
  }
};

}  // namespace standin
