// Object ids and handles.
#include "dbmain.h"
#include "standin_dbaccess.h"
#include "standin_assert.h"
#include "standin_dbtext.h"
#include <algorithm>
#include <cstdio>
#include "standin_hot.h"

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

namespace {
// Upper-case hexadecimal without leading zeros ("0" for the null handle).
size_t hexDigits(Adesk::UInt64 value, ACHAR* out) {
  ACHAR digits[16];
  size_t n = 0;
  do {
    digits[n++] = _T("0123456789ABCDEF")[value & 0xF];
    value >>= 4;
  } while (value);
  for (size_t i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  out[n] = 0;
  return n;
}
}  // namespace

#ifdef CADHOST_RELEASE_16
void AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer) const {
  if (buffer) hexDigits(m_value, buffer);
}
#else
bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t size) const {
  ACHAR text[17];
  const size_t n = hexDigits(m_value, text);
  if (!buffer || n + 1 > size) return false;
  std::copy(text, text + n + 1, buffer);
  return true;
}
#endif

CString standin::handleText(const AcDbHandle& h) {
  ACHAR text[17];
  hexDigits(h.value(), text);
  return text;
}

namespace {
// An id is the address of the host's record of its object, and the host follows it to answer
// any question about the id. An address no database made (an old id read from text, say) would
// bring the host down: here it stops the program with a message rather than answer.
void mustBeFollowable(const AcDbStub* stub) {
  if (stub && !standin::DbAccess::isPoolStub(stub)) {
    std::fprintf(stderr, "object id %p names nothing the host made: the host would follow it\n",
                 static_cast<const void*>(stub));
    STANDIN_ASSERT(!"object id followed that no database made");
  }
}
}  // namespace

// Past the check, the stub is one a database made: its own fields say whether it is live.
STANDIN_HOT bool AcDbObjectId::isValid() const {
  mustBeFollowable(m_stub);
  return m_stub && m_stub->db && m_stub->object;
}
bool AcDbObjectId::isErased() const {
  return isValid() && m_stub->erased;
}

// Erased, or owned (through any number of owners) by an erased object. A drawing read from a
// file has no owner cycle, but one made in memory may: the walk keeps one owner it passed and
// moves it on at every power of two steps, so that it meets it again within twice the cycle.
bool AcDbObjectId::isEffectivelyErased() const {
  if (!isValid()) return false;
  AcDbStub* kept = nullptr;
  size_t steps = 0, span = 1;
  for (AcDbObjectId id = *this; id.isValid(); id = id.m_stub->object->ownerId()) {
    if (id.m_stub->erased) return true;
    if (id.m_stub == kept) break;
    if (++steps == span) {
      kept = id.m_stub;
      steps = 0;
      span *= 2;
    }
  }
  return false;
}

AcDbHandle AcDbObjectId::handle() const {
  mustBeFollowable(m_stub);
  return m_stub ? m_stub->handle : AcDbHandle();
}
AcDbDatabase* AcDbObjectId::database() const {
  mustBeFollowable(m_stub);
  return m_stub ? m_stub->db : nullptr;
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
