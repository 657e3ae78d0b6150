// The host's dialog base classes: CAdUiBaseDialog and CAdUiDialog add to CDialog the
// bracketing of editor input (picks in the drawing) taken while a dialog is open.
#pragma once
#include "afxwin.h"
HOST_API_BEGIN

class CAdUiBaseDialog : public CDialog {
 public:
  explicit CAdUiBaseDialog(UINT idd, CWnd* pParent = nullptr, HINSTANCE hDialogResource = nullptr);

  // Hides this dialog and the dialogs under it while the editor takes input.
  void BeginEditorCommand();
  // Shows them again (when restoreDialogs) once the input is taken.
  void CompleteEditorCommand(BOOL restoreDialogs = TRUE);
  // The input was cancelled: shows the dialogs again and ends the modal dialog that this one
  // belongs to with IDCANCEL.
  void CancelEditorCommand();
  BOOL EditorCommandActive() const { return m_editorCommand; }

 private:
  bool m_editorCommand = false;
  std::vector<HWND> m_hidden;
};

class CAdUiDialog : public CAdUiBaseDialog {
 public:
  explicit CAdUiDialog(UINT idd, CWnd* pParent = nullptr, HINSTANCE hDialogResource = nullptr)
      : CAdUiBaseDialog(idd, pParent, hDialogResource) {}
};

HOST_API_END
