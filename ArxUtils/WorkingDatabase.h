// Another drawing as the working database for the length of a scope: fields evaluated and objects
// made meanwhile belong to it, and the drawing before is back on every way out.
#pragma once
#include "dbapserv.h"

class CWorkingDatabaseScope {
 public:
  explicit CWorkingDatabaseScope(AcDbDatabase* db)
      : m_services(acdbHostApplicationServices()), m_previous(m_services->workingDatabase()) {
    m_services->setWorkingDatabase(db);
  }
  ~CWorkingDatabaseScope() { m_services->setWorkingDatabase(m_previous); }
  CWorkingDatabaseScope(const CWorkingDatabaseScope&) = delete;
  CWorkingDatabaseScope& operator=(const CWorkingDatabaseScope&) = delete;

 private:
  AcDbHostApplicationServices* m_services;
  AcDbDatabase* m_previous;
};
