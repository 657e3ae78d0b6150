// The plug-in's resources held for one scope: while a CModuleResources lives, dialogs, menus and
// strings load from this module; the handle it pushed is popped on every way out of the scope.
#pragma once
#include "StdAfx.h"
#include "TallyverGlobals.h"
#include "acdocman.h"

class CModuleResources {
 public:
  CModuleResources() {
    acDocManager->pushResourceHandle(g_moduleInstance ? g_moduleInstance : AfxGetResourceHandle());
  }
  ~CModuleResources() { acDocManager->popResourceHandle(); }
  CModuleResources(const CModuleResources&) = delete;
  CModuleResources& operator=(const CModuleResources&) = delete;
};
