// VARIANT life cycle (init, clear, copy) and safe arrays of any automation element type.
#include "oleauto.h"
#include "standin_ole.h"
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Counts arrays that have been created and not yet destroyed; standin::liveSafeArrayCount reports
// this number.
std::atomic<size_t> g_liveArrays{0};

// The element type lives in a header in front of the SAFEARRAY record.
struct ArrayHeader {
  // The element type of the array, read back through headerOf.
  VARTYPE vt;
  // Pads the header to 16 bytes, so the SAFEARRAY record that follows it starts 16 bytes into the
  // block.
  char pad[16 - sizeof(VARTYPE)];
};
static_assert(sizeof(ArrayHeader) == 16, "header keeps the array record aligned");

ArrayHeader* headerOf(SAFEARRAY* a) {
  // Steps back from the record to the start of its allocation block, which exists only for arrays
  // made by SafeArrayCreate.
  return reinterpret_cast<ArrayHeader*>(reinterpret_cast<char*>(a) - sizeof(ArrayHeader));
}

// Gives the bytes per element; 0 marks a type that arrays cannot hold, which SafeArrayCreate and
// VariantCopyInd refuse.
ULONG elementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_R8:
    case VT_DATE:
    case VT_CY:
    case VT_I8:
    case VT_UI8:
      return 8;
    case VT_BSTR:
      return sizeof(BSTR);
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return sizeof(void*);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

ULONG elementCount(const SAFEARRAY* a) {
  // The product of all dimension sizes, so a dimension of size 0 makes the count 0.
  ULONG n = 1;
  for (USHORT i = 0; i < a->cDims; ++i) n *= a->rgsabound[i].cElements;
  return n;
}

// Bound record of dimension dim (1-based, leftmost first).
const SAFEARRAYBOUND& boundOf(const SAFEARRAY* a, UINT dim) {
  // The record stores dimensions last first, so dimension 1 of a two-dimensional array is
  // rgsabound[1].
  return a->rgsabound[a->cDims - dim];
}

// Dimension 1 varies fastest in memory.
HRESULT offsetOf(SAFEARRAY* a, const LONG* indices, size_t* offset) {
  // For bounds of 3 elements from 0 and 4 from 1, the indices (2, 3) give 2 + (3 - 1) * 3 = 8,
  // which is then multiplied by cbElements.
  size_t pos = 0, stride = 1;
  for (UINT d = 1; d <= a->cDims; ++d) {
    const SAFEARRAYBOUND& b = boundOf(a, d);
    LONG i = indices[d - 1] - b.lLbound;
    // Each index must lie between its dimension's lower bound and its last element.
    if (i < 0 || static_cast<ULONG>(i) >= b.cElements) return DISP_E_BADINDEX;
    pos += static_cast<size_t>(i) * stride;
    stride *= b.cElements;
  }
  *offset = pos * a->cbElements;
  return S_OK;
}

// Releases what an element owns and sets it to null, so a second clear finds nothing to release;
// plain values are left untouched.
void clearElement(VARTYPE vt, void* p) {
  switch (vt) {
    case VT_BSTR:
      SysFreeString(*static_cast<BSTR*>(p));
      *static_cast<BSTR*>(p) = nullptr;
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown*& u = *static_cast<IUnknown**>(p);
      if (u) u->Release();
      u = nullptr;
      break;
    }
    case VT_VARIANT:
      VariantClear(static_cast<VARIANT*>(p));
      break;
    default:
      break;
  }
}

// Strings are duplicated, interfaces AddRef'd and variants deep-copied, so dest owns its own
// value; other types are copied byte for byte.
HRESULT copyElement(VARTYPE vt, void* dest, const void* src, ULONG size) {
  switch (vt) {
    case VT_BSTR: {
      BSTR s = *static_cast<const BSTR*>(src);
      *static_cast<BSTR*>(dest) = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
      return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown* u = *static_cast<IUnknown* const*>(src);
      if (u) u->AddRef();
      *static_cast<IUnknown**>(dest) = u;
      return S_OK;
    }
    case VT_VARIANT:
      // dest is initialised first so that VariantCopy does not try to release whatever bytes were
      // there.
      VariantInit(static_cast<VARIANT*>(dest));
      return VariantCopy(static_cast<VARIANT*>(dest), static_cast<const VARIANT*>(src));
    default:
      std::memcpy(dest, src, size);
      return S_OK;
  }
}
}  // namespace

void VariantInit(VARIANTARG* v) {
  if (!v) return;
  // Zeroes the whole union so that no stale pointer remains.
  std::memset(v, 0, sizeof *v);
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* v) {
  if (!v) return E_INVALIDARG;
  // A VT_BYREF variant does not own what it points to, so nothing is freed for it.
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      if (v->parray) SafeArrayDestroy(v->parray);
    } else {
      switch (v->vt) {
        case VT_BSTR:
          SysFreeString(v->bstrVal);
          break;
        case VT_DISPATCH:
          if (v->pdispVal) v->pdispVal->Release();
          break;
        case VT_UNKNOWN:
          if (v->punkVal) v->punkVal->Release();
          break;
        default:
          break;
      }
    }
  }
  // Every path ends zeroed and VT_EMPTY, so clearing a variant twice releases nothing the second
  // time.
  std::memset(v, 0, sizeof *v);
  v->vt = VT_EMPTY;
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (dest == src) return S_OK;
  VARIANT copy;
  std::memcpy(&copy, src, sizeof copy);
  // The copy is built before dest is cleared, so a failed array copy returns with dest unchanged;
  // by-reference variants copy only the pointer.
  if (!(src->vt & VT_BYREF)) {
    if (src->vt & VT_ARRAY) {
      copy.parray = nullptr;
      if (src->parray) {
        HRESULT hr = SafeArrayCopy(src->parray, &copy.parray);
        if (FAILED(hr)) return hr;
      }
    } else if (src->vt == VT_BSTR) {
      copy.bstrVal = src->bstrVal ? SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal)) : nullptr;
    } else if (src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) {
      // The pointer came across with the memcpy, and the AddRef gives the copy its own reference.
      if (src->punkVal) src->punkVal->AddRef();
    }
  }
  VariantClear(dest);
  std::memcpy(dest, &copy, sizeof copy);
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANTARG* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (!(src->vt & VT_BYREF)) return VariantCopy(dest, src);
  VARIANT value;
  VariantInit(&value);
  VARTYPE vt = src->vt & ~VT_BYREF;
  // A reference to a VARIANT is followed until a value that is not a reference is found.
  if (vt == VT_VARIANT) return VariantCopyInd(dest, src->pvarVal);
  value.vt = vt;
  if (vt & VT_ARRAY)
    value.parray = *src->pparray;
  else {
    ULONG size = elementSize(vt);
    if (!size) return DISP_E_BADVARTYPE;
    // Reads the pointed-to value into the start of the zeroed union, so VT_BYREF|VT_I2 copies 2
    // bytes.
    std::memcpy(&value.llVal, src->byref, size);
  }
  // VariantCopy then duplicates any borrowed string or interface for dest.
  return VariantCopy(dest, &value);  // value only borrows: not cleared
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds) {
  ULONG size = elementSize(vt);
  if (!size || dims == 0 || !bounds) return nullptr;
  // SAFEARRAY already holds one bound, so only dims - 1 more are added, after the 16-byte header.
  size_t bytes = sizeof(ArrayHeader) + sizeof(SAFEARRAY) + (dims - 1) * sizeof(SAFEARRAYBOUND);
  char* block = static_cast<char*>(std::calloc(1, bytes));
  if (!block) return nullptr;
  reinterpret_cast<ArrayHeader*>(block)->vt = vt;
  SAFEARRAY* a = reinterpret_cast<SAFEARRAY*>(block + sizeof(ArrayHeader));
  a->cDims = static_cast<USHORT>(dims);
  a->cbElements = size;
  a->fFeatures = FADF_HAVEVARTYPE | (vt == VT_BSTR       ? FADF_BSTR
                                     : vt == VT_VARIANT  ? FADF_VARIANT
                                     : vt == VT_DISPATCH ? FADF_DISPATCH
                                     : vt == VT_UNKNOWN  ? FADF_UNKNOWN
                                                         : 0);
  // The caller lists dimension 1 first; the record keeps the last dimension first.
  for (UINT d = 0; d < dims; ++d) a->rgsabound[dims - 1 - d] = bounds[d];
  ULONG count = elementCount(a);
  // Every element starts zeroed, meaning null strings, null interfaces and VT_EMPTY variants; a
  // zero count still gets one element, so pvData is not null.
  a->pvData = std::calloc(count ? count : 1, size);
  if (!a->pvData) {
    std::free(block);
    return nullptr;
  }
  ++g_liveArrays;
  return a;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements) {
  // SafeArrayCreateVector(VT_I4, 1, 3) gives the indices 1 to 3.
  SAFEARRAYBOUND b{elements, lowerBound};
  return SafeArrayCreate(vt, 1, &b);
}

HRESULT SafeArrayDestroy(SAFEARRAY* a) {
  if (!a) return S_OK;
  // A locked array, from SafeArrayLock or SafeArrayAccessData, is left intact and the call fails.
  if (a->cLocks) return DISP_E_ARRAYISLOCKED;
  VARTYPE vt = headerOf(a)->vt;
  ULONG count = elementCount(a);
  // The strings, interfaces and variants in the elements are released before the storage is freed.
  for (ULONG i = 0; i < count; ++i) clearElement(vt, static_cast<char*>(a->pvData) + i * a->cbElements);
  std::free(a->pvData);
  // The block starts at the header, not at the SAFEARRAY record.
  std::free(headerOf(a));
  --g_liveArrays;
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* a, SAFEARRAY** out) {
  if (!a || !out) return E_INVALIDARG;
  std::vector<SAFEARRAYBOUND> bounds(a->cDims);
  // Bounds are read back in caller order, so SafeArrayCreate reverses them again and the copy gets
  // the same layout.
  for (UINT d = 1; d <= a->cDims; ++d) bounds[d - 1] = boundOf(a, d);
  VARTYPE vt = headerOf(a)->vt;
  SAFEARRAY* c = SafeArrayCreate(vt, a->cDims, bounds.data());
  if (!c) return E_OUTOFMEMORY;
  ULONG count = elementCount(a);
  // Elements keep their positions, so an index means the same thing in the copy.
  for (ULONG i = 0; i < count; ++i)
    copyElement(vt, static_cast<char*>(c->pvData) + i * a->cbElements,
                static_cast<char*>(a->pvData) + i * a->cbElements, a->cbElements);
  *out = c;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* a) {
  return a ? a->cDims : 0;
}
UINT SafeArrayGetElemsize(SAFEARRAY* a) {
  return a ? a->cbElements : 0;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* a, VARTYPE* vt) {
  if (!a || !vt) return E_INVALIDARG;
  *vt = headerOf(a)->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* a, UINT dim, LONG* bound) {
  if (!a || !bound) return E_INVALIDARG;
  if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
  *bound = boundOf(a, dim).lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* a, UINT dim, LONG* bound) {
  if (!a || !bound) return E_INVALIDARG;
  if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
  // The upper bound is the lower bound plus the count minus one, so 3 elements from 1 give 3 and 0
  // elements give the lower bound minus one.
  const SAFEARRAYBOUND& b = boundOf(a, dim);
  *bound = b.lLbound + static_cast<LONG>(b.cElements) - 1;
  return S_OK;
}

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* a, LONG* indices, void** element) {
  if (!a || !indices || !element) return E_INVALIDARG;
  size_t off = 0;
  HRESULT hr = offsetOf(a, indices, &off);
  if (FAILED(hr)) return hr;
  *element = static_cast<char*>(a->pvData) + off;
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* a, LONG* indices, void* value) {
  void* p = nullptr;
  HRESULT hr = SafeArrayPtrOfIndex(a, indices, &p);
  if (FAILED(hr)) return hr;
  // value is checked only after the index, so a bad index reports DISP_E_BADINDEX first.
  if (!value) return E_INVALIDARG;
  // The caller gets its own copy, a fresh BSTR or an AddRef'd interface, which it must release.
  return copyElement(headerOf(a)->vt, value, p, a->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* a, LONG* indices, void* value) {
  void* p = nullptr;
  HRESULT hr = SafeArrayPtrOfIndex(a, indices, &p);
  if (FAILED(hr)) return hr;
  VARTYPE vt = headerOf(a)->vt;
  // A BSTR or an interface is passed by value, the others by address.
  if (vt == VT_BSTR || vt == VT_DISPATCH || vt == VT_UNKNOWN) {
    char tmp[sizeof(void*)];
    // value is itself the BSTR or interface pointer, so its bytes are copied into tmp to serve as
    // the source element.
    std::memcpy(tmp, &value, sizeof(void*));
    // The old element is released before the new one is copied in, and the caller keeps ownership
    // of what it passed.
    clearElement(vt, p);
    return copyElement(vt, p, tmp, a->cbElements);
  }
  if (!value) return E_INVALIDARG;
  clearElement(vt, p);
  return copyElement(vt, p, value, a->cbElements);
}

HRESULT SafeArrayAccessData(SAFEARRAY* a, void** data) {
  if (!a || !data) return E_INVALIDARG;
  // Each access adds a lock that SafeArrayUnaccessData removes, and SafeArrayDestroy refuses while
  // any lock remains.
  ++a->cLocks;
  *data = a->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* a) {
  return SafeArrayUnlock(a);
}

HRESULT SafeArrayLock(SAFEARRAY* a) {
  if (!a) return E_INVALIDARG;
  ++a->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* a) {
  if (!a) return E_INVALIDARG;
  // Unlocking an array that is not locked fails instead of wrapping the counter.
  if (!a->cLocks) return E_UNEXPECTED;
  --a->cLocks;
  return S_OK;
}

namespace standin {
size_t liveSafeArrayCount() {
  return g_liveArrays;
}
}  // namespace standin

INT SysReAllocString(BSTR* target, const OLECHAR* s) {
  if (!target) return FALSE;
  // The new string is made before the old one is freed, so when allocation fails for non-null
  // text, target is left unchanged and FALSE is returned.
  BSTR fresh = SysAllocString(s);
  if (s && !fresh) return FALSE;
  SysFreeString(*target);
  *target = fresh;
  return TRUE;
}
