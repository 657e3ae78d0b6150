// The application framework: the application object answers the host's messages; the command
// and class tables are filled by entries declared in the module's sources.
// This header is compiled into each plug-in: its tables belong to that module alone.
#pragma once
#include "rxdlinkr.h"
#include "aced.h"
#include <vector>

// One row per command declared with ACED_ARXCOMMAND_ENTRY_AUTO. The strings are kept as pointers
// to the macro's literals.
struct _ACRX_CMD_ENTRY {
  const ACHAR* group;
  const ACHAR* globalName;
  const ACHAR* localName;
  int flags;
  AcRxFunctionPtr function;
};

// registered records that rxInit ran, so unload deletes only classes this module actually
// initialised.
struct _ACRX_CLASS_ENTRY {
  void (*rxInit)();
  AcRxClass* (*desc)();
  AcRxClass** gpDesc;
  bool registered;
};

// The function-local static exists on first use, so static registrars in any source file of the
// module can append to it whatever their construction order. Hidden visibility keeps each module's
// table its own instead of sharing the symbol with another loaded module.
__attribute__((visibility("hidden"))) inline std::vector<_ACRX_CMD_ENTRY>& acrxModuleCommandTable() {
  static std::vector<_ACRX_CMD_ENTRY> table;
  return table;
}
__attribute__((visibility("hidden"))) inline std::vector<_ACRX_CLASS_ENTRY>& acrxModuleClassTable() {
  static std::vector<_ACRX_CLASS_ENTRY> table;
  return table;
}

// Built as static objects when the module is mapped, before the host sends kInitAppMsg, so the
// tables are full by the time On_kInitAppMsg walks them.
struct AcRxCommandEntryRegistrar {
  AcRxCommandEntryRegistrar(const ACHAR* group, const ACHAR* global, const ACHAR* local, int flags,
                            AcRxFunctionPtr fn) {
    acrxModuleCommandTable().push_back({group, global, local, flags, fn});
  }
};
struct AcRxClassEntryRegistrar {
  AcRxClassEntryRegistrar(void (*init)(), AcRxClass* (*desc)(), AcRxClass** gp) {
    acrxModuleClassTable().push_back({init, desc, gp, false});
  }
};

// Command table entry: the function is CLASS::GROUP##GLOBAL.
#define ACED_ARXCOMMAND_ENTRY_AUTO(CLASS, GROUP, GLOBAL, LOCAL, FLAGS, UICONTEXT)                      \
  static AcRxCommandEntryRegistrar acrxCmd_##GROUP##GLOBAL(_T(#GROUP), _T(#GLOBAL), _T(#LOCAL), FLAGS, \
                                                           CLASS::GROUP##GLOBAL);
// Class table entry: the class is initialised at start-up and deleted at unload.
#define ACDB_REGISTER_OBJECT_ENTRY_AUTO(CLASS) \
  static AcRxClassEntryRegistrar acrxClass_##CLASS(&CLASS::rxInit, &CLASS::desc, &CLASS::gpDesc);

class AcRxDbxApp {
 public:
  AcRxDbxApp(bool unlocked = true, bool mdiAware = true) : m_bUnlocked(unlocked), m_bMDIAware(mdiAware) {}
  virtual ~AcRxDbxApp() {}

  // Order: unlock and MDI registration use pkt as the module's id, then each class is initialised.
  // The hierarchy is built last so parents named by string link up once every class of the module
  // exists.
  virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt) {
    if (m_bUnlocked) acrxDynamicLinker->unlockApplication(pkt);
    if (m_bMDIAware) acrxDynamicLinker->registerAppMDIAware(pkt);
    RegisterServerComponents();
    for (_ACRX_CLASS_ENTRY& e : acrxModuleClassTable()) {
      e.rxInit();
      e.registered = true;
    }
    acrxBuildClassHierarchy();
    return AcRx::kRetOK;
  }
  // Clears the module's gpDesc so a later desc() creates the class anew instead of returning a
  // deleted one. Resetting registered makes a second unload message do nothing.
  virtual AcRx::AppRetCode On_kUnloadAppMsg(void*) {
    for (_ACRX_CLASS_ENTRY& e : acrxModuleClassTable()) {
      if (!e.registered) continue;
      deleteAcRxClass(e.desc());
      *e.gpDesc = nullptr;
      e.registered = false;
    }
    return AcRx::kRetOK;
  }
  virtual AcRx::AppRetCode On_kLoadDwgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kUnloadDwgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInvkSubrMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kCfgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kEndMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kQuitMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kSaveMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kDependencyMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kNoDependencyMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kOleUnloadAppMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kPreQuitMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInitDialogMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kEndDialogMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kNullMsg(void*) { return AcRx::kRetOK; }
  virtual void RegisterServerComponents() {}

  // Message codes 0 to 15 go to their handlers; any other code is answered with success.
  AcRx::AppRetCode dispatch(AcRx::AppMsgCode msg, void* pkt) {
    switch (msg) {
      case AcRx::kNullMsg:
        return On_kNullMsg(pkt);
      case AcRx::kInitAppMsg:
        return On_kInitAppMsg(pkt);
      case AcRx::kUnloadAppMsg:
        return On_kUnloadAppMsg(pkt);
      case AcRx::kLoadDwgMsg:
        return On_kLoadDwgMsg(pkt);
      case AcRx::kUnloadDwgMsg:
        return On_kUnloadDwgMsg(pkt);
      case AcRx::kInvkSubrMsg:
        return On_kInvkSubrMsg(pkt);
      case AcRx::kCfgMsg:
        return On_kCfgMsg(pkt);
      case AcRx::kEndMsg:
        return On_kEndMsg(pkt);
      case AcRx::kQuitMsg:
        return On_kQuitMsg(pkt);
      case AcRx::kSaveMsg:
        return On_kSaveMsg(pkt);
      case AcRx::kDependencyMsg:
        return On_kDependencyMsg(pkt);
      case AcRx::kNoDependencyMsg:
        return On_kNoDependencyMsg(pkt);
      case AcRx::kOleUnloadAppMsg:
        return On_kOleUnloadAppMsg(pkt);
      case AcRx::kPreQuitMsg:
        return On_kPreQuitMsg(pkt);
      case AcRx::kInitDialogMsg:
        return On_kInitDialogMsg(pkt);
      case AcRx::kEndDialogMsg:
        return On_kEndDialogMsg(pkt);
      default:
        return AcRx::kRetOK;
    }
  }

 protected:
  // Passed to every addCommand call as the module instance.
  HINSTANCE m_hdllInstance = nullptr;
  bool m_bUnlocked;
  bool m_bMDIAware;
};

class AcRxArxApp : public AcRxDbxApp {
 public:
  AcRxArxApp(bool unlocked = true, bool mdiAware = true) : AcRxDbxApp(unlocked, mdiAware) {}
  // After the base initialisation, the command table goes onto the host's command stack.
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
    // Base initialisation runs first so the module's classes exist before any of its commands can
    // be invoked.
    AcRx::AppRetCode rc = AcRxDbxApp::On_kInitAppMsg(pkt);
    for (const _ACRX_CMD_ENTRY& c : acrxModuleCommandTable())
      acedRegCmds->addCommand(c.group, c.globalName, c.localName, c.flags, c.function, nullptr, -1,
                              m_hdllInstance);
    return rc;
  }
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
    // Classes are deleted by the base before the commands are removed; each command is removed by
    // its group and global name.
    AcRx::AppRetCode rc = AcRxDbxApp::On_kUnloadAppMsg(pkt);
    for (const _ACRX_CMD_ENTRY& c : acrxModuleCommandTable()) acedRegCmds->removeCmd(c.group, c.globalName);
    return rc;
  }
  // No LISP functions are defined, so loading and unloading a drawing has nothing to register.
  AcRx::AppRetCode On_kLoadDwgMsg(void*) override { return AcRx::kRetOK; }
  AcRx::AppRetCode On_kUnloadDwgMsg(void*) override { return AcRx::kRetOK; }
  AcRx::AppRetCode On_kInvkSubrMsg(void*) override { return AcRx::kRetOK; }
};

// Each module gets one static application object. The host passes its own module record as appId,
// which the handlers hand back to the linker.
#define IMPLEMENT_ARX_ENTRYPOINT(CLASSNAME)                                       \
  static CLASSNAME theArxApp;                                                     \
  extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) { \
    return theArxApp.dispatch(msg, appId);                                        \
  }
