// The dynamic linker's session-wide steps, driven by the host's own main loop and the tests.
#pragma once
#include "rxdlinkr.h"
#include <vector>

namespace standin {
struct LinkerAccess {
  // Names of the loaded applications in load order, lower case as the host lists them.
  static std::vector<CString> loadedApps() { return acrxDynamicLinker->loadedApps(); }
  // Sends a message to every loaded application (drawing loaded, quit, ...).
  static void sendToAll(AcRx::AppMsgCode msg, void* pkt) { acrxDynamicLinker->sendToAll(msg, pkt); }
  static void unloadAll() { acrxDynamicLinker->unloadAll(); }
};
}  // namespace standin
