// The per-document data manager: a database reactor for every document that becomes current.
#include "DocData.h"
#include "AsdkDataBaseReactor.h"
#include "acdocman.h"

AsdkDataManager<CDocData> g_docDataManager;

namespace {
// The one teardown of a document's reactor: off the document's database, then deleted.
void releaseDatabaseReactor(AcApDocument* doc, CDocData& data) {
  if (!data.m_pDbReactor) return;
  if (doc && doc->database()) doc->database()->removeReactor(data.m_pDbReactor);
  delete data.m_pDbReactor;
  data.m_pDbReactor = nullptr;
}
}  // namespace

template <>
void AsdkDataManager<CDocData>::documentBecameCurrent(AcApDocument* doc) {
  if (!doc) return;
  attachDatabaseReactorToCurrentDocument();
}

template <>
void AsdkDataManager<CDocData>::documentToBeDestroyed(AcApDocument* doc) {
  auto it = m_dataMap.find(doc);
  if (it == m_dataMap.end()) return;
  releaseDatabaseReactor(doc, it->second);
  m_dataMap.erase(it);
}

// The release-16 build gives documents no database reactor.
void attachDatabaseReactorToCurrentDocument() {
#ifndef TALLYVER_R16
  AcApDocument* doc = acDocManager->curDocument();
  // The reactor goes on the document's own database, the one it is removed from when the
  // document closes. With no drawing open there is no database to watch yet.
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db) return;
  CDocData& data = g_docDataManager.docData(doc);
  if (data.m_pDbReactor) return;
  data.m_pDbReactor = new AsdkDataBaseReactor();
  db->addReactor(data.m_pDbReactor);
#endif
}

void releaseDatabaseReactors() {
  for (auto& [doc, data] : g_docDataManager.map()) releaseDatabaseReactor(doc, data);
  g_docDataManager.map().clear();
}
