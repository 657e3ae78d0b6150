// Iterators over owned entities.
#include "dbobjiter.h"
#include "standin_dbaccess.h"
#include "dbents.h"

void AcDbObjectIterator::start(bool atEnd) {
  // On an empty list, atEnd gives position -1, so done() is true at once.
  m_pos = atEnd ? m_ids.length() - 1 : 0;
  skipErased(atEnd);
}

void AcDbObjectIterator::step(bool backwards, bool skip) {
  m_pos += backwards ? -1 : 1;
  if (skip) skipErased(backwards);
}

void AcDbObjectIterator::skipErased(bool backwards) {
  while (!done() && (!m_ids[m_pos].isValid() || m_ids[m_pos].isErased())) m_pos += backwards ? -1 : 1;
}

AcDbEntity* AcDbObjectIterator::entity() {
  AcDbObjectId id = objectId();
  // Null when the id is invalid or the object is not an entity. Nothing is opened.
  return id.isValid() ? AcDbEntity::cast(id.stub()->object) : nullptr;
}

bool AcDbObjectIterator::seek(const AcDbObjectId& id) {
  return m_ids.find(id, m_pos);
}
