// The Field dialog's registered hooks and the host's own resources, as the stand-in and the
// tests see them.
#pragma once
#include "AcFdUi.h"
#include <vector>

namespace standin {
struct FieldDialogAccess {
  static const std::vector<CAcFdUiFieldDialogHook*>& hooks() { return AcFdUiGetFieldManager()->m_hooks; }
};
// The module of the host's own dialogs and strings (acadres.rc beside the host library).
HMODULE hostResourceModule();
}  // namespace standin
