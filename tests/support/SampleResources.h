// The test resource module (tests/fixtures/resources/Sample.rc and Sample.jpn.rc) and a scoped
// system language for the tests that read it.
#pragma once
#include "standin_win.h"
#include "afxwin.h"
#include "../fixtures/resources/resource.h"

inline HMODULE sampleModule() {
  static HMODULE module = standin::registerModule(TEST_SOURCE_DIR "/fixtures/resources/Sample.dll");
  return module;
}

// A module attached as an MFC extension module for a scope: while it lives, the module is in the
// resource chain, as a plug-in that made its CDynLinkLibrary.
class ScopedExtensionModule {
 public:
  explicit ScopedExtensionModule(HMODULE module) {
    AfxInitExtensionModule(m_state, module);
    new CDynLinkLibrary(m_state);
  }
  ~ScopedExtensionModule() { AfxTermExtensionModule(m_state); }
  ScopedExtensionModule(const ScopedExtensionModule&) = delete;
  ScopedExtensionModule& operator=(const ScopedExtensionModule&) = delete;

 private:
  AFX_EXTENSION_MODULE m_state;
};

class ScopedLanguage {
 public:
  explicit ScopedLanguage(LANGID lang) { standin::setSystemLanguage(lang); }
  ~ScopedLanguage() { standin::setSystemLanguage(1033); }
};
