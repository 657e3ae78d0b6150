// The per-document data manager: a database reactor for every document that becomes current.
#include "DocData.h"
#include "AsdkDataBaseReactor.h"
#include "acdocman.h"

AsdkDataManager<CDocData> DocVars;

template <>
void AsdkDataManager<CDocData>::documentBecameCurrent(AcApDocument* doc) {
  if (!doc) return;
  attachDatabaseReactorToCurrentDocument();
}

template <>
void AsdkDataManager<CDocData>::documentToBeDestroyed(AcApDocument* doc) {
  auto it = m_dataMap.find(doc);
  if (it == m_dataMap.end()) return;
  if (AsdkDataBaseReactor* reactor = it->second.m_pDbReactor) {
    if (doc && doc->database()) doc->database()->removeReactor(reactor);
    delete reactor;
  }
  m_dataMap.erase(it);
}

// The release-16 build gives documents no database reactor.
void attachDatabaseReactorToCurrentDocument() {
#ifndef TALLYVER_R16
  AcApDocument* doc = acDocManager->curDocument();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // With no drawing open there is no database to watch yet.
  if (!doc || !db) return;
  CDocData& data = DocVars.docData(doc);
  if (data.m_pDbReactor) return;
  data.m_pDbReactor = new AsdkDataBaseReactor();
  db->addReactor(data.m_pDbReactor);
#endif
}

void releaseDatabaseReactors() {
  for (auto& [doc, data] : DocVars.map()) {
    if (!data.m_pDbReactor) continue;
    if (doc && doc->database()) doc->database()->removeReactor(data.m_pDbReactor);
    delete data.m_pDbReactor;
    data.m_pDbReactor = nullptr;
  }
  DocVars.map().clear();
}
