// IDispatch for every object of the stand-in Excel: reference counting tied to the
// instance, member names, argument reading, and errors reported as Excel reports them.
#include "xlobject.h"
#include "standin_excelcalls.h"
#include "standin_win.h"
#include <cxxabi.h>
#include <exception>
#include <new>
#include <cstdlib>
#include <strings.h>
#include <typeinfo>

namespace xl {

namespace {
BSTR bstr(const std::string& utf8) {
  return SysAllocString(standin::widen(utf8).c_str());
}

// The value a by-reference variant argument points at.
const VARIANT& referenced(const VARIANT* v) {
  while (v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
  return *v;
}

bool g_recording = false;
std::vector<standin::ExcelCall> g_calls;

std::string described(const VARIANT* p) {
  const VARIANT& v = referenced(p);
  if (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND) return "missing";
  std::string type;
  switch (v.vt) {
    case VT_I2:
      type = "I2";
      break;
    case VT_I4:
      type = "I4";
      break;
    case VT_BOOL:
      type = "BOOL";
      break;
    case VT_BSTR:
      type = "BSTR";
      break;
    case VT_R8:
      type = "R8";
      break;
    default:
      type = "VT" + std::to_string(v.vt);
      break;
  }
  VARIANT text;
  VariantInit(&text);
  if (FAILED(VariantChangeType(&text, &v, 0, VT_BSTR))) return type;
  std::string out = type + ":" + standin::narrow(std::wstring(text.bstrVal, SysStringLen(text.bstrVal)));
  VariantClear(&text);
  return out;
}

// The object-model class of a stand-in object, from its own class name (XlWorksheet -> Worksheet).
std::string objectClass(const XlObject& o) {
  int status = 0;
  char* full = abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status);
  std::string name = full ? full : typeid(o).name();
  free(full);
  name = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
  return name.compare(0, 2, "Xl") == 0 ? name.substr(2) : name;
}

void record(const XlObject& o, DISPID member, WORD flags, const DISPPARAMS* params) {
  standin::ExcelCall call{objectClass(o), member, flags, {}, {}};
  for (UINT i = 0; i < params->cNamedArgs; ++i)
    if (params->rgdispidNamedArgs[i] == DISPID_PROPERTYPUT) call.put = described(&params->rgvarg[i]);
  for (UINT i = params->cArgs; i-- > params->cNamedArgs;) call.args.push_back(described(&params->rgvarg[i]));
  g_calls.push_back(std::move(call));
}

// The argument as the type a member wants; a value that does not convert fails the call.
VARIANT changed(const VARIANT& v, VARTYPE type) {
  VARIANT r;
  VariantInit(&r);
  HRESULT hr = VariantChangeType(&r, &v, 0, type);
  if (FAILED(hr)) throw ComFailure{hr};
  return r;
}
}  // namespace

XlObject::XlObject(std::shared_ptr<Instance> instance) : m_instance(std::move(instance)) {
  ++m_instance->references;
}

XlObject::~XlObject() = default;

HRESULT XlObject::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch || answers(riid)) {
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG XlObject::AddRef() {
  ++m_instance->references;
  return ++m_refs;
}

ULONG XlObject::Release() {
  ULONG left = --m_refs;
  std::shared_ptr<Instance> instance = m_instance;
  if (left == 0) delete this;
  // An instance that nobody holds and that the user does not control ends, as Excel does.
  if (--instance->references == 0 && instance->alive && !instance->userControl) instance->end();
  return left;
}

HRESULT XlObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT XlObject::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

HRESULT XlObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    if (i > 0) {
      hr = DISP_E_UNKNOWNNAME;
      continue;
    }  // named arguments are not offered
    std::string name = standin::narrow(names[i]);
    for (const Member& m : members())
      if (strcasecmp(m.name, name.c_str()) == 0) {
        ids[i] = m.id;
        break;
      }
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

namespace {
HRESULT fail(VARIANT* result, EXCEPINFO* excepInfo, const XlError& e) {
  if (result) VariantClear(result);
  if (excepInfo) {
    *excepInfo = EXCEPINFO{};
    excepInfo->bstrSource = bstr("Microsoft Excel");
    excepInfo->bstrDescription = bstr(e.description);
    excepInfo->scode = e.scode;
  }
  return DISP_E_EXCEPTION;
}
}  // namespace

HRESULT XlObject::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* excepInfo, UINT* argErr) {
  if (!m_instance->alive || !connected()) return RPC_E_DISCONNECTED;
  if (argErr) *argErr = 0;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (g_recording) record(*this, member, flags, params ? params : &none);
  if (result) VariantInit(result);
  try {
    Args args(params ? params : &none);
    Result out(result);
    call(member, flags, args, out);
    return S_OK;
  } catch (const XlError& e) {
    return fail(result, excepInfo, e);
  } catch (const ComFailure& f) {
    if (result) VariantClear(result);
    return f.hr;
  } catch (const std::bad_alloc&) {
    return fail(result, excepInfo, XlError{"Not enough memory", E_OUTOFMEMORY});
  } catch (const std::exception& e) {
    // Anything else that goes wrong inside the server still reaches the caller.
    return fail(result, excepInfo, XlError{std::string("Unexpected error: ") + e.what(), E_UNEXPECTED});
  }
}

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

bool Args::has(size_t i) const {
  if (i >= m_positional.size()) return false;
  const VARIANT& v = at(i);
  return !(v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND) && v.vt != VT_EMPTY;
}

LONG Args::asLong(const VARIANT& v) {
  return changed(v, VT_I4).lVal;
}
double Args::asDouble(const VARIANT& v) {
  return changed(v, VT_R8).dblVal;
}
bool Args::asBool(const VARIANT& v) {
  return changed(v, VT_BOOL).boolVal != 0;
}

std::string Args::asText(const VARIANT& v) {
  VARIANT r = changed(v, VT_BSTR);
  std::string s =
      r.bstrVal ? standin::narrow(std::wstring(r.bstrVal, SysStringLen(r.bstrVal))) : std::string();
  VariantClear(&r);
  return s;
}

LONG Args::toLong(size_t i) const {
  return asLong(at(i));
}
double Args::toDouble(size_t i) const {
  return asDouble(at(i));
}
bool Args::toBool(size_t i) const {
  return asBool(at(i));
}
std::string Args::toText(size_t i) const {
  return asText(at(i));
}

const VARIANT& Args::put() const {
  if (!m_put) throw ComFailure{DISP_E_PARAMNOTOPTIONAL};
  return referenced(m_put);
}
LONG Args::putLong() const {
  return asLong(put());
}
bool Args::putBool() const {
  return asBool(put());
}
std::string Args::putText() const {
  return asText(put());
}

void Result::setObject(IDispatch* object) {
  if (!m_out) {
    if (object) object->Release();
    return;
  }
  m_out->vt = VT_DISPATCH;
  m_out->pdispVal = object;
}

void Result::setText(const std::string& utf8) {
  if (!m_out) return;
  m_out->vt = VT_BSTR;
  m_out->bstrVal = bstr(utf8);
}

void Result::setLong(LONG v) {
  if (m_out) {
    m_out->vt = VT_I4;
    m_out->lVal = v;
  }
}
void Result::setDouble(double v) {
  if (m_out) {
    m_out->vt = VT_R8;
    m_out->dblVal = v;
  }
}
void Result::setBool(bool v) {
  if (m_out) {
    m_out->vt = VT_BOOL;
    m_out->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  }
}
void Result::setDate(double v) {
  if (m_out) {
    m_out->vt = VT_DATE;
    m_out->date = v;
  }
}
void Result::setNull() {
  if (m_out) m_out->vt = VT_NULL;
}

void Result::setVariant(VARIANT& v) {
  if (m_out)
    *m_out = v;
  else
    VariantClear(&v);
  v.vt = VT_EMPTY;
}

int sheetIndexOf(const OpenBook& book, const Sheet& sheet) {
  for (size_t i = 0; i < book.book.sheets.size(); ++i)
    if (book.book.sheets[i].get() == &sheet) return static_cast<int>(i);
  return -1;
}

std::string rangeFailed(const char* method, const char* object) {
  return std::string("Method '") + method + "' of object '" + object + "' failed";
}

namespace {

// The parts of a comma-separated reference list; a comma inside a quoted sheet name is kept. A
// quote left open runs to the end: that part is kept whole, for the reader to refuse.
std::vector<std::string> listParts(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '\'') {
      for (++i; i < text.size() && text[i] != '\''; ++i) {
      }
      if (i < text.size()) continue;
    }
    if (i == text.size() || text[i] == ',') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// One part of a reference list: an A1 reference (maybe sheet-qualified) or a name.
void resolvePart(const OpenBook& book, const Sheet& sheet, const std::string& part, std::vector<Area>& out,
                 int depth) {
  std::string sheetName, ref;
  splitSheet(part, sheetName, ref);
  if (!sheetName.empty() && !equalNoCase(sheetName, sheet.name))
    throw XlError{rangeFailed("Range", "_Worksheet")};
  // A sheet name with blanks, quotes or signs is read only between quotes: 'Bob''s'!B2.
  if (!sheetName.empty() && part[0] != '\'' && sheetPrefix(sheetName) != sheetName + "!")
    throw XlError{rangeFailed("Range", "_Worksheet")};
  Area a;
  if (parseArea(ref, a)) {
    out.push_back(a);
    return;
  }
  if (!sheetName.empty() || depth > 4) throw XlError{rangeFailed("Range", "_Worksheet")};
  const DefinedName* name = book.book.findName(ref, sheetIndexOf(book, sheet));
  if (!name) throw XlError{rangeFailed("Range", "_Worksheet")};
  std::string target = name->refersTo;
  if (!target.empty() && target[0] == '=') target.erase(0, 1);
  for (const std::string& piece : listParts(target)) {
    std::string s, r;
    splitSheet(piece, s, r);
    // A name's reference names its sheet; it must be the sheet asked.
    if (s.empty() || !equalNoCase(s, sheet.name)) throw XlError{rangeFailed("Range", "_Worksheet")};
    resolvePart(book, sheet, piece, out, depth + 1);
  }
}
}  // namespace

std::vector<Area> resolveReference(const OpenBook& book, const Sheet& sheet, const std::string& text) {
  std::vector<Area> out;
  std::string t = text;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) throw XlError{rangeFailed("Range", "_Worksheet")};
  for (std::string part : listParts(t)) {
    part.erase(0, part.find_first_not_of(' '));
    resolvePart(book, sheet, part, out, 0);
  }
  if (out.empty()) throw XlError{rangeFailed("Range", "_Worksheet")};
  return out;
}

}  // namespace xl

namespace standin {
void recordExcelCalls(bool on) {
  xl::g_recording = on;
  xl::g_calls.clear();
}
const std::vector<ExcelCall>& excelCalls() {
  return xl::g_calls;
}
}  // namespace standin
