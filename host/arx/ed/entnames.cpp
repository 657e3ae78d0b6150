// Entity names of the host's C interface: names from ids and handles, delete and undelete,
// the last and the next entity.
#include "standin_entities.h"
#include "dbapserv.h"
#include "dbblkref.h"
#include "dbsymtb.h"
#include "standin_dbaccess.h"
#include <algorithm>

namespace standin {

AcDbObjectId idFromName(const ads_name name) {
  if (!name) return AcDbObjectId();
  auto* stub = reinterpret_cast<AcDbStub*>(name[0]);
  return standin::DbAccess::isLiveStub(stub) && name[1] == 0 ? AcDbObjectId(stub) : AcDbObjectId();
}

void nameFromId(const AcDbObjectId& id, ads_name name) {
  name[0] = reinterpret_cast<Adesk::IntPtr>(id.stub());
  name[1] = 0;
}

bool isMainEntity(const AcDbObjectId& id) {
  if (!id.isValid() || id.isErased() || !AcDbEntity::cast(id.stub()->object)) return false;
  AcDbObjectId owner = id.stub()->object->ownerId();
  auto* record = owner.isValid() ? AcDbBlockTableRecord::cast(owner.stub()->object) : nullptr;
  return record && record->isLayout();
}

std::vector<AcDbObjectId> mainEntities(AcDbDatabase* db, bool allSpaces) {
  std::vector<AcDbObjectId> ids;
  if (!db) return ids;
  AcDbObjectId space = db->currentSpaceId();
  for (auto& [handle, stub] : standin::DbAccess::stubs(db)) {
    AcDbObjectId id(stub);
    if (!isMainEntity(id)) continue;
    if (!allSpaces && stub->object->ownerId() != space) continue;
    ids.push_back(id);
  }
  return ids;
}

}  // namespace standin

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  id = standin::idFromName(name);
  return id.isNull() ? Acad::eInvalidInput : Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id) {
  if (id.isNull()) return Acad::eNullObjectId;
  if (!id.isValid()) return Acad::eInvalidInput;
  standin::nameFromId(id, name);
  return Acad::eOk;
}

// Names of erased objects are given too, as the host gives them during a session.
int acdbHandEnt(const ACHAR* handle, ads_name entres) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || !handle || !entres) return RTERROR;
  AcDbHandle h(handle);
  if (h.isNull()) return RTERROR;
  AcDbStub* stub = standin::DbAccess::stubFor(db, h);
  if (!stub || !stub->object) return RTERROR;
  standin::nameFromId(AcDbObjectId(stub), entres);
  return RTNORM;
}

// Deletes the entity, or brings back one that was deleted.
int acdbEntDel(const ads_name ent) {
  AcDbObjectId id = standin::idFromName(ent);
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForWrite, true) != Acad::eOk) return RTERROR;
  Acad::ErrorStatus es = entity->erase(!entity->isErased());
  entity->close();
  return es == Acad::eOk ? RTNORM : RTERROR;
}

// The last main entity is found from the end of the handle order: what follows it (fields,
// dictionaries, attributes, block contents) is only what the last commands added.
int acdbEntLast(ads_name result) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || !result) return RTERROR;
  const std::vector<standin::StubTable::Entry>& stubs = standin::DbAccess::stubs(db).ordered();
  for (auto it = stubs.rbegin(); it != stubs.rend(); ++it) {
    AcDbObjectId id(it->second);
    if (!standin::isMainEntity(id)) continue;
    standin::nameFromId(id, result);
    return RTNORM;
  }
  return RTERROR;
}

namespace {
// The first main entity after the stub at `from` in handle order.
bool nextMainEntity(const std::vector<standin::StubTable::Entry>& stubs,
                    std::vector<standin::StubTable::Entry>::const_iterator from, ads_name result) {
  for (auto it = from; it != stubs.end(); ++it) {
    AcDbObjectId id(it->second);
    if (!standin::isMainEntity(id)) continue;
    standin::nameFromId(id, result);
    return true;
  }
  return false;
}
}  // namespace

int acdbEntNext(const ads_name ent, ads_name result) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || !result) return RTERROR;
  const std::vector<standin::StubTable::Entry>& stubs = standin::DbAccess::stubs(db).ordered();
  AcDbObjectId current = ent ? standin::idFromName(ent) : AcDbObjectId();
  if (!ent || (ent[0] == 0 && ent[1] == 0))
    return nextMainEntity(stubs, stubs.begin(), result) ? RTNORM : RTERROR;
  if (!current.isValid()) return RTERROR;
  // An attribute continues with its reference's next attribute, then with the next main entity.
  AcDbObjectId main = current;
  AcDbObjectId owner = current.stub()->object->ownerId();
  if (owner.isValid() && AcDbBlockReference::cast(owner.stub()->object)) main = owner;
  if (auto* ref = AcDbBlockReference::cast(main.stub()->object)) {
    const AcDbObjectIdArray& attributes = standin::DbAccess::attributeIds(ref);
    int at = -1;
    if (main != current) attributes.find(current, at);
    for (int i = at + 1; i < attributes.length(); ++i)
      if (attributes.at(i).isValid() && !attributes.at(i).isErased()) {
        standin::nameFromId(attributes.at(i), result);
        return RTNORM;
      }
  }
  // Only a main entity of this drawing has a next one.
  if (!standin::isMainEntity(main) || main.database() != db) return RTERROR;
  auto at =
      std::lower_bound(stubs.begin(), stubs.end(), main.handle(),
                       [](const standin::StubTable::Entry& e, const AcDbHandle& h) { return e.first < h; });
  if (at == stubs.end() || at->second != main.stub()) return RTERROR;
  return nextMainEntity(stubs, at + 1, result) ? RTNORM : RTERROR;
}
