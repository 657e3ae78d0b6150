// Argument reading and results of the stand-in's automation servers.
#include "standin_dispargs.h"
#include "standin_win.h"

namespace standin {

namespace {
// The caller owns the converted variant and must clear it when it holds a BSTR; a failed
// conversion throws ComFailure with the conversion's own HRESULT.
VARIANT changed(const VARIANT& v, VARTYPE type) {
  VARIANT r;
  VariantInit(&r);
  HRESULT hr = VariantChangeType(&r, &v, 0, type);
  if (FAILED(hr)) throw ComFailure{hr};
  return r;
}

// Only five types have names; describedVariant writes any other as "VT" and its number, so a date
// gives "VT7".
const char* typeName(VARTYPE type) {
  switch (type) {
    case VT_I2:
      return "I2";
    case VT_I4:
      return "I4";
    case VT_BOOL:
      return "BOOL";
    case VT_BSTR:
      return "BSTR";
    case VT_R8:
      return "R8";
    default:
      return nullptr;
  }
}
}  // namespace

// Follows chains of variant references; a reference to any other type is returned as it is.
const VARIANT& referencedVariant(const VARIANT* v) {
  while (v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
  return *v;
}

// The omitted argument is recognized before conversion; a value without a text form yields only
// its type name.
std::string describedVariant(const VARIANT* p) {
  const VARIANT& v = referencedVariant(p);
  if (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND) return "missing";
  const char* name = typeName(v.vt);
  std::string type = name ? name : "VT" + std::to_string(v.vt);
  VARIANT text;
  VariantInit(&text);
  if (FAILED(VariantChangeType(&text, &v, 0, VT_BSTR))) return type;
  std::string out = type + ":" + narrow(std::wstring(text.bstrVal, SysStringLen(text.bstrVal)));
  VariantClear(&text);
  return out;
}

BSTR utf8Bstr(const std::string& utf8) {
  return SysAllocString(widen(utf8).c_str());
}

// Named arguments are the first cNamedArgs entries of rgvarg, and positional ones are taken from
// the end back. With cArgs 3 and one named put value, rgvarg[0] is the put value and m_positional
// is rgvarg[2], rgvarg[1].
DispArgs::DispArgs(const DISPPARAMS* params) {
  UINT named = params->cNamedArgs;
  for (UINT i = 0; i < named; ++i)
    if (params->rgdispidNamedArgs[i] == DISPID_PROPERTYPUT)
      m_put = &params->rgvarg[i];
    else
      throw ComFailure{DISP_E_NONAMEDARGS};
  for (UINT i = params->cArgs; i-- > named;) m_positional.push_back(&params->rgvarg[i]);
}

void DispArgs::expect(size_t n) const {
  if (m_positional.size() != n) throw ComFailure{DISP_E_BADPARAMCOUNT};
}

// Asking past the end means a required argument was left out, so it fails as not optional rather
// than as a bad count.
const VARIANT& DispArgs::at(size_t i) const {
  if (i >= m_positional.size()) throw ComFailure{DISP_E_PARAMNOTOPTIONAL};
  return referencedVariant(m_positional[i]);
}

// An empty variant counts as not given, just like the omitted-argument marker.
bool DispArgs::has(size_t i) const {
  if (i >= m_positional.size()) return false;
  const VARIANT& v = at(i);
  return !(v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND) && v.vt != VT_EMPTY;
}

const VARIANT& DispArgs::put() const {
  if (!m_put) throw ComFailure{DISP_E_PARAMNOTOPTIONAL};
  return referencedVariant(m_put);
}

LONG DispArgs::asLong(const VARIANT& v) {
  return changed(v, VT_I4).lVal;
}
double DispArgs::asDouble(const VARIANT& v) {
  return changed(v, VT_R8).dblVal;
}
bool DispArgs::asBool(const VARIANT& v) {
  return changed(v, VT_BOOL).boolVal != 0;
}
// The converted BSTR is freed once narrowed; a null BSTR gives an empty string.
std::string DispArgs::asText(const VARIANT& v) {
  VARIANT r = changed(v, VT_BSTR);
  std::string s = r.bstrVal ? narrow(std::wstring(r.bstrVal, SysStringLen(r.bstrVal))) : std::string();
  VariantClear(&r);
  return s;
}

// With no result variant the handed-over reference is released here, since nobody else would drop
// it.
void DispResult::setObject(IDispatch* object) {
  if (!m_out) {
    if (object) object->Release();
    return;
  }
  m_out->vt = VT_DISPATCH;
  m_out->pdispVal = object;
}

void DispResult::setText(const std::string& utf8) {
  if (!m_out) return;
  m_out->vt = VT_BSTR;
  m_out->bstrVal = utf8Bstr(utf8);
}

void DispResult::setLong(LONG v) {
  if (!m_out) return;
  m_out->vt = VT_I4;
  m_out->lVal = v;
}
void DispResult::setDouble(double v) {
  if (!m_out) return;
  m_out->vt = VT_R8;
  m_out->dblVal = v;
}
void DispResult::setBool(bool v) {
  if (!m_out) return;
  m_out->vt = VT_BOOL;
  m_out->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}
void DispResult::setDate(double v) {
  if (!m_out) return;
  m_out->vt = VT_DATE;
  m_out->date = v;
}
void DispResult::setNull() {
  if (m_out) m_out->vt = VT_NULL;
}

// Moves the value bitwise into the result; v is then marked empty, so a later VariantClear by the
// caller frees nothing twice.
void DispResult::setVariant(VARIANT& v) {
  if (m_out)
    *m_out = v;
  else
    VariantClear(&v);
  v.vt = VT_EMPTY;
}

// Every answered interface returns the same IDispatch pointer, with a reference added before it is
// handed out.
HRESULT DispatchObject::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch || answers(riid)) {
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// No object reports type information, which matches GetTypeInfo always failing.
HRESULT DispatchObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

}  // namespace standin
