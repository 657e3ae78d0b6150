// A plug-in's MFC extension module and the override that makes its resources current for a
// scope (the previous resource handle comes back when the override ends).
#pragma once
#include "afx.h"
#include "afxdll_.h"
HOST_API_BEGIN

class CAcExtensionModule {
 public:
  BOOL Attached() const { return m_state.bInitialized; }
  // Attaches the module to MFC and puts it in the resource chain; FALSE when it is attached.
  BOOL AttachInstance(HINSTANCE instance) {
    if (m_state.bInitialized || !AfxInitExtensionModule(m_state, instance)) return FALSE;
    new CDynLinkLibrary(m_state);
    return TRUE;
  }
  void DetachInstance() { AfxTermExtensionModule(m_state); }
  HINSTANCE ModuleResourceInstance() const { return m_state.hResource; }
  void SetModuleResourceInstance(HINSTANCE instance) { m_state.hResource = instance; }

 private:
  AFX_EXTENSION_MODULE m_state;
};

class CAcModuleResourceOverride {
 public:
  // Null: the resources of the host program itself.
  explicit CAcModuleResourceOverride(HINSTANCE instance = nullptr) : m_previous(AfxGetResourceHandle()) {
    AfxSetResourceHandle(instance);
  }
  ~CAcModuleResourceOverride() { AfxSetResourceHandle(m_previous); }
  CAcModuleResourceOverride(const CAcModuleResourceOverride&) = delete;
  CAcModuleResourceOverride& operator=(const CAcModuleResourceOverride&) = delete;

 private:
  HINSTANCE m_previous;
};

HOST_API_END
