// IDispatch for every object of the host's automation model.
#include "acadobject.h"
#include "standin_automation.h"
#include "standin_win.h"
#include "standin_cstring.h"
#include <new>

namespace acadauto {

namespace {
// Provides the IDispatch base shared by the host's automation objects. Invoke can log each call,
// then passes the arguments to the subclass's call and turns the AcadError, ComFailure or
// std::bad_alloc it raises into an HRESULT. Each object keeps its own reference count, and a
// file-wide counter tracks the objects not yet deleted. The standin functions at the end let tests
// turn logging on, read the log and read that counter.
bool g_recording = false;
std::vector<standin::AutomationCall> g_calls;
// Each constructor raises this by one and each destructor lowers it, so it counts the objects
// still alive.
long g_live = 0;

}  // namespace

CString Args::toText(size_t i) const {
  return standin::fromUtf8(DispArgs::toText(i));
}

void Result::setText(const CString& text) {
  DispResult::setText(standin::utf8(text));
}

// Negative indexes throw; any other index is capped at size. For example, 7 into a list of 3 gives
// 3, which appends.
size_t insertionPoint(LONG index, size_t size) {
  if (index < 0) throw AcadError{"Invalid argument Index in insertion"};
  return std::min(static_cast<size_t>(index), size);
}

// Unlike insertionPoint, an index equal to size is rejected here.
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

ULONG AcadObject::AddRef() {
  return ++m_refs;
}

ULONG AcadObject::Release() {
  ULONG left = --m_refs;
  // The count starts at 1, so the creator holds the first reference. The return value is taken
  // from the local copy, because the object may already be deleted.
  if (left == 0) delete this;
  return left;
}

// Members are called by their ids; names are not offered.
HRESULT AcadObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
  if (!ids) return E_POINTER;
  // Every name maps to DISPID_UNKNOWN, so callers must pass DISPIDs they already know.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT AcadObject::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* excepInfo, UINT* argErr) {
  if (argErr) *argErr = 0;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // A null params is read as a call with no arguments.
  const DISPPARAMS* p = params ? params : &none;
  if (g_recording) {
    standin::AutomationCall call{m_class, member, flags, {}, {}};
    for (UINT i = 0; i < p->cNamedArgs; ++i)
      if (p->rgdispidNamedArgs[i] == DISPID_PROPERTYPUT) call.put = standin::describedVariant(&p->rgvarg[i]);
    // DISPPARAMS stores arguments last-first, with named ones at the front. This loop counts down
    // from cArgs-1 to cNamedArgs, so positional arguments are logged in call order. With cArgs 3
    // and cNamedArgs 1, it logs rgvarg[2] and then rgvarg[1].
    for (UINT i = p->cArgs; i-- > p->cNamedArgs;)
      call.args.push_back(standin::describedVariant(&p->rgvarg[i]));
    g_calls.push_back(std::move(call));
  }
  // The result is initialised before call runs, so the catch blocks can clear whatever a failing
  // member partly wrote.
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
      excepInfo->bstrSource = standin::utf8Bstr("AutoCAD.Application");
      excepInfo->bstrDescription = standin::utf8Bstr(e.description);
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
  // Only switching logging on empties the log; switching it off keeps the calls so far for
  // reading.
  if (on) acadauto::g_calls.clear();
}
const std::vector<AutomationCall>& automationCalls() {
  return acadauto::g_calls;
}
long liveAutomationObjects() {
  return acadauto::g_live;
}
}  // namespace standin
