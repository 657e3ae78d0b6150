// The Field dialog's hook registrations.
#include "AcFdUi.h"
#include <algorithm>

// Null and duplicate hooks are refused, so each hook appears once, in the order it was registered.
BOOL AcFdUiFieldManager::RegisterFieldDialogHook(CAcFdUiFieldDialogHook* hook) {
  if (!hook || std::find(m_hooks.begin(), m_hooks.end(), hook) != m_hooks.end()) return FALSE;
  m_hooks.push_back(hook);
  return TRUE;
}

BOOL AcFdUiFieldManager::UnregisterFieldDialogHook(CAcFdUiFieldDialogHook* hook) {
  auto it = std::find(m_hooks.begin(), m_hooks.end(), hook);
  if (it == m_hooks.end()) return FALSE;
  m_hooks.erase(it);
  return TRUE;
}

// A single manager serves the whole process; it is built on the first call.
AcFdUiFieldManager* AcFdUiGetFieldManager() {
  static AcFdUiFieldManager manager;
  return &manager;
}
