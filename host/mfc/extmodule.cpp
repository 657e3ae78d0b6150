// Extension modules, their chain of CDynLinkLibrary objects and the current resource handle.
#include "afxwin.h"
#include "standin_resources.h"

namespace {
HINSTANCE g_resource = nullptr;
// The chain MFC searches for resources after the current resource handle: the library made
// last comes first.
CDynLinkLibrary* g_chain = nullptr;

void link(CDynLinkLibrary* library) {
  library->m_pNextDLL = g_chain;
  g_chain = library;
}
void unlink(CDynLinkLibrary* library) {
  for (CDynLinkLibrary** at = &g_chain; *at; at = &(*at)->m_pNextDLL)
    if (*at == library) {
      *at = library->m_pNextDLL;
      return;
    }
}
}  // namespace

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  link(this);
}
CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE) {
  link(this);
}
CDynLinkLibrary::~CDynLinkLibrary() {
  unlink(this);
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  if (state.bInitialized) return TRUE;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

// Ends the module's libraries in the chain (every library with all).
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all) {
  for (CDynLinkLibrary* library = g_chain; library;) {
    CDynLinkLibrary* next = library->m_pNextDLL;
    if (all || library->m_hModule == state.hModule) delete library;
    library = next;
  }
  state.bInitialized = FALSE;
  state.hModule = nullptr;
  state.hResource = nullptr;
}

HINSTANCE AfxGetResourceHandle() {
  return g_resource;
}
void AfxSetResourceHandle(HINSTANCE instance) {
  g_resource = instance;
}
HINSTANCE AfxGetInstanceHandle() {
  return nullptr;
}
void InitAcUiDLL() {}

std::vector<HMODULE> standin::resourceModules() {
  std::vector<HMODULE> out;
  for (CDynLinkLibrary* library = g_chain; library; library = library->m_pNextDLL)
    if (moduleResources(library->m_hResource)) out.push_back(library->m_hResource);
  return out;
}
