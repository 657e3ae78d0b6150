// COleSafeArray: a VARIANT holding a safe array, with MFC's habit of raising COleException
// where the array call fails.
#include "afxdisp.h"

namespace {
// Turns any failing HRESULT into a thrown COleException, so the callers below never see an error
// code.
void check(HRESULT hr) {
  if (FAILED(hr)) AfxThrowOleException(hr);
}
}  // namespace

void COleSafeArray::Create(VARTYPE vtSrc, DWORD dims, DWORD* elements) {
  // Every lower bound is 0, so an element count of 5 gives indices 0 through 4.
  if (!elements || dims == 0) AfxThrowOleException(E_INVALIDARG);
  std::vector<SAFEARRAYBOUND> bounds(dims);
  for (DWORD i = 0; i < dims; ++i) bounds[i] = {static_cast<ULONG>(elements[i]), 0};
  Create(vtSrc, dims, bounds.data());
}

void COleSafeArray::Create(VARTYPE vtSrc, DWORD dims, SAFEARRAYBOUND* bounds) {
  if (!bounds || dims == 0) AfxThrowOleException(E_INVALIDARG);
  // Releases whatever this variant held before (a string, an interface or an array), so reusing
  // the object leaks nothing.
  Clear();
  SAFEARRAY* array = SafeArrayCreate(vtSrc, static_cast<UINT>(dims), bounds);
  // SafeArrayCreate also answers null for an element type it has no size for, and that case is
  // reported here as out of memory too.
  if (!array) AfxThrowOleException(E_OUTOFMEMORY);
  vt = static_cast<VARTYPE>(vtSrc | VT_ARRAY);
  parray = array;
}

void COleSafeArray::CreateOneDim(VARTYPE vtSrc, DWORD elements, const void* srcData, long lowerBound) {
  SAFEARRAYBOUND bound = {static_cast<ULONG>(elements), static_cast<LONG>(lowerBound)};
  Create(vtSrc, 1, &bound);
  if (!srcData || elements == 0) return;
  // Source elements are read GetElemSize bytes apart and stored at lowerBound + i; with lowerBound
  // 1 and three elements the indices are 1, 2 and 3.
  for (DWORD i = 0; i < elements; ++i) {
    long index = lowerBound + static_cast<long>(i);
    const char* element = static_cast<const char*>(srcData) + i * GetElemSize();
    // Texts and interfaces are handed over by value, the rest by address.
    if (vtSrc == VT_BSTR || vtSrc == VT_DISPATCH || vtSrc == VT_UNKNOWN)
      PutElement(&index, *reinterpret_cast<void* const*>(element));
    else
      PutElement(&index, const_cast<char*>(element));
  }
}

void COleSafeArray::Clear() {
  check(VariantClear(this));
}

void COleSafeArray::Destroy() {
  if (!(vt & VT_ARRAY)) AfxThrowOleException(E_INVALIDARG);
  check(SafeArrayDestroy(parray));
  // Resetting to VT_EMPTY stops a later Clear from destroying the freed array a second time.
  VariantInit(this);
}

void COleSafeArray::Attach(VARIANT& src) {
  if (!(src.vt & VT_ARRAY)) AfxThrowOleException(E_INVALIDARG);
  Clear();
  *static_cast<VARIANT*>(this) = src;
  // src is emptied so that only this object will release the array.
  VariantInit(&src);
}

VARIANT COleSafeArray::Detach() {
  // The caller now owns the array and must clear the returned VARIANT.
  VARIANT out = *this;
  VariantInit(this);
  return out;
}

DWORD COleSafeArray::GetDim() {
  return SafeArrayGetDim(parray);
}

DWORD COleSafeArray::GetElemSize() {
  return (vt & VT_ARRAY) ? SafeArrayGetElemsize(parray) : 0;
}

void COleSafeArray::GetLBound(DWORD dim, long* bound) {
  LONG b = 0;
  // A variant that is not an array passes null, which makes the call fail with E_INVALIDARG and
  // throw.
  check(SafeArrayGetLBound((vt & VT_ARRAY) ? parray : nullptr, static_cast<UINT>(dim), &b));
  *bound = b;
}

void COleSafeArray::GetUBound(DWORD dim, long* bound) {
  LONG b = 0;
  check(SafeArrayGetUBound((vt & VT_ARRAY) ? parray : nullptr, static_cast<UINT>(dim), &b));
  *bound = b;
}

void COleSafeArray::GetElement(long* indices, void* data) {
  if (!(vt & VT_ARRAY)) AfxThrowOleException(E_INVALIDARG);
  // Copies one index per dimension into LONG storage, because long and LONG need not have the same
  // width.
  std::vector<LONG> at(indices, indices + GetDim());
  check(SafeArrayGetElement(parray, at.data(), data));
}

void COleSafeArray::PutElement(long* indices, void* data) {
  if (!(vt & VT_ARRAY)) AfxThrowOleException(E_INVALIDARG);
  std::vector<LONG> at(indices, indices + GetDim());
  // For BSTR and interface arrays, data is the pointer itself and not its address, as CreateOneDim
  // passes it.
  check(SafeArrayPutElement(parray, at.data(), data));
}
