// The test resource module (tests/fixtures/resources/Sample.rc and Sample.jpn.rc) and a scoped
// system language for the tests that read it.
#pragma once
#include "standin_win.h"
#include "../fixtures/resources/resource.h"

inline HMODULE sampleModule() {
  static HMODULE module = standin::registerModule(TEST_SOURCE_DIR "/fixtures/resources/Sample.dll");
  return module;
}

class ScopedLanguage {
 public:
  explicit ScopedLanguage(LANGID lang) { standin::setSystemLanguage(lang); }
  ~ScopedLanguage() { standin::setSystemLanguage(1033); }
};
