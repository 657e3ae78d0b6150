// The drawing's field list under "ACAD_FIELDLIST": made with the first field, kept current as
// fields come and go, saved with the drawing and completed when an older file is read.
#include "standin_fieldlist.h"
#include "dbdict.h"
#include "dbfield.h"
#include "dbfiler.h"
#include "standin_dbaccess.h"
#include "standin_interned.h"
#include "standin_rxclass.h"
#include <vector>

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbFieldList, AcDbObject)

namespace {
const ACHAR* const kListKey = _T("ACAD_FIELDLIST");

AcDbDictionary* namedObjects(const AcDbDatabase* db) {
  const AcDbObjectId nod = db ? db->namedObjectsDictionaryId() : AcDbObjectId();
  return nod.isValid() ? AcDbDictionary::cast(nod.stub()->object) : nullptr;
}

// The list takes the first free handle below those given to the drawing's own objects, so
// that making it moves no handle that a script or a drawing file relies on.
AcDbFieldList* makeList(AcDbDatabase* db, AcDbDictionary* nod) {
  for (Adesk::UInt64 h = 1; h < 0x100; ++h) {
    if (standin::DbAccess::stubFor(db, AcDbHandle(h))) continue;
    AcDbObjectId id;
    if (db->getAcDbObjectId(id, true, AcDbHandle(h)) != Acad::eOk) return nullptr;
    auto* list = new AcDbFieldList();
    id.stub()->object = list;
    standin::DbAccess::attach(list, id);
    list->setOwnerId(nod->objectId());
    standin::DbAccess::entries(nod).push_back({standin::internedName(kListKey), id});
    return list;
  }
  return nullptr;
}
}  // namespace

void AcDbFieldList::add(const AcDbObjectId& id) {
  if (m_members.insert(id.stub()).second) m_ids.append(id);
}

void AcDbFieldList::remove(const AcDbObjectId& id) {
  if (m_members.erase(id.stub())) m_ids.remove(id);
}

Acad::ErrorStatus AcDbFieldList::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbObject::dwgOutFields(f);
  f->writeIdList("ids", m_ids);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFieldList::dwgInFields(AcDbDwgFiler* f) {
  AcDbObject::dwgInFields(f);
  m_ids.removeAll();
  f->readIdList("ids", m_ids);
  m_members.clear();
  for (int i = 0; i < m_ids.length(); ++i) m_members.insert(m_ids.at(i).stub());
  return Acad::eOk;
}

namespace standin {

AcDbFieldList* fieldList(const AcDbDatabase* db) {
  AcDbDictionary* nod = namedObjects(db);
  AcDbObjectId id;
  if (!nod || nod->getAt(kListKey, id) != Acad::eOk || !id.isValid()) return nullptr;
  return AcDbFieldList::cast(id.stub()->object);
}

void noteFieldAdded(AcDbDatabase* db, const AcDbObjectId& id) {
  AcDbDictionary* nod = namedObjects(db);
  // A drawing being read has no named objects yet: its list comes from the file.
  if (!nod) return;
  AcDbFieldList* list = fieldList(db);
  if (!list && !nod->has(kListKey)) list = makeList(db, nod);
  if (list) list->add(id);
}

void noteFieldErased(AcDbDatabase* db, const AcDbObjectId& id, bool erasing) {
  if (!erasing) {
    noteFieldAdded(db, id);
    return;
  }
  if (AcDbFieldList* list = fieldList(db)) list->remove(id);
}

void completeFieldList(AcDbDatabase* db) {
  // Collected first: making the list adds a handle to the table walked.
  std::vector<AcDbObjectId> fields;
  for (auto& [h, stub] : DbAccess::stubs(db))
    if (stub->object && !stub->erased && AcDbField::cast(stub->object)) fields.push_back(AcDbObjectId(stub));
  for (const AcDbObjectId& id : fields) noteFieldAdded(db, id);
}

}  // namespace standin
