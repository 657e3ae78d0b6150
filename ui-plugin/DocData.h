// Per-document data: each open document's database reactor, kept by the data manager.
#pragma once
#include "StdAfx.h"
#include "acdocman.h"
#include <map>

class AsdkDataBaseReactor;

class CDocData {
 public:
  AsdkDataBaseReactor* m_pDbReactor = nullptr;
};

template <typename T>
class AsdkDataManager : public AcApDocManagerReactor {
 public:
  AsdkDataManager() { acDocManager->addReactor(this); }
  ~AsdkDataManager() override {
    acDocManager->removeReactor(this);
    m_dataMap.clear();
  }
  // The entry of a document, made empty when missing.
  T& docData(AcApDocument* doc) { return m_dataMap[doc]; }
  T& docData() { return docData(acDocManager->curDocument()); }
  std::map<AcApDocument*, T>& map() { return m_dataMap; }

  void documentToBeDestroyed(AcApDocument* doc) override;
  void documentBecameCurrent(AcApDocument* doc) override;

 private:
  std::map<AcApDocument*, T> m_dataMap;
};

extern AsdkDataManager<CDocData> g_docDataManager;

// Gives the current document its database reactor once (start-up and each new current document).
void attachDatabaseReactorToCurrentDocument();
// Removes and deletes every document's database reactor (plug-in unload).
void releaseDatabaseReactors();
