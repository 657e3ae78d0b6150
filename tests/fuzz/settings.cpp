// The settings store: a per-user registry file is loaded, a value set through the registry
// API saves it, and the saved file loads again and saves the same text.
#include "FuzzSupport.h"
#include "standin_registry.h"
#include "windows.h"
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Loads the file afresh, as a new process would, and sets one value; true when that saved.
bool LoadAndSet(const std::string& path) {
  standin::setRegistryFile(path);
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, _T("Software\\Fuzz"), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                     nullptr) != ERROR_SUCCESS)
    return false;
  const TCHAR text[] = _T("value");
  LONG set = RegSetValueEx(key, _T("Name"), 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  RegCloseKey(key);
  return set == ERROR_SUCCESS;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::ScratchPath("registry.json");
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (LoadAndSet(path)) {
    const std::string first = ReadAll(path);
    FUZZ_CHECK(LoadAndSet(path));
    FUZZ_CHECK(ReadAll(path) == first);
  }
  standin::setRegistryFile(fuzz::ScratchPath("unused.json"));
  return 0;
}
