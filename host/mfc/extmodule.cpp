// Extension modules and the current resource handle.
#include "afx.h"

namespace {
HINSTANCE g_resource = nullptr;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  if (state.bInitialized) return TRUE;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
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
