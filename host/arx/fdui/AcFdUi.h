// The host's Field dialog: hooks that add categories of fields, registered with the field manager.
#pragma once
#include "AcFdUiFieldDialogHook.h"
#include "AcFdUiFieldOptionDialog.h"
#include "AcFdUiFieldDialog.h"
HOST_API_BEGIN

namespace standin {
struct FieldDialogAccess;
}

class AcFdUiFieldManager {
 public:
  BOOL RegisterFieldDialogHook(CAcFdUiFieldDialogHook* hook);
  BOOL UnregisterFieldDialogHook(CAcFdUiFieldDialogHook* hook);

 private:
  friend struct standin::FieldDialogAccess;
  std::vector<CAcFdUiFieldDialogHook*> m_hooks;
};

AcFdUiFieldManager* AcFdUiGetFieldManager();

HOST_API_END
