// The field engine: loaders are asked in registration order; batches are bracketed by reactors.
#include "AcFdEval.h"
#include "standin_win.h"
#include "standin_dbaccess.h"
#include "dbfield.h"
#include "dbdict.h"
#include "dbsymtb.h"
#include "dbapserv.h"
#include "dbtable.h"
#include "standin_fieldengine.h"
#include "standin_rxclass.h"
#include <algorithm>
#include "standin_array.h"
#include "standin_hot.h"

ACRX_HOST_DEFINE_MEMBERS(AcFdFieldResult, AcRxObject)
ACRX_HOST_DEFINE_MEMBERS(AcFdFieldEvaluator, AcRxObject)
ACRX_HOST_DEFINE_MEMBERS(AcFdFieldEvaluatorLoader, AcRxObject)
ACRX_HOST_DEFINE_MEMBERS(AcFdFieldReactor, AcRxObject)
ACRX_HOST_DEFINE_MEMBERS(AcFdFieldEngine, AcRxObject)

Acad::ErrorStatus AcFdFieldEvaluator::compile(AcDbField*, AcDbDatabase*, AcFdFieldResult*) {
  return Acad::eOk;
}
Acad::ErrorStatus AcFdFieldEvaluator::evaluate(AcDbField*, int, AcDbDatabase*, AcFdFieldResult*) {
  return Acad::eNotImplementedYet;
}
AcFdFieldEvaluator* AcFdFieldEvaluatorLoader::getEvaluator(const ACHAR*) {
  return nullptr;
}
AcFdFieldEvaluator* AcFdFieldEvaluatorLoader::findEvaluator(AcDbField*, const ACHAR*&) {
  return nullptr;
}
Acad::ErrorStatus AcFdFieldReactor::beginEvaluateFields(int, AcDbDatabase*) {
  return Acad::eOk;
}
Acad::ErrorStatus AcFdFieldReactor::endEvaluateFields(int, AcDbDatabase*) {
  return Acad::eOk;
}

STANDIN_HOT AcFdFieldEngine* AcFdFieldEngine::instance() {
  static AcFdFieldEngine engine;
  return &engine;
}

bool AcFdFieldEngine::registerEvaluatorLoader(AcFdFieldEvaluatorLoader* loader) {
  if (!loader || std::find(m_loaders.begin(), m_loaders.end(), loader) != m_loaders.end()) return false;
  m_loaders.push_back(loader);
  return true;
}

bool AcFdFieldEngine::unregisterEvaluatorLoader(AcFdFieldEvaluatorLoader* loader) {
  auto it = std::find(m_loaders.begin(), m_loaders.end(), loader);
  if (it == m_loaders.end()) return false;
  m_loaders.erase(it);
  return true;
}

STANDIN_HOT AcFdFieldEvaluator* AcFdFieldEngine::findEvaluator(AcDbField* field, const ACHAR*& evaluatorId) {
  for (AcFdFieldEvaluatorLoader* l : m_loaders)
    if (AcFdFieldEvaluator* e = l->findEvaluator(field, evaluatorId)) return e;
  return m_ownLoader ? m_ownLoader->findEvaluator(field, evaluatorId) : nullptr;
}

AcFdFieldEvaluator* AcFdFieldEngine::getEvaluator(const ACHAR* evaluatorId) {
  for (AcFdFieldEvaluatorLoader* l : m_loaders)
    if (AcFdFieldEvaluator* e = l->getEvaluator(evaluatorId)) return e;
  return m_ownLoader ? m_ownLoader->getEvaluator(evaluatorId) : nullptr;
}

bool AcFdFieldEngine::addFieldReactor(AcFdFieldReactor* reactor) {
  if (!reactor || std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end()) return false;
  m_reactors.push_back(reactor);
  return true;
}

bool AcFdFieldEngine::removeFieldReactor(AcFdFieldReactor* reactor) {
  auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (it == m_reactors.end()) return false;
  m_reactors.erase(it);
  return true;
}

void AcFdFieldEngine::beginBatch(int context, AcDbDatabase* db) {
  std::vector<AcFdFieldReactor*> reactors = m_reactors;
  for (AcFdFieldReactor* r : reactors) r->beginEvaluateFields(context, db);
}

void AcFdFieldEngine::endBatch(int context, AcDbDatabase* db) {
  std::vector<AcFdFieldReactor*> reactors = m_reactors;
  for (AcFdFieldReactor* r : reactors) r->endEvaluateFields(context, db);
}

STANDIN_HOT AcFdFieldEngine* acdbGetFieldEngine() {
  return AcFdFieldEngine::instance();
}
Acad::ErrorStatus acdbAddFieldReactor(AcFdFieldReactor* r) {
  return acdbGetFieldEngine()->addFieldReactor(r) ? Acad::eOk : Acad::eInvalidInput;
}
Acad::ErrorStatus acdbRemoveFieldReactor(AcFdFieldReactor* r) {
  return acdbGetFieldEngine()->removeFieldReactor(r) ? Acad::eOk : Acad::eInvalidInput;
}

namespace {
// The field reactor functions under the names the host's database library exports them by: the
// 32-bit decoration of release 16, the 64-bit one of release 19.
const bool g_fieldReactorExports = [] {
#ifdef CADHOST_RELEASE_16
  const char* const add = "?acdbAddFieldReactor@@YA?AW4ErrorStatus@Acad@@PAVAcFdFieldReactor@@@Z";
  const char* const remove = "?acdbRemoveFieldReactor@@YA?AW4ErrorStatus@Acad@@PAVAcFdFieldReactor@@@Z";
#else
  const char* const add = "?acdbAddFieldReactor@@YA?AW4ErrorStatus@Acad@@PEAVAcFdFieldReactor@@@Z";
  const char* const remove = "?acdbRemoveFieldReactor@@YA?AW4ErrorStatus@Acad@@PEAVAcFdFieldReactor@@@Z";
#endif
  standin::registerHostExport(add, reinterpret_cast<FARPROC>(&acdbAddFieldReactor));
  standin::registerHostExport(remove, reinterpret_cast<FARPROC>(&acdbRemoveFieldReactor));
  return true;
}();
}  // namespace

namespace {
// The top-level fields that an object holds, in property order.
STANDIN_HOT void fieldsOf(const AcDbObjectId& objId, AcDbObjectIdArray& out) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, objId, AcDb::kForRead) != Acad::eOk) return;
  AcDbObjectId dictId = obj->getFieldDictionary();
  obj->close();
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return;
  for (auto& e : standin::DbAccess::entries(dict)) out.append(e.second);
  dict->close();
}

// The fields of a picked table's cells: they live on the table's block record, so picking the
// table must reach them as well.
void cellFieldsOf(const AcDbObjectId& objId, AcDbObjectIdArray& out) {
  AcDbTable* table = nullptr;
  if (acdbOpenObject(table, objId, AcDb::kForRead) != Acad::eOk) return;
  for (int r = 0; r < static_cast<int>(table->numRows()); ++r)
    for (int c = 0; c < static_cast<int>(table->numColumns()); ++c) {
      AcDbObjectId id = table->fieldId(r, c);
      if (id.isValid() && !id.isErased()) out.append(id);
    }
  table->close();
}
}  // namespace

STANDIN_HOT Acad::ErrorStatus acdbEvaluateFields(const AcDbObjectIdArray& objIds, int context,
                                                 AcDbDatabase* db, int* numFound, int* numEvaluated) {
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return Acad::eNoDatabase;
  AcDbObjectIdArray owners = objIds;
  const bool picked = !owners.isEmpty();
  if (!picked) {
    // Every object of the drawing that may hold fields, in handle order. Whether it still has
    // its dictionary is seen when its fields are gathered, so the walk reads the stubs alone.
    for (AcDbStub* stub : standin::DbAccess::extended(db))
      if (stub->object && !stub->erased) owners.append(AcDbObjectId(stub));
  }
  int found = 0, evaluated = 0;
  AcFdFieldEngine* engine = acdbGetFieldEngine();
  standin::FieldEngineAccess::beginBatch(engine, context, db);
  // Each object's fields are gathered and evaluated before the next object's: in a drawing of
  // many fields, an object and its dictionaries are still in cache when its fields evaluate.
  AcDbObjectIdArray fields;
  for (const AcDbObjectId& owner : standin::items(owners)) {
    fields.removeAll();
    if (AcDbField::cast(owner.isValid() ? owner.stub()->object : nullptr))
      fields.append(owner);
    else {
      fieldsOf(owner, fields);
      if (picked) cellFieldsOf(owner, fields);
    }
    for (const AcDbObjectId& id : standin::items(fields)) {
      AcDbField* field = nullptr;
      if (acdbOpenObject(field, id, AcDb::kForWrite) != Acad::eOk) continue;
      int f = 0, e = 0;
      field->evaluate(context, db, &f, &e);
      found += f;
      evaluated += e;
      field->close();
    }
  }
  standin::FieldEngineAccess::endBatch(engine, context, db);
  if (numFound) *numFound = found;
  if (numEvaluated) *numEvaluated = evaluated;
  return Acad::eOk;
}
