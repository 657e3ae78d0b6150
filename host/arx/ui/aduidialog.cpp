// Editor commands from a dialog: the dialogs on screen hide while the editor reads input (the
// script's next lines answer its prompts) and come back afterwards.
#include "adui.h"
#include "standin_dialogs.h"

CAdUiBaseDialog::CAdUiBaseDialog(UINT idd, CWnd* pParent, HINSTANCE hDialogResource) : CDialog(idd, pParent) {
  m_hDialogResource = hDialogResource;
}

void CAdUiBaseDialog::BeginEditorCommand() {
  if (m_editorCommand) return;
  m_editorCommand = true;
  m_hidden.clear();
  std::vector<CWnd*> shown;
  for (CDialog* d : standin::modalDialogs()) shown.push_back(d);
  shown.push_back(this);
  for (CWnd* w = GetParent(); w; w = w->GetParent()) shown.push_back(w);
  for (CWnd* w : shown)
    if (w->m_hWnd && (w->GetStyle() & WS_VISIBLE) &&
        std::find(m_hidden.begin(), m_hidden.end(), w->m_hWnd) == m_hidden.end()) {
      m_hidden.push_back(w->m_hWnd);
      w->ShowWindow(SW_HIDE);
    }
}

void CAdUiBaseDialog::CompleteEditorCommand(BOOL restoreDialogs) {
  if (!m_editorCommand) return;
  m_editorCommand = false;
  if (restoreDialogs)
    for (HWND h : m_hidden)
      if (CWnd* w = CWnd::FromHandle(h)) w->ShowWindow(SW_SHOW);
  m_hidden.clear();
}

void CAdUiBaseDialog::CancelEditorCommand() {
  CompleteEditorCommand(TRUE);
  CWnd* root = this;
  while (root->GetParent()) root = root->GetParent();
  if (auto* dialog = dynamic_cast<CDialog*>(root)) dialog->EndDialog(IDCANCEL);
}
