// The database: handles, object bookkeeping, the default drawing and reactor notification.
#include "dbmain.h"
#include "standin_assert.h"
#include "dbdict.h"
#include "dbsymtb.h"
#include "dbapserv.h"
#include "standin_rxclass.h"
#include "standin_dbaccess.h"
#include "standin_fieldlist.h"
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>
#include "standin_hot.h"

ACRX_HOST_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

namespace {
std::unordered_set<const AcDbDatabase*>& liveDatabases() {
  static std::unordered_set<const AcDbDatabase*> s;
  return s;
}
// Stubs are never handed back to the heap: an id may outlive its drawing, and telling it dead
// must not read freed memory. A dead stub has no database; it waits in line to be used again.
// An id check reads its own stub and a few block starts, so it costs the same in a drawing of
// any size (a hash table of every live stub put a scattered lookup behind each check).
struct StubPool {
  static const size_t kBlock = 4096;
  std::vector<std::unique_ptr<AcDbStub[]>> blocks;
  std::vector<const AcDbStub*> starts;  // of the blocks, in address order
  size_t usedInLast = kBlock;
  std::deque<AcDbStub*> dead;

  AcDbStub* take() {
    if (!dead.empty()) {
      AcDbStub* stub = dead.front();
      dead.pop_front();
      return stub;
    }
    if (usedInLast == kBlock) {
      blocks.emplace_back(new AcDbStub[kBlock]());
      const AcDbStub* start = blocks.back().get();
      starts.insert(std::upper_bound(starts.begin(), starts.end(), start, std::less<const AcDbStub*>()),
                    start);
      usedInLast = 0;
    }
    return &blocks.back()[usedInLast++];
  }
  void giveBack(AcDbStub* stub) {
    *stub = AcDbStub{nullptr, AcDbHandle(), nullptr, false};
    dead.push_back(stub);
  }
  // Entity names carry stub addresses, so any address may come here: only a slot of a block is
  // a stub. The few block starts stay in cache, unlike a table of every stub; and as an object's
  // neighbours are checked one after another, the block found last is tried first.
  bool holds(const AcDbStub* p) const {
    const AcDbStub* last = lastFound.load(std::memory_order_relaxed);
    if (last && isSlotOf(p, last)) return true;
    auto it = std::upper_bound(starts.begin(), starts.end(), p, std::less<const AcDbStub*>());
    if (it == starts.begin() || !isSlotOf(p, *--it)) return false;
    lastFound.store(*it, std::memory_order_relaxed);
    return true;
  }
  static bool isSlotOf(const AcDbStub* p, const AcDbStub* start) {
    const uintptr_t offset = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(start);
    return offset < kBlock * sizeof(AcDbStub) && offset % sizeof(AcDbStub) == 0;
  }
  mutable std::atomic<const AcDbStub*> lastFound{nullptr};
};
// Every id check asks for the pool: a pointer kept from the first call makes that a load, not a
// call. The pool is never freed (ids may be checked while the program ends).
STANDIN_HOT StubPool& stubPool() {
  static StubPool* const pool = new StubPool;
  return *pool;
}
// Handles of a new drawing start here, after the standard objects, so transcripts repeat.
const Adesk::UInt64 kFirstUserHandle = 0x100;
}  // namespace

AcDbHostApplicationServices* acdbHostApplicationServices() {
  static AcDbHostApplicationServices services;
  return &services;
}

bool AcDbDatabase::isLive(const AcDbDatabase* db) {
  return db && liveDatabases().count(db) > 0;
}
bool AcDbDatabase::isLiveStub(const AcDbStub* stub) {
  return stub && stubPool().holds(stub) && stub->db;
}
STANDIN_HOT bool AcDbDatabase::isPoolStub(const AcDbStub* stub) {
  return stub && stubPool().holds(stub);
}

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) : m_stubs(new standin::StubTable), m_next(1) {
  liveDatabases().insert(this);
  if (buildDefaultDrawing) buildDefault();
}

AcDbDatabase::~AcDbDatabase() {
  std::vector<AcDbDatabaseReactor*> reactors = m_reactors;
  for (AcDbDatabaseReactor* r : reactors) r->goodbye(this);
  clear();
  liveDatabases().erase(this);
  if (acdbHostApplicationServices()->workingDatabase() == this)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

void AcDbDatabase::clear() {
  // The object heap hands freed blocks out again last in, first out: objects go last made first,
  // so that the next drawing's objects take the blocks in the order these were made, and a walk
  // over it reads memory forwards.
  const std::vector<standin::StubTable::Entry>& stubs = m_stubs->ordered();
  for (auto it = stubs.rbegin(); it != stubs.rend(); ++it) {
    delete it->second->object;
    it->second->object = nullptr;
  }
  for (const auto& entry : stubs) stubPool().giveBack(entry.second);
  m_stubs->clear();
  m_currentViewport = AcDbObjectId();
  m_next = AcDbHandle(1);
}

AcDbStub* AcDbDatabase::newStub(const AcDbHandle& h) {
  // A second stub under one handle would strand every id of the first; the seed must stay above.
  STANDIN_ASSERT(!m_stubs->find(h) && !h.isNull() && h.value() < standin::kFullHandseed);
  AcDbStub* stub = stubPool().take();
  *stub = AcDbStub{this, h, nullptr, false};
  m_stubs->insert(stub);
  if (!(h < m_next)) m_next = AcDbHandle(h.value() + 1);
  return stub;
}

AcDbStub* AcDbDatabase::stubFor(const AcDbHandle& h) const {
  return m_stubs->find(h);
}

void AcDbDatabase::buildDefault() {
  auto add = [this](AcDbObject* obj, AcDbObjectId owner) {
    AcDbObjectId id;
    obj->setOwnerId(owner);
    addAcDbObject(id, obj);
    obj->close();
    return id;
  };
  m_blockTable = add(new AcDbBlockTable(), AcDbObjectId());
  m_layerTable = add(new AcDbLayerTable(), AcDbObjectId());
  m_regAppTable = add(new AcDbRegAppTable(), AcDbObjectId());
  m_nod = add(new AcDbDictionary(), AcDbObjectId());

  auto addRecord = [this](AcDbObjectId tableId, AcDbSymbolTableRecord* rec, const ACHAR* name) {
    rec->setName(name);
    AcDbSymbolTable* table = nullptr;
    acdbOpenObject(table, tableId, AcDb::kForWrite);
    AcDbObjectId id;
    table->add(id, rec);
    table->close();
    rec->close();
    return id;
  };
  m_modelSpace = addRecord(m_blockTable, new AcDbBlockTableRecord(), ACDB_MODEL_SPACE);
  m_paperSpace = addRecord(m_blockTable, new AcDbBlockTableRecord(), ACDB_PAPER_SPACE);
  m_clayer = addRecord(m_layerTable, new AcDbLayerTableRecord(), _T("0"));
  addRecord(m_regAppTable, new AcDbRegAppTableRecord(), _T("ACAD"));
  m_next = AcDbHandle(kFirstUserHandle);
  buildStandardObjects();
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* obj) {
  if (!obj) return Acad::eNullObjectPointer;
  if (!obj->objectId().isNull()) return Acad::eAlreadyInDb;
  // Every handle below the seed may be held: a drawing whose seed is full takes no more objects.
  if (m_next.value() >= standin::kFullHandseed) return Acad::eOutOfRange;
  AcDbStub* stub = newStub(m_next);
  stub->object = obj;
  id = AcDbObjectId(stub);
  standin::DbAccess::attach(obj, id);
  standin::DbAccess::noteExtended(obj);
  standin::DbAccess::noteIndexed(obj);
  // Objects added by a caller stay open for write until the caller closes them.
  standin::DbAccess::open(obj, AcDb::kForWrite);
  if (AcDbObject* owner = obj->ownerId().isValid() ? obj->ownerId().stub()->object : nullptr)
    owner->ownedObjectAdded(id);
  std::vector<AcDbDatabaseReactor*> reactors = m_reactors;
  for (AcDbDatabaseReactor* r : reactors) r->objectAppended(this, obj);
  if (auto* field = AcDbField::cast(obj)) {
    standin::noteFieldAdded(this, id);
    standin::DbAccess::postChildren(field);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound,
                                                const AcDbHandle& handle, Adesk::UInt32) {
  id.setNull();
  if (handle.isNull()) return Acad::eNullHandle;
  AcDbStub* stub = stubFor(handle);
  if (!stub) {
    if (!createIfNotFound) return Acad::eUnknownHandle;
    // No seed could lie above the largest handle.
    if (handle.value() >= standin::kFullHandseed) return Acad::eOutOfRange;
    stub = newStub(handle);
  }
  id = AcDbObjectId(stub);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode m) {
  return acdbOpenObject(t, m_blockTable, m);
}
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode m) {
  return acdbOpenObject(t, m_layerTable, m);
}
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& t, AcDb::OpenMode m) {
  return acdbOpenObject(t, m_regAppTable, m);
}
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return acdbOpenObject(d, m_nod, m);
}

AcDbObjectId AcDbDatabase::currentSpaceId() const {
  return m_tilemode ? m_modelSpace : m_paperSpace;
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layer) {
  if (!layer.isValid() || layer.database() != this) return Acad::eInvalidInput;
  m_clayer = layer;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) const {
  if (!reactor) return Acad::eNullObjectPointer;
  if (hasReactor(reactor)) return Acad::eOk;
  m_reactors.push_back(reactor);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) const {
  auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (it == m_reactors.end()) return Acad::eInvalidInput;
  m_reactors.erase(it);
  return Acad::eOk;
}

STANDIN_HOT bool AcDbDatabase::hasReactor(const AcDbDatabaseReactor* reactor) const {
  return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

namespace {
// Each reactor registered when the notice starts hears it, unless it is removed on the way. Every
// object closed after a change sends one: the few reactors a drawing has are copied on the stack.
template <typename Notify>
void notifyEach(const AcDbDatabase* db, const std::vector<AcDbDatabaseReactor*>& registered, Notify notify) {
  const size_t n = registered.size();
  if (n == 0) return;
  AcDbDatabaseReactor* few[8];
  std::vector<AcDbDatabaseReactor*> many;
  AcDbDatabaseReactor* const* list = few;
  if (n <= sizeof few / sizeof few[0])
    std::copy(registered.begin(), registered.end(), few);
  else {
    many = registered;
    list = many.data();
  }
  for (size_t i = 0; i < n; ++i)
    if (db->hasReactor(list[i])) notify(list[i]);
}
}  // namespace

STANDIN_HOT void AcDbDatabase::notifyModified(const AcDbObject* obj) {
  notifyEach(this, m_reactors, [&](AcDbDatabaseReactor* r) { r->objectModified(this, obj); });
}

void AcDbDatabase::notifyErased(const AcDbObject* obj, bool erasing) {
  notifyEach(this, m_reactors, [&](AcDbDatabaseReactor* r) { r->objectErased(this, obj, erasing); });
}

STANDIN_HOT void AcDbDatabase::notifyOpenedForModify(const AcDbObject* obj) {
  notifyEach(this, m_reactors, [&](AcDbDatabaseReactor* r) { r->objectOpenedForModify(this, obj); });
}
