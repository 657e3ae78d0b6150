// The host's Field dialog: hooks that add categories of fields, registered with the field manager.
#pragma once
#include "dbfield.h"
HOST_API_BEGIN

class CAcFdUiFieldDialog;
namespace standin {
struct FieldDialogAccess;
}

class CAcFdUiFieldDialogHook {
 public:
  virtual ~CAcFdUiFieldDialogHook() {}
  virtual BOOL BeginFieldDialog(CAcFdUiFieldDialog*, AcDbDatabase*, int) { return TRUE; }
  virtual void EndFieldDialog(int) {}
};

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
