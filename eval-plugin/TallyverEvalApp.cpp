// The evaluation plug-in's application object.
#include "TallyverEvalApp.h"
#include "AcFdEval.h"
#include "acrxEntryPoint.h"

#ifdef TALLYVER_R16
namespace {
typedef Acad::ErrorStatus (*FieldReactorCall)(AcFdFieldReactor*);
// The host's field reactor functions by their decorated export names.
FieldReactorCall hostFieldReactorCall(const char* decoratedName) {
  // The host's database module is only looked up if already loaded; without it both reactor calls
  // are skipped.
  HMODULE acdb = GetModuleHandle(_T("acdb16.dll"));
  return acdb ? reinterpret_cast<FieldReactorCall>(GetProcAddress(acdb, decoratedName)) : nullptr;
}
const char* const kAddFieldReactor = "?acdbAddFieldReactor@@YA?AW4ErrorStatus@Acad@@PAVAcFdFieldReactor@@@Z";
const char* const kRemoveFieldReactor =
    "?acdbRemoveFieldReactor@@YA?AW4ErrorStatus@Acad@@PAVAcFdFieldReactor@@@Z";
}  // namespace
#endif

AcRx::AppRetCode CTallyverEvalApp::On_kInitAppMsg(void* pkt) {
  // The base class handles the message first, and its result is returned on every path.
  AcRx::AppRetCode result = AcRxDbxApp::On_kInitAppMsg(pkt);
#ifdef TALLYVER_R16
  // Only beside the release-16 UI plug-in.
  if (!GetModuleHandle(_T("Tallyver.mnl"))) return result;
  if (AcFdFieldEngine* engine = acdbGetFieldEngine()) engine->registerEvaluatorLoader(&m_loader);
  if (FieldReactorCall add = hostFieldReactorCall(kAddFieldReactor)) add(&m_reactor);
#else
  if (AcFdFieldEngine* engine = acdbGetFieldEngine()) engine->registerEvaluatorLoader(&m_loader);
  acdbAddFieldReactor(&m_reactor);
#endif
  // Set even when the reactor export was not found, so unloading also tries the removal through
  // the same lookup.
  m_registered = 1;
  return result;
}

AcRx::AppRetCode CTallyverEvalApp::On_kUnloadAppMsg(void* pkt) {
  AcRx::AppRetCode result = AcRxDbxApp::On_kUnloadAppMsg(pkt);
  // Only an initialise that reached registration is undone here.
  if (m_registered != 1) return result;
  if (AcFdFieldEngine* engine = acdbGetFieldEngine()) engine->unregisterEvaluatorLoader(&m_loader);
#ifdef TALLYVER_R16
  if (FieldReactorCall remove = hostFieldReactorCall(kRemoveFieldReactor)) remove(&m_reactor);
#else
  acdbRemoveFieldReactor(&m_reactor);
#endif
  return result;
}

IMPLEMENT_ARX_ENTRYPOINT(CTallyverEvalApp)
