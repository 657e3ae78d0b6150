// Object ids and handles.
#include "dbmain.h"
#include "standin_dbaccess.h"

const AcDbObjectId AcDbObjectId::kNull;

AcDbHandle::AcDbHandle(const ACHAR* hex) : m_value(0) {
  if (!hex) return;
  Adesk::UInt64 v = 0;
  int digits = 0;
  for (const ACHAR* p = hex; *p; ++p) {
    int d;
    if (*p >= '0' && *p <= '9')
      d = *p - '0';
    else if (*p >= 'a' && *p <= 'f')
      d = *p - 'a' + 10;
    else if (*p >= 'A' && *p <= 'F')
      d = *p - 'A' + 10;
    else
      return;
    if (++digits > 16) return;
    v = (v << 4) | static_cast<Adesk::UInt64>(d);
  }
  m_value = v;
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t size) const {
  CString t = text();
  if (!buffer || static_cast<size_t>(t.GetLength()) + 1 > size) return false;
  _tcscpy(buffer, t);
  return true;
}

CString AcDbHandle::text() const {
  CString t;
  t.Format(_T("%llX"), static_cast<unsigned long long>(m_value));
  return t;
}

bool AcDbObjectId::isValid() const {
  return standin::DbAccess::isLiveStub(m_stub) && m_stub->object;
}
bool AcDbObjectId::isErased() const {
  return isValid() && m_stub->erased;
}

// Erased, or owned (through any number of owners) by an erased object.
bool AcDbObjectId::isEffectivelyErased() const {
  if (!isValid()) return false;
  for (AcDbObjectId id = *this; id.isValid(); id = id.m_stub->object->ownerId()) {
    if (id.m_stub->erased) return true;
    if (id.m_stub->object->ownerId() == id) break;
  }
  return false;
}

AcDbHandle AcDbObjectId::handle() const {
  return m_stub ? m_stub->handle : AcDbHandle();
}
AcDbDatabase* AcDbObjectId::database() const {
  return standin::DbAccess::isLiveStub(m_stub) ? m_stub->db : nullptr;
}
AcRxClass* AcDbObjectId::objectClass() const {
  return isValid() ? m_stub->object->isA() : nullptr;
}
Adesk::IntDbId AcDbObjectId::asOldId() const {
  return static_cast<Adesk::IntDbId>(reinterpret_cast<intptr_t>(m_stub));
}
AcDbObjectId& AcDbObjectId::setFromOldId(Adesk::IntDbId oldId) {
  m_stub = reinterpret_cast<AcDbStub*>(static_cast<intptr_t>(oldId));
  return *this;
}

bool AcDbObjectIdArray::contains(const AcDbObjectId& id) const {
  int i;
  return find(id, i);
}
bool AcDbObjectIdArray::find(const AcDbObjectId& id, int& index) const {
  for (size_t i = 0; i < size(); ++i)
    if ((*this)[i] == id) {
      index = static_cast<int>(i);
      return true;
    }
  return false;
}
