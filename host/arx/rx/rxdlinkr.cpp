// Loading plug-in modules as shared libraries: map, attach (DllMain), initialise, and the reverse.
#include "rxdlinkr.h"
#include "standin_win.h"
#include "standin_host.h"
#include <algorithm>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include "standin_cstring.h"

typedef AcRx::AppRetCode (*EntryPoint)(AcRx::AppMsgCode, void*);
typedef BOOL (*DllMainProc)(HINSTANCE, DWORD, LPVOID);

// A Module's address is the appId handed to the entry point and matched by findById.
struct AcRxDynamicLinker::Module {
  CString path;
  CString name;    // file name, lower case
  CString soname;  // the name other modules link it by
  void* handle = nullptr;
  HMODULE instance = nullptr;
  EntryPoint entry = nullptr;
  bool locked = true;
  bool mdiAware = false;
  bool initialised = false;
};

namespace {
// A module's own DllMain: dlsym also finds the one of a library the module links with (the
// evaluation plug-in links the UI plug-in), which Windows would never call for it.
DllMainProc ownDllMain(void* handle) {
  // dladdr reports the file that actually holds the found DllMain; if it is not this module's own
  // file from its link map, the symbol came from a dependency and nullptr is returned.
  void* sym = dlsym(handle, "DllMain");
  link_map* map = nullptr;
  Dl_info info{};
  if (!sym || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !dladdr(sym, &info)) return nullptr;
  if (!info.dli_fname || std::string(info.dli_fname) != map->l_name) return nullptr;
  return reinterpret_cast<DllMainProc>(sym);
}

CString lower(CString s) {
  s.MakeLower();
  return s;
}

// DT_STRTAB gives the address of the dynamic string table and DT_SONAME an offset into it. An
// empty CString results when either is absent.
CString sonameOf(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return CString();
  const char* strtab = nullptr;
  ElfW(Xword) soname = 0;
  bool has = false;
  for (ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d) {
    if (d->d_tag == DT_STRTAB) strtab = reinterpret_cast<const char*>(d->d_un.d_ptr);
    if (d->d_tag == DT_SONAME) {
      soname = d->d_un.d_val;
      has = true;
    }
  }
  return has && strtab ? standin::fromUtf8(strtab + soname) : CString();
}
}  // namespace

AcRxDynamicLinker* AcRxDynamicLinker::instance() {
  static AcRxDynamicLinker linker;
  return &linker;
}

// Matching ignores case and accepts the full path, the stored file name, the file-name part of the
// argument, or the soname. For example, "/x/Tally.ARX" matches a module named "tally.arx" through
// its base name.
AcRxDynamicLinker::Module* AcRxDynamicLinker::find(const ACHAR* nameOrPath) const {
  if (!nameOrPath) return nullptr;
  CString key = lower(nameOrPath);
  CString base = lower(PathFindFileName(nameOrPath));
  for (Module* m : m_modules)
    if (lower(m->path) == key || m->name == key || m->name == base || lower(m->soname) == key) return m;
  return nullptr;
}

AcRxDynamicLinker::Module* AcRxDynamicLinker::findById(void* appId) const {
  auto it = std::find(m_modules.begin(), m_modules.end(), static_cast<Module*>(appId));
  return it == m_modules.end() ? nullptr : *it;
}

bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printIt, bool) {
  if (!fileName || !*fileName) return false;
  // An already loaded module returns true without being reinitialised.
  if (find(fileName)) return true;
  TCHAR full[MAX_PATH];
  if (!_tfullpath(full, fileName, MAX_PATH)) return false;
  std::string path = standin::utf8(CString(full)).c_str();
  // RTLD_NOW makes unresolved symbols fail here rather than at first call. RTLD_LOCAL keeps this
  // module's symbols out of lookups for modules loaded later.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (printIt)
      standin::hostPrint(CString(_T("\nUnable to load ")) + full + _T(": ") + standin::fromUtf8(dlerror()) +
                         _T("\n"));
    return false;
  }
  auto* m = new Module();
  m->path = full;
  m->name = lower(PathFindFileName(full));
  m->soname = sonameOf(handle);
  m->handle = handle;
  m->instance = standin::registerModule(path);
  if (!m->soname.IsEmpty()) standin::registerModuleAlias(m->instance, standin::utf8(m->soname).c_str());
  m->entry = reinterpret_cast<EntryPoint>(dlsym(handle, "acrxEntryPoint"));
  // Added before initialisation so that findById finds the module while kInitAppMsg runs
  // (unlockApplication and registerAppMDIAware rely on it).
  m_modules.push_back(m);
  if (auto dllMain = ownDllMain(handle)) dllMain(m->instance, DLL_PROCESS_ATTACH, nullptr);
  // A module without acrxEntryPoint is treated as a failed initialisation.
  AcRx::AppRetCode rc = m->entry ? m->entry(AcRx::kInitAppMsg, m) : AcRx::kRetError;
  // Undoes the load in reverse: drop from the list, detach DllMain, unregister the instance,
  // unmap.
  if (rc != AcRx::kRetOK) {
    if (printIt) standin::hostPrint(CString(_T("\nUnable to initialize ")) + full + _T("\n"));
    m_modules.erase(std::find(m_modules.begin(), m_modules.end(), m));
    if (auto dllMain = ownDllMain(handle)) dllMain(m->instance, DLL_PROCESS_DETACH, nullptr);
    standin::unregisterModule(m->instance);
    dlclose(handle);
    delete m;
    return false;
  }
  m->initialised = true;
  return true;
}

bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool printIt, bool) {
  Module* m = find(fileName);
  if (!m) return false;
  // Modules start locked; AcRxDbxApp unlocks them during init unless constructed with
  // unlocked=false.
  if (m->locked) {
    if (printIt)
      standin::hostPrint(CString(_T("\nUnable to unload ")) + m->name + _T(": the application is locked.\n"));
    return false;
  }
  // Sent while the module is still listed so its handlers can look themselves up by id; the return
  // code is ignored.
  if (m->entry) m->entry(AcRx::kUnloadAppMsg, m);
  m_modules.erase(std::find(m_modules.begin(), m_modules.end(), m));
  if (auto dllMain = ownDllMain(m->handle)) dllMain(m->instance, DLL_PROCESS_DETACH, nullptr);
  standin::unregisterModule(m->instance);
  dlclose(m->handle);
  delete m;
  return true;
}

bool AcRxDynamicLinker::unlockApplication(void* appId) {
  Module* m = findById(appId);
  if (m) m->locked = false;
  return m != nullptr;
}
bool AcRxDynamicLinker::lockApplication(void* appId) {
  Module* m = findById(appId);
  if (m) m->locked = true;
  return m != nullptr;
}
bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* name) const {
  Module* m = find(name);
  return m && m->locked;
}
bool AcRxDynamicLinker::registerAppMDIAware(void* appId) {
  Module* m = findById(appId);
  if (m) m->mdiAware = true;
  return m != nullptr;
}
bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) {
  Module* m = findById(appId);
  if (m) m->mdiAware = false;
  return m != nullptr;
}
bool AcRxDynamicLinker::isAppMDIAware(const ACHAR* name) const {
  Module* m = find(name);
  return m && m->mdiAware;
}
bool AcRxDynamicLinker::isModuleLoaded(const ACHAR* name) const {
  return find(name) != nullptr;
}

std::vector<CString> AcRxDynamicLinker::loadedApps() const {
  std::vector<CString> names;
  for (Module* m : m_modules) names.push_back(m->name);
  return names;
}

void AcRxDynamicLinker::sendToAll(AcRx::AppMsgCode msg, void* pkt) {
  // Handlers may load or unload modules and change m_modules, so the loop runs over a copy, and
  // findById skips entries already unloaded. With a null pkt, each module receives its own record
  // as the packet.
  std::vector<Module*> snapshot = m_modules;
  for (Module* m : snapshot)
    if (findById(m) && m->entry) m->entry(msg, pkt ? pkt : m);
}

// At the end of a session, modules go in the reverse order of loading, locked or not.
void AcRxDynamicLinker::unloadAll() {
  // Each module is unlocked before unloading. The path is copied because unloadModule deletes m.
  // The loop stops if an unload fails, since the same last module would otherwise be retried
  // forever.
  while (!m_modules.empty()) {
    Module* m = m_modules.back();
    m->locked = false;
    CString path = m->path;
    if (!unloadModule(path, false)) break;
  }
}

bool acrxUnlockApplication(void* appId) {
  return acrxDynamicLinker->unlockApplication(appId);
}
bool acrxLockApplication(void* appId) {
  return acrxDynamicLinker->lockApplication(appId);
}
bool acrxApplicationIsLocked(const ACHAR* name) {
  return acrxDynamicLinker->isApplicationLocked(name);
}
bool acrxRegisterAppMDIAware(void* appId) {
  return acrxDynamicLinker->registerAppMDIAware(appId);
}
bool acrxRegisterAppNotMDIAware(void* appId) {
  return acrxDynamicLinker->registerAppNotMDIAware(appId);
}
bool acrxAppIsLoaded(const ACHAR* name) {
  return acrxDynamicLinker->isModuleLoaded(name);
}
