// The hook that adds the product's category to the host's Field dialog.
#pragma once
#include "StdAfx.h"
#include "AcFdUi.h"

class AsdkCustomOptionDialogHook : public CAcFdUiFieldDialogHook {
 public:
  AsdkCustomOptionDialogHook() {}
  ~AsdkCustomOptionDialogHook() override {}
};
