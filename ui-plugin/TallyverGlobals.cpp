// Process-wide globals of the UI plug-in and the module's entry point.
#include "TallyverGlobals.h"
#include "shlwapi.h"

HINSTANCE g_moduleInstance = nullptr;
AsdkCustomOptionDialogHook* g_fieldDialogHook = nullptr;
UINT_PTR g_menuLoadTimerId = 0;
CString g_hostKind = _T("ACAD");
CString g_hostVersionCode = _T("Test");

static AFX_EXTENSION_MODULE g_extensionModule;

CString getPluginFolder() {
  TCHAR path[MAX_PATH] = {0};
  GetModuleFileName(g_moduleInstance, path, MAX_PATH);
  PathRemoveFileSpec(path);
  return path;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_moduleInstance = instance;
    // An extension module: its place in MFC's resource chain lets its dialogs and strings be
    // found also while the host's resources are current.
    if (!g_extensionModule.bInitialized && AfxInitExtensionModule(g_extensionModule, instance))
      new CDynLinkLibrary(g_extensionModule);
    InitAcUiDLL();
  } else if (reason == DLL_PROCESS_DETACH) {
    if (g_extensionModule.bInitialized) {
      AfxTermExtensionModule(g_extensionModule);
      g_extensionModule.bInitialized = FALSE;
    }
  }
  return TRUE;
}
