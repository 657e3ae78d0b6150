// Object ids and handles.
#pragma once
#include "acarray.h"
#include "rxobject.h"
HOST_API_BEGIN

class AcDbDatabase;
class AcDbObject;
struct AcDbStub;

class AcDbHandle {
 public:
  AcDbHandle() : m_value(0) {}
  AcDbHandle(Adesk::UInt64 v) : m_value(v) {}
  // From hexadecimal text; text that is not a handle gives the null handle.
  explicit AcDbHandle(const ACHAR* hex);
  bool isNull() const { return m_value == 0; }
  void setNull() { m_value = 0; }
  Adesk::UInt64 value() const { return m_value; }
  // Upper-case hexadecimal without leading zeros: at most 16 digits and the terminating zero.
#ifdef CADHOST_RELEASE_16
  void getIntoAsciiBuffer(ACHAR* buffer) const;
#else
  bool getIntoAsciiBuffer(ACHAR* buffer, size_t size) const;
  template <size_t N>
  bool getIntoAsciiBuffer(ACHAR (&buffer)[N]) const {
    return getIntoAsciiBuffer(buffer, N);
  }
#endif
  AcDbHandle& operator++() {
    ++m_value;
    return *this;
  }
  bool operator==(const AcDbHandle& o) const {
    return m_value == o.m_value;
  }
  bool operator!=(const AcDbHandle& o) const {
    return m_value != o.m_value;
  }
  bool operator<(const AcDbHandle& o) const {
    return m_value < o.m_value;
  }

 private:
  Adesk::UInt64 m_value;
};

class AcDbObjectId {
 public:
  AcDbObjectId() : m_stub(nullptr) {}
  explicit AcDbObjectId(AcDbStub* stub) : m_stub(stub) {}
  static const AcDbObjectId kNull;
  bool isNull() const { return m_stub == nullptr; }
  void setNull() { m_stub = nullptr; }
  // Valid: names an object that is still known to a live database.
  bool isValid() const;
  bool isErased() const;
  bool isEffectivelyErased() const;
  AcDbHandle handle() const;
  AcDbDatabase* database() const;
  AcDbDatabase* originalDatabase() const { return database(); }
  AcRxClass* objectClass() const;
  // The old-id form is 64 bits wide here, so no id is ever truncated.
  Adesk::IntDbId asOldId() const;
  AcDbObjectId& setFromOldId(Adesk::IntDbId oldId);
  AcDbStub* stub() const { return m_stub; }
  bool operator==(const AcDbObjectId& o) const { return m_stub == o.m_stub; }
  bool operator!=(const AcDbObjectId& o) const { return m_stub != o.m_stub; }
  bool operator<(const AcDbObjectId& o) const { return m_stub < o.m_stub; }

 private:
  AcDbStub* m_stub;
};

typedef AcArray<AcDbObjectId> AcDbObjectIdArray;

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
}

HOST_API_END
