// IDispatch for every object of the host's automation model.
#include "acadobject.h"
#include "standin_automation.h"
#include "standin_win.h"
#include "standin_cstring.h"
#include <new>

namespace acadauto {

namespace {
bool g_recording = false;
std::vector<standin::AutomationCall> g_calls;
long g_live = 0;

const VARIANT& referenced(const VARIANT* v) {
  while (v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
  return *v;
}

std::string described(const VARIANT* p) {
  const VARIANT& v = referenced(p);
  std::string type = v.vt == VT_I2     ? "I2"
                     : v.vt == VT_I4   ? "I4"
                     : v.vt == VT_BOOL ? "BOOL"
                     : v.vt == VT_BSTR ? "BSTR"
                                       : "VT" + std::to_string(v.vt);
  VARIANT text;
  VariantInit(&text);
  if (FAILED(VariantChangeType(&text, &v, 0, VT_BSTR))) return type;
  std::string out = type + ":" + standin::narrow(std::wstring(text.bstrVal, SysStringLen(text.bstrVal)));
  VariantClear(&text);
  return out;
}

VARIANT changed(const VARIANT& v, VARTYPE type) {
  VARIANT r;
  VariantInit(&r);
  HRESULT hr = VariantChangeType(&r, &v, 0, type);
  if (FAILED(hr)) throw ComFailure{hr};
  return r;
}

BSTR bstr(const std::string& utf8) {
  return SysAllocString(standin::widen(utf8).c_str());
}
}  // namespace

Args::Args(const DISPPARAMS* params) {
  UINT named = params->cNamedArgs;
  for (UINT i = 0; i < named; ++i)
    if (params->rgdispidNamedArgs[i] == DISPID_PROPERTYPUT)
      m_put = &params->rgvarg[i];
    else
      throw ComFailure{DISP_E_NONAMEDARGS};
  for (UINT i = params->cArgs; i-- > named;) m_positional.push_back(&params->rgvarg[i]);
}

const VARIANT& Args::at(size_t i) const {
  if (i >= m_positional.size()) throw ComFailure{DISP_E_PARAMNOTOPTIONAL};
  return referenced(m_positional[i]);
}

void Args::expect(size_t n) const {
  if (m_positional.size() != n) throw ComFailure{DISP_E_BADPARAMCOUNT};
}

LONG Args::toLong(size_t i) const {
  VARIANT r = changed(at(i), VT_I4);
  return r.lVal;
}

bool Args::toBool(size_t i) const {
  VARIANT r = changed(at(i), VT_BOOL);
  return r.boolVal != 0;
}

bool Args::isText(size_t i) const {
  return at(i).vt == VT_BSTR;
}

CString Args::toText(size_t i) const {
  VARIANT r = changed(at(i), VT_BSTR);
  std::string s = standin::narrow(std::wstring(r.bstrVal, SysStringLen(r.bstrVal)));
  VariantClear(&r);
  return standin::fromUtf8(s);
}

LONG Args::putLong() const {
  if (!m_put) throw ComFailure{DISP_E_PARAMNOTOPTIONAL};
  VARIANT r = changed(referenced(m_put), VT_I4);
  return r.lVal;
}

void Result::setObject(IDispatch* object) {
  if (!m_out) {
    object->Release();
    return;
  }
  m_out->vt = VT_DISPATCH;
  m_out->pdispVal = object;
}

void Result::setText(const CString& text) {
  if (!m_out) return;
  m_out->vt = VT_BSTR;
  m_out->bstrVal = bstr(standin::utf8(text));
}

void Result::setLong(LONG v) {
  if (!m_out) return;
  m_out->vt = VT_I4;
  m_out->lVal = v;
}

size_t insertionPoint(LONG index, size_t size) {
  if (index < 0) throw AcadError{"Invalid argument Index in insertion"};
  return std::min(static_cast<size_t>(index), size);
}

size_t itemIndex(LONG index, size_t size) {
  if (index < 0 || static_cast<size_t>(index) >= size) throw AcadError{"Invalid index"};
  return static_cast<size_t>(index);
}

AcadObject::AcadObject(const char* className) : m_class(className) {
  ++g_live;
}

AcadObject::~AcadObject() {
  --g_live;
}

HRESULT AcadObject::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch) {
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG AcadObject::AddRef() {
  return ++m_refs;
}

ULONG AcadObject::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT AcadObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT AcadObject::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

// Members are called by their ids; names are not offered.
HRESULT AcadObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
  if (!ids) return E_POINTER;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT AcadObject::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* excepInfo, UINT* argErr) {
  if (argErr) *argErr = 0;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  const DISPPARAMS* p = params ? params : &none;
  if (g_recording) {
    standin::AutomationCall call{m_class, member, flags, {}, {}};
    for (UINT i = 0; i < p->cNamedArgs; ++i)
      if (p->rgdispidNamedArgs[i] == DISPID_PROPERTYPUT) call.put = described(&p->rgvarg[i]);
    for (UINT i = p->cArgs; i-- > p->cNamedArgs;) call.args.push_back(described(&p->rgvarg[i]));
    g_calls.push_back(std::move(call));
  }
  if (result) VariantInit(result);
  try {
    Args args(p);
    Result out(result);
    call(member, flags, args, out);
    return S_OK;
  } catch (const AcadError& e) {
    if (result) VariantClear(result);
    if (excepInfo) {
      *excepInfo = EXCEPINFO{};
      excepInfo->bstrSource = bstr("AutoCAD.Application");
      excepInfo->bstrDescription = bstr(e.description);
      excepInfo->scode = E_FAIL;
    }
    return DISP_E_EXCEPTION;
  } catch (const ComFailure& f) {
    if (result) VariantClear(result);
    return f.hr;
  } catch (const std::bad_alloc&) {
    if (result) VariantClear(result);
    return E_OUTOFMEMORY;
  }
}

}  // namespace acadauto

namespace standin {
void recordAutomationCalls(bool on) {
  acadauto::g_recording = on;
  if (on) acadauto::g_calls.clear();
}
const std::vector<AutomationCall>& automationCalls() {
  return acadauto::g_calls;
}
long liveAutomationObjects() {
  return acadauto::g_live;
}
}  // namespace standin
