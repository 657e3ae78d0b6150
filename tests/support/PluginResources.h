// The UI plug-in's resource scripts as a loaded module in MFC's resource chain: the state the
// plug-in's DllMain leaves, for tests that link the plug-in's code without loading the plug-in.
#pragma once
#include "afxwin.h"
#include "standin_win.h"

inline HMODULE pluginResourceModule() {
  static HMODULE module = [] {
    HMODULE m = standin::registerModule(TEST_SOURCE_DIR "/../resources/Tallyver.arx");
    static AFX_EXTENSION_MODULE state;
    AfxInitExtensionModule(state, m);
    new CDynLinkLibrary(state);
    return m;
  }();
  return module;
}
