// Host application services: the working database and the host's identity.
#pragma once
#include "dbmain.h"
HOST_API_BEGIN

class AcDbHostApplicationServices : public AcRxObject {
 public:
  AcDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(AcDbDatabase* db) { m_working = db; }
  // "acad" or "acadlt".
  const ACHAR* program() const { return m_program; }
  const ACHAR* product() const { return m_program; }
  int releaseMajorVersion() const { return m_major; }
  int releaseMinorVersion() const { return m_minor; }

 private:
  // The host sets its identity once at start.
  friend struct standin::DbAccess;
  AcDbDatabase* m_working = nullptr;
  CString m_program = _T("acad");
#ifdef CADHOST_RELEASE_16
  int m_major = 16, m_minor = 2;
#else
  int m_major = 19, m_minor = 1;
#endif
};

AcDbHostApplicationServices* acdbHostApplicationServices();

HOST_API_END
