// A plug-in's MFC extension module and the override that makes its resources current for a
// scope (the previous resource handle comes back when the override ends).
#pragma once
#include "afx.h"
HOST_API_BEGIN

class CAcExtensionModule {
 public:
  BOOL Attached() const { return m_state.bInitialized; }
  BOOL AttachInstance(HINSTANCE instance) { return AfxInitExtensionModule(m_state, instance); }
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
