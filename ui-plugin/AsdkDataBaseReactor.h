// The database reactor each open document gets: it notes the first table modified while a
// table-editing command runs.
#pragma once
#include "StdAfx.h"
#include "rxobject.h"

class AsdkDataBaseReactor : public AcDbDatabaseReactor {
 public:
  ACRX_DECLARE_MEMBERS(AsdkDataBaseReactor);
  explicit AsdkDataBaseReactor(AcDbDatabase* db = nullptr);
  ~AsdkDataBaseReactor() override;

  void objectAppended(const AcDbDatabase* db, const AcDbObject* obj) override;
  void objectModified(const AcDbDatabase* db, const AcDbObject* obj) override;
  void objectErased(const AcDbDatabase* db, const AcDbObject* obj,
                    Adesk::Boolean erased = Adesk::kTrue) override;

  virtual void Attach(AcDbDatabase* db);
  virtual void Detach();
  virtual AcDbDatabase* Subject() const { return m_database; }
  virtual bool IsAttached() const { return m_database != nullptr; }

 private:
  AcDbDatabase* m_database = nullptr;
};
