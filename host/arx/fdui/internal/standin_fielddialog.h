// The Field dialog's registered hooks, as the stand-in and the tests see them.
#pragma once
#include "AcFdUi.h"
#include <vector>

namespace standin {
struct FieldDialogAccess {
  static const std::vector<CAcFdUiFieldDialogHook*>& hooks() { return AcFdUiGetFieldManager()->m_hooks; }
};
}  // namespace standin
