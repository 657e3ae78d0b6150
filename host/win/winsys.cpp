// Last error, tick count, language ids and the module table.
#include "standin_win.h"
#include <chrono>
#include <map>
#include <mutex>
#include <unistd.h>
#include <climits>
#include <strings.h>
#include <dlfcn.h>

namespace {
// Each thread has its own last error, so a SetLastError on one thread is never seen by
// GetLastError on another.
thread_local DWORD g_lastError = 0;
// Every language query in the process returns this value until setSystemLanguage changes it.
LANGID g_systemLang = 1033;

struct ModuleTable {
  std::map<HMODULE, std::string> paths;
  std::map<HMODULE, std::string> aliases;
  // Handles start at 0x10000 and step by 0x10000 (0x10000, 0x20000, ...), so they are never null
  // and never reused, even after unregisterModule.
  uintptr_t next = 0x10000;
};
ModuleTable& modules() {
  static ModuleTable table;
  return table;
}

std::string executablePath() {
  char buf[PATH_MAX];
  // readlink does not null-terminate, so the byte count it returns builds the string; any failure
  // yields an empty path.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

template <typename C>
DWORD copyOut(const std::basic_string<C>& s, C* out, DWORD size) {
  if (!out || size == 0) return 0;
  DWORD n = static_cast<DWORD>(s.size());
  // On truncation it copies size - 1 characters, sets ERROR_INSUFFICIENT_BUFFER and returns size.
  // For "abc", size 3 writes "ab" and returns 3, while size 4 writes "abc" and returns 3 with no
  // error set.
  if (n >= size) {
    std::copy(s.begin(), s.begin() + (size - 1), out);
    out[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::copy(s.begin(), s.end(), out);
  out[n] = 0;
  return n;
}

std::string& hostExecutableName() {
  static std::string name = "acad";
  return name;
}

// What the process's own module is called: the host's executable beside the running program.
std::string hostExecutablePath() {
  std::string real = executablePath();
  // For a program running as "/opt/x/run" this gives "/opt/x/acad.exe" under the default name.
  return real.substr(0, real.find_last_of('/') + 1) + hostExecutableName() + ".exe";
}

std::string pathOf(HMODULE module) {
  // A null handle means the real executable, which lets GetProcAddress resolve null-module symbols
  // in the running program; a handle not registered gives an empty path.
  if (!module) return executablePath();
  auto it = modules().paths.find(module);
  return it == modules().paths.end() ? std::string() : it->second;
}

HMODULE findByName(const std::string& name) {
  if (name.empty()) return nullptr;
  for (auto& [h, path] : modules().paths) {
    // A file name matches without regard to case, against either its last path component or the
    // full path; aliases are checked only when no path matched.
    std::string base = path.substr(path.find_last_of('/') + 1);
    if (strcasecmp(base.c_str(), name.c_str()) == 0 || strcasecmp(path.c_str(), name.c_str()) == 0) return h;
  }
  for (auto& [h, alias] : modules().aliases)
    if (strcasecmp(alias.c_str(), name.c_str()) == 0) return h;
  return nullptr;
}
}  // namespace

DWORD GetLastError() {
  return g_lastError;
}
void SetLastError(DWORD error) {
  g_lastError = error;
}

DWORD GetTickCount() {
  // The tick count is the timer clock, so it moves only when that clock is advanced.
  return standin::clockNow();
}

LANGID GetSystemDefaultLangID() {
  return g_systemLang;
}
LANGID GetUserDefaultLangID() {
  return g_systemLang;
}

void standin::setHostExecutable(const std::string& name) {
  hostExecutableName() = name.empty() ? "acad" : name;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  // A null module reports the host executable's name rather than the real program path; an
  // unregistered handle fails with ERROR_INVALID_HANDLE.
  std::string p = module ? pathOf(module) : hostExecutablePath();
  if (p.empty()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return copyOut(p, fileName, size);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  std::string p = module ? pathOf(module) : hostExecutablePath();
  if (p.empty()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return copyOut(standin::widen(p), fileName, size);
}

namespace {
// Functions of the host library under the names a Windows build exports them by: the Windows
// compiler's decorated names.
std::map<std::string, FARPROC>& hostExports() {
  static std::map<std::string, FARPROC> exports;
  return exports;
}
HMODULE& hostModule() {
  static HMODULE module = nullptr;
  return module;
}
}  // namespace

void standin::registerHostExport(const std::string& decoratedName, FARPROC proc) {
  hostExports()[decoratedName] = proc;
}

// Plain names are looked up as exported; a decorated name only among the host's decorated
// exports. A name in this compiler's own mangling is no export of a Windows module.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  std::string path = pathOf(module);
  // A null module is allowed here, since pathOf maps it to the running executable.
  if (path.empty() || !procName || (procName[0] == '_' && procName[1] == 'Z')) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  if (procName[0] == '?') {
    auto it = hostExports().find(procName);
    // A '?' name resolves only against the host library's own handle, and only if it was
    // registered through registerHostExport.
    if (module && module == hostModule() && it != hostExports().end()) return it->second;
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  // RTLD_NOLOAD only finds a library that is already loaded, so lookup never loads a new one; the
  // extra reference is dropped right after dlsym.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return nullptr;
  void* sym = dlsym(handle, procName);
  dlclose(handle);
  return reinterpret_cast<FARPROC>(sym);
}

// The host library answers to the name of the host's database library.
namespace {
// This runs during static initialization: dladdr finds the shared object that contains
// GetProcAddress, and that file is registered as the host module.
const bool g_hostRegistered = [] {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&GetProcAddress), &info) || !info.dli_fname) return false;
  HMODULE h = standin::registerModule(info.dli_fname);
  hostModule() = h;
#ifdef CADHOST_RELEASE_16
  standin::registerModuleAlias(h, "acdb16.dll");
#else
  standin::registerModuleAlias(h, "acdb19.dll");
#endif
  return true;
}();
}  // namespace

HMODULE GetModuleHandleA(LPCSTR name) {
  // A null name gives null here, not the process's own module.
  return name ? findByName(name) : nullptr;
}
HMODULE GetModuleHandleW(LPCWSTR name) {
  return name ? findByName(standin::narrow(name)) : nullptr;
}

namespace standin {
void setSystemLanguage(LANGID lang) {
  g_systemLang = lang;
}

// Each call makes a new handle even for a path that is already registered.
HMODULE registerModule(const std::string& path) {
  HMODULE h = reinterpret_cast<HMODULE>(modules().next);
  modules().next += 0x10000;
  modules().paths[h] = path;
  return h;
}
void registerModuleAlias(HMODULE module, const std::string& alias) {
  modules().aliases[module] = alias;
}
void unregisterModule(HMODULE module) {
  modules().paths.erase(module);
  modules().aliases.erase(module);
}
std::string modulePath(HMODULE module) {
  return pathOf(module);
}
std::vector<HMODULE> registeredModules() {
  std::vector<HMODULE> out;
  // The map orders handles by value, and handles grow with each registration, so the list comes
  // out in registration order.
  for (auto& m : modules().paths) out.push_back(m.first);
  return out;
}
}  // namespace standin
