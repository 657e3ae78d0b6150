// CAcUiDialog: the host's dialog base for plug-ins, a CAdUiDialog.
#pragma once
#include "adui.h"
HOST_API_BEGIN

class CAcUiDialog : public CAdUiDialog {
 public:
  explicit CAcUiDialog(UINT idd, CWnd* pParent = nullptr, HINSTANCE hDialogResource = nullptr)
      : CAdUiDialog(idd, pParent, hDialogResource) {}
};

HOST_API_END
