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
using standin::utf8Bstr;

bool g_recording = false;
std::vector<standin::ExcelCall> g_calls;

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
    if (params->rgdispidNamedArgs[i] == DISPID_PROPERTYPUT)
      call.put = standin::describedVariant(&params->rgvarg[i]);
  for (UINT i = params->cArgs; i-- > params->cNamedArgs;)
    call.args.push_back(standin::describedVariant(&params->rgvarg[i]));
  g_calls.push_back(std::move(call));
}

}  // namespace

XlObject::XlObject(std::shared_ptr<Instance> instance) : m_instance(std::move(instance)) {
  ++m_instance->references;
}

XlObject::~XlObject() = default;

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
    excepInfo->bstrSource = utf8Bstr("Microsoft Excel");
    excepInfo->bstrDescription = utf8Bstr(e.description);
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
