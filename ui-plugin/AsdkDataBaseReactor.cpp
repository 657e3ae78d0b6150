// The per-document database reactor.
#include "AsdkDataBaseReactor.h"
#include "TableEditState.h"
#include "acrxEntryPoint.h"
#include "rxobject.h"

ACRX_DXF_DEFINE_MEMBERS(AsdkDataBaseReactor, AcDbDatabaseReactor, 0, 0, 1, ASDKDATABASEREACTOR, TALLYVERAPP)
ACDB_REGISTER_OBJECT_ENTRY_AUTO(AsdkDataBaseReactor)

AsdkDataBaseReactor::AsdkDataBaseReactor(AcDbDatabase* db) {
  AsdkDataBaseReactor::Attach(db);
}

AsdkDataBaseReactor::~AsdkDataBaseReactor() {
  Detach();
}

void AsdkDataBaseReactor::objectAppended(const AcDbDatabase* db, const AcDbObject* obj) {
  AcDbDatabaseReactor::objectAppended(db, obj);
}

void AsdkDataBaseReactor::objectModified(const AcDbDatabase* db, const AcDbObject* obj) {
  AcDbDatabaseReactor::objectModified(db, obj);
  // Every object closed after a change passes here: the class is looked up only while a table
  // edit is being tracked.
  if (g_tableEditTracking != 1 || !obj || g_currentTableId != 0) return;
  // Only the class itself counts: a derived table class is not the table being edited.
  AcRxClass* table = AcRxClass::cast(acrxClassDictionary->at(_T("AcDbTable")));
  if (table && obj->isA() == table) g_currentTableId = obj->objectId().asOldId();
}

void AsdkDataBaseReactor::objectErased(const AcDbDatabase* db, const AcDbObject* obj, Adesk::Boolean erased) {
  AcDbDatabaseReactor::objectErased(db, obj, erased);
}

void AsdkDataBaseReactor::Attach(AcDbDatabase* db) {
  Detach();
  if (!m_database && db) {
    m_database = db;
    db->addReactor(this);
  }
}

void AsdkDataBaseReactor::Detach() {
  if (m_database) {
    m_database->removeReactor(this);
    m_database = nullptr;
  }
}
