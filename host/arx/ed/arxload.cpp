// Loading and unloading applications from the editor's side.
#include "aced.h"
#include "standin_linker.h"
#include "rxdlinkr.h"
#include "acutads.h"
#include <cstdlib>

int acedArxLoad(const ACHAR* path) {
  // Passing false to the linker's load and unload is the same for both calls; the linker's bool
  // becomes RTNORM or RTERROR.
  return acrxDynamicLinker->loadModule(path, false) ? RTNORM : RTERROR;
}
int acedArxUnload(const ACHAR* name) {
  return acrxDynamicLinker->unloadModule(name, false) ? RTNORM : RTERROR;
}

resbuf* acedArxLoaded() {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const CString& n : standin::LinkerAccess::loadedApps()) {
    // Each name becomes a one-node RTSTR list, linked after the previous one, so the order follows
    // loadedApps().
    resbuf* rb = acutBuildList(RTSTR, n.GetString(), RTNONE);
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
  }
  // Null when no application is loaded; otherwise the caller releases the chain with acutRelRb.
  return head;
}
