// AcValue: typed values and their text under a field format string.
#include "AcValue.h"
#include "valueformat.h"
#include "dbstring_impl.h"
#include "standin_rxclass.h"
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include "standin_hot.h"

ACRX_HOST_DEFINE_MEMBERS(AcValue, AcRxObject)

struct AcValue::SharedText::Block {
  // The number of SharedText copies pointing at this block; the last one to let go frees it.
  std::atomic<int> refs;
  int length;
  // The characters run past the struct's end: chars[1] places the first, and malloc in assign
  // sizes the rest.
  ACHAR chars[1];
};

// An empty text holds no block.
void AcValue::SharedText::assign(const ACHAR* s) {
  const size_t n = s ? _tcslen(s) : 0;
  Block* block = nullptr;
  if (n) {
    // The size is the header up to chars plus n characters and a terminator; for example, 5
    // characters need offsetof(Block, chars) + 6 * sizeof(ACHAR).
    block = static_cast<Block*>(malloc(offsetof(Block, chars) + (n + 1) * sizeof(ACHAR)));
    if (!block) throw std::bad_alloc();
    // malloc gives raw memory, so the atomic count is constructed in place; release runs its
    // destructor before free.
    new (&block->refs) std::atomic<int>(1);
    block->length = static_cast<int>(n);
    memcpy(block->chars, s, (n + 1) * sizeof(ACHAR));
  }
  // The new block is filled before the old one is released, so assigning a value's own text reads
  // s while it is still alive.
  release();
  m_block = block;
}
STANDIN_HOT const ACHAR* AcValue::SharedText::c_str() const {
  return m_block ? m_block->chars : _T("");
}
int AcValue::SharedText::length() const {
  return m_block ? m_block->length : 0;
}
// Copies of one value share the block: telling them equal needs no look at the characters.
STANDIN_HOT bool AcValue::SharedText::operator==(const SharedText& o) const {
  // The same block, including both texts being empty (null), is equal at once.
  if (m_block == o.m_block) return true;
  if (length() != o.length()) return false;
  return memcmp(c_str(), o.c_str(), static_cast<size_t>(length()) * sizeof(ACHAR)) == 0;
}
STANDIN_HOT void AcValue::SharedText::hold() const {
  // Adding a reference needs no ordering, since the caller already holds one; the acq_rel in
  // release orders the final free after every other holder's use.
  if (m_block) m_block->refs.fetch_add(1, std::memory_order_relaxed);
}
STANDIN_HOT void AcValue::SharedText::release() {
  // Only the holder that takes the count from 1 to 0 frees the block; every holder clears its
  // pointer.
  if (m_block && m_block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    m_block->refs.~atomic();
    free(m_block);
  }
  m_block = nullptr;
}

bool AcValue::get(Adesk::Int32& v) const {
  if (m_type != kLong && m_type != kDouble) return false;
  // A kDouble is cut toward zero, so 2.9 gives 2.
  v = static_cast<Adesk::Int32>(m_point.x);
  return true;
}
bool AcValue::get(double& v) const {
  if (m_type != kLong && m_type != kDouble && m_type != kDate) return false;
  v = m_point.x;
  return true;
}
STANDIN_HOT bool AcValue::get(const ACHAR*& s) const {
  if (m_type != kString) return false;
  s = m_text.c_str();
  return true;
}
bool AcValue::get(ACHAR*& s) const {
  if (m_type != kString) return false;
  s = static_cast<ACHAR*>(malloc((static_cast<size_t>(m_text.length()) + 1) * sizeof(ACHAR)));
  _tcscpy(s, m_text.c_str());
  return true;
}
bool AcValue::get(AcGePoint3d& p) const {
  if (m_type != k3dPoint) return false;
  p = m_point;
  return true;
}

CString AcValue::format(const ACHAR* formatString) const {
  // An explicit format string overrides the one stored with the value.
  const ACHAR* fmt = formatString ? formatString : m_format.c_str();
  switch (m_type) {
    case kString:
      return m_text.c_str();
    case kLong:
      return acFormatNumber(m_point.x, fmt, true);
    case kDouble:
      return acFormatNumber(m_point.x, fmt, false);
    case kDate:
      // A date is formatted as its stored number.
      return acFormatNumber(m_point.x, fmt, false);
    case k3dPoint:
      // Each coordinate is formatted under the same string; with no format, point (1,2,3) becomes
      // "(" + x + "," + y + "," + z + ")".
      return _T("(") + acFormatNumber(m_point.x, fmt, false) + _T(",") +
             acFormatNumber(m_point.y, fmt, false) + _T(",") + acFormatNumber(m_point.z, fmt, false) +
             _T(")");
    default:
      return CString();
  }
}

CString standin::formatValue(const AcValue& value, const ACHAR* formatString) {
  return value.format(formatString);
}

bool AcValue::format(const ACHAR* formatString, ACHAR*& out) const {
  CString s = format(formatString);
  // A malloc'd copy, which acutDelString frees.
  out = static_cast<ACHAR*>(malloc((static_cast<size_t>(s.GetLength()) + 1) * sizeof(ACHAR)));
  _tcscpy(out, s);
  return true;
}

ACHAR* AcValue::format(FormatOption option) const {
  // The cast selects the CString overload with no format string, so the value's own stored format
  // applies.
  CString s = format(static_cast<const ACHAR*>(nullptr));
  if (option & kIgnoreMtextFormat) s = standin::stripMTextFormat(s);
  return standin::newString(s);
}

void acutDelString(ACHAR*& s) {
  free(s);
  s = nullptr;
}
