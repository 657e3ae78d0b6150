// AcDbObjectIterator: walks a list of owned entities, such as a block reference's attributes.
#pragma once
#include "dbid.h"
HOST_API_BEGIN

class AcDbEntity;

class AcDbObjectIterator : public AcRxObject {
 public:
  explicit AcDbObjectIterator(const AcDbObjectIdArray& ids) : m_ids(ids) {}
  // Erased entries are skipped unless asked for.
  void start(bool atEnd = false);
  bool done() const { return m_pos < 0 || m_pos >= m_ids.length(); }
  void step(bool backwards = false, bool skipErased = true);
  AcDbObjectId objectId() const { return done() ? AcDbObjectId::kNull : m_ids[m_pos]; }
  // The entity at the current entry, not opened: open it by its id to read it.
  AcDbEntity* entity();
  bool seek(const AcDbObjectId& id);

 private:
  void skipErased(bool backwards);
  AcDbObjectIdArray m_ids;
  int m_pos = 0;
};

HOST_API_END
