// CAcUiDialog: the host's dialog base for plug-ins, a CAdUiDialog; CAcUiPickButton: the
// owner-drawn button with the host's pick arrow that starts a pick in the drawing.
#pragma once
#include "adui.h"
HOST_API_BEGIN

class CAcUiDialog : public CAdUiDialog {
 public:
  explicit CAcUiDialog(UINT idd, CWnd* pParent = nullptr, HINSTANCE hDialogResource = nullptr)
      : CAdUiDialog(idd, pParent, hDialogResource) {}
};

// A click reaches the dialog's BN_CLICKED handler as any button's; the picture is drawn by the
// button itself, so its control must be owner-drawn.
class CAcUiPickButton : public CButton {
 public:
  // Loads the standard pick picture; FALSE when the control is not attached or not owner-drawn.
  BOOL AutoLoad();
  BOOL IsPictureLoaded() const { return m_pictureLoaded; }

 private:
  bool m_pictureLoaded = false;
};

HOST_API_END
