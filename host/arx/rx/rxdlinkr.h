// The dynamic linker: loads plug-in modules, delivers application messages, unloads them.
#pragma once
#include "rxdefs.h"
#include "rxobject.h"
#include <vector>
HOST_API_BEGIN

namespace standin {
struct LinkerAccess;
}

class AcRxDynamicLinker : public AcRxObject {
 public:
  // Loads a module from a path; a module already loaded is not loaded twice.
  bool loadModule(const ACHAR* fileName, bool printIt, bool asCmd = false);
  // Unloads by name ("tallyver.arx") or path; a locked application refuses.
  bool unloadModule(const ACHAR* fileName, bool printIt, bool asCmd = false);
  bool unlockApplication(void* appId);
  bool lockApplication(void* appId);
  bool isApplicationLocked(const ACHAR* name) const;
  bool registerAppMDIAware(void* appId);
  bool registerAppNotMDIAware(void* appId);
  bool isAppMDIAware(const ACHAR* name) const;
  bool isModuleLoaded(const ACHAR* name) const;
  static AcRxDynamicLinker* instance();

 private:
  friend struct standin::LinkerAccess;
  // Names of the loaded applications in load order, lower case as the host lists them.
  std::vector<CString> loadedApps() const;
  // Sends a message to every loaded application (drawing loaded, quit, ...).
  void sendToAll(AcRx::AppMsgCode msg, void* pkt);
  void unloadAll();
  struct Module;
  Module* find(const ACHAR* nameOrPath) const;
  Module* findById(void* appId) const;
  std::vector<Module*> m_modules;
};

#define acrxDynamicLinker (AcRxDynamicLinker::instance())

bool acrxUnlockApplication(void* appId);
bool acrxLockApplication(void* appId);
bool acrxApplicationIsLocked(const ACHAR* name);
bool acrxRegisterAppMDIAware(void* appId);
bool acrxRegisterAppNotMDIAware(void* appId);
bool acrxAppIsLoaded(const ACHAR* name);

HOST_API_END
