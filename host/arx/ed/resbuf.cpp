// Result buffer chains: allocation, release and building from typed argument lists.
#include "adscodes.h"
#include "acutads.h"
#include "standin_resbuf.h"
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include "standin_hot.h"

// Maps both result types and DXF group codes to the kind of value they carry. The named result
// types are checked before the code ranges.
STANDIN_HOT AcRbValueKind acutRbValueKind(int t) {
  switch (t) {
    case RTSTR:
      return kRbString;
    case RTREAL:
    case RTANG:
    case RTORINT:
      return kRbReal;
    case RTPOINT:
    case RT3DPOINT:
      return kRbPoint;
    case RTSHORT:
      return kRbShort;
    case RTLONG:
      return kRbLong;
    case RTENAME:
    case RTPICKS:
      return kRbName;
    case RTINT64:
    case RTLONG_PTR:
      return kRbInt64;
    case RTNONE:
    case RTVOID:
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
      return kRbNone;
    case RTDXF0:
    case -4:
      return kRbString;
    default:
      break;
  }
  // DXF group codes, as the host types them.
  if (t >= 0 && t <= 9) return kRbString;
  if (t >= 10 && t <= 39) return kRbPoint;
  if (t >= 40 && t <= 59) return kRbReal;
  if (t >= 60 && t <= 79) return kRbShort;
  if (t >= 90 && t <= 99) return kRbLong;
  if (t >= 100 && t <= 109) return kRbString;
  if (t >= 160 && t <= 169) return kRbInt64;
  if (t >= 170 && t <= 179) return kRbShort;
  if (t >= 270 && t <= 289) return kRbShort;
  if (t >= 300 && t <= 309) return kRbString;
  if (t >= 310 && t <= 319) return kRbBinary;
  if (t >= 320 && t <= 369) return kRbName;
  if (t >= 370 && t <= 389) return kRbShort;
  if (t >= 390 && t <= 399) return kRbName;
  if (t >= 400 && t <= 409) return kRbShort;
  if (t >= 410 && t <= 419) return kRbString;
  if (t >= 420 && t <= 429) return kRbLong;
  if (t >= 430 && t <= 439) return kRbString;
  if (t >= 440 && t <= 459) return kRbLong;
  // Within 1000 to 1009, only 1004 holds binary data: 1000 gives a string and 1004 gives binary.
  if (t >= 1000 && t <= 1009) return t == 1004 ? kRbBinary : kRbString;
  if (t >= 1010 && t <= 1039) return kRbPoint;
  if (t >= 1040 && t <= 1059) return kRbReal;
  if (t >= 1060 && t <= 1070) return kRbShort;
  if (t == 1071) return kRbLong;
  // Codes in no range, such as 80 to 89 or 110 to 159, carry no value, so acutRelRb frees nothing
  // for them and acutBuildList reads no argument for them.
  return kRbNone;
}

namespace {
// Result buffers come from a free list of their own, as the host's small-block heap hands out
// its fixed-size blocks: the chain a cached field evaluation copies and releases costs no call
// into the C library's allocator. Each thread keeps its own list. The address-sanitizer build
// allocates each buffer alone, so that it still sees a buffer used after its release.
#if defined(__SANITIZE_ADDRESS__)
#define STANDIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STANDIN_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef STANDIN_ADDRESS_SANITIZER
struct FreeResbufs {
  resbuf* head = nullptr;
};
// Each thread pops and pushes only its own list, so no locking is needed. A buffer released on
// another thread joins that thread's list.
__attribute__((tls_model("initial-exec"))) thread_local FreeResbufs t_free;
const int kResbufsPerBlock = 64;

resbuf* takeResbuf() {
  // When the list is empty, 64 buffers are allocated in one block and linked through rbnext, the
  // last one ending the list.
  if (!t_free.head) {
    // Blocks stay for the life of the process, as the host's heap keeps its pages.
    auto* block = static_cast<resbuf*>(malloc(sizeof(resbuf) * kResbufsPerBlock));
    if (!block) return nullptr;
    for (int i = 0; i < kResbufsPerBlock; ++i)
      block[i].rbnext = i + 1 < kResbufsPerBlock ? &block[i + 1] : nullptr;
    t_free.head = block;
  }
  resbuf* rb = t_free.head;
  t_free.head = rb->rbnext;
  return rb;
}
// Only puts the buffer back on the list; acutRelRb frees its string or binary data first.
void giveResbuf(resbuf* rb) {
  rb->rbnext = t_free.head;
  t_free.head = rb;
}
#else
resbuf* takeResbuf() {
  return static_cast<resbuf*>(malloc(sizeof(resbuf)));
}
void giveResbuf(resbuf* rb) {
  free(rb);
}
#endif
}  // namespace

STANDIN_HOT resbuf* acutNewRb(int type) {
  auto* rb = takeResbuf();
  if (!rb) return nullptr;
  *rb = resbuf();
  rb->restype = static_cast<short>(type);
  return rb;
}

STANDIN_HOT int acutRelRb(resbuf* rb) {
  while (rb) {
    // rbnext is read before the buffer goes back to the list, where it gets overwritten. Null
    // input just gives RTNORM.
    resbuf* next = rb->rbnext;
    AcRbValueKind kind = acutRbValueKind(rb->restype);
    // The kind comes from the type, so only string and binary buffers own memory to free.
    if (kind == kRbString) free(rb->resval.rstring);
    if (kind == kRbBinary) free(rb->resval.rbinary.buf);
    giveResbuf(rb);
    rb = next;
  }
  return RTNORM;
}

namespace {
ACHAR* copyString(const ACHAR* s) {
  // Null is copied as an empty string, so every string buffer owns memory that acutRelRb can free.
  if (!s) s = _T("");
  size_t n = _tcslen(s);
  auto* out = static_cast<ACHAR*>(malloc((n + 1) * sizeof(ACHAR)));
  memcpy(out, s, (n + 1) * sizeof(ACHAR));
  return out;
}
}  // namespace

resbuf* acutBuildList(int type, ...) {
  va_list ap;
  va_start(ap, type);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // The list ends at type 0 or RTNONE. Each type takes one argument of its kind, except a kind of
  // none, which takes no argument: (RTSTR, s, RTREAL, 1.5, RTNONE) builds two buffers.
  for (int t = type; t != 0 && t != RTNONE; t = va_arg(ap, int)) {
    resbuf* rb = acutNewRb(t);
    switch (acutRbValueKind(t)) {
      case kRbString:
        rb->resval.rstring = copyString(va_arg(ap, const ACHAR*));
        break;
      case kRbReal:
        rb->resval.rreal = va_arg(ap, double);
        break;
      case kRbPoint: {
        const double* p = va_arg(ap, const double*);
        // A null point gives the origin.
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p ? p[i] : 0.0;
        break;
      }
      case kRbShort:
        // A short passed through the variable arguments arrives as an int.
        rb->resval.rint = static_cast<short>(va_arg(ap, int));
        break;
      case kRbLong:
        rb->resval.rlong = va_arg(ap, int32_t);
        break;
      case kRbInt64:
        rb->resval.mnInt64 = va_arg(ap, int64_t);
        break;
      case kRbName: {
        const Adesk::IntPtr* n = va_arg(ap, const Adesk::IntPtr*);
        rb->resval.rlname[0] = n ? n[0] : 0;
        rb->resval.rlname[1] = n ? n[1] : 0;
        break;
      }
      case kRbBinary: {
        const ads_binary* b = va_arg(ap, const ads_binary*);
        // A null or empty binary leaves clen at 0 and buf null.
        if (b && b->clen > 0) {
          rb->resval.rbinary.clen = b->clen;
          rb->resval.rbinary.buf = static_cast<char*>(malloc(static_cast<size_t>(b->clen)));
          memcpy(rb->resval.rbinary.buf, b->buf, static_cast<size_t>(b->clen));
        }
        break;
      }
      case kRbNone:
        break;
    }
    // Appending at the tail keeps the buffers in argument order.
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
  }
  va_end(ap);
  return head;
}
