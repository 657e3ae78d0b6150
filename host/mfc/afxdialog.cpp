// CDialog: the window is built from its template; a modal dialog runs its initialisation,
// then the driver (a test, the script, or nobody: Cancel), and is destroyed when it ends.
#include "afxwin.h"
#include "standin_dialogs.h"
#include "standin_resources.h"
#include "standin_window.h"
#include "standin_win.h"

// The IDOK and IDCANCEL commands go to OnOK and OnCancel, so a button with either id ends the
// dialog through them.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
// The template id also serves as the help id.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd), m_nIDTemplate(nIDTemplate) {}
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
  // A MAKEINTRESOURCE value is kept as the numeric id. A real name is copied into m_templateName,
  // which DoModal passes on.
  if (IS_INTRESOURCE(lpszTemplateName))
    m_nIDTemplate = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
  else
    m_templateName = lpszTemplateName;
}
CDialog::~CDialog() {
  if (m_hWnd) DestroyWindow();
}

// Fails when a window already exists or the template gives no window. An integer-resource name
// overrides id. The headless window points back to this object, and a parent is attached only when
// the template has the child style.
BOOL CDialog::CreateFromTemplate(UINT id, LPCTSTR name, CWnd* parent) {
  if (m_hWnd) return FALSE;
  std::string n = name && !IS_INTRESOURCE(name) ? standin::utf8(CString(name)) : std::string();
  if (name && IS_INTRESOURCE(name)) id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  standin::HeadlessWindow* w = standin::createDialogWindow(id, n, m_hDialogResource);
  if (!w) return FALSE;
  w->permanent = this;
  m_hWnd = w->handle();
  if (parent && (w->style & WS_CHILD)) SetParent(parent);
  return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (!CreateFromTemplate(nIDTemplate, nullptr, pParentWnd)) return FALSE;
  m_modal = false;
  // WM_INITDIALOG reaches OnInitDialog through OnWndMsg. Posted messages are pumped before the
  // call returns, so work queued during initialisation has run by then.
  SendMessage(WM_INITDIALOG);
  standin::pumpPostedMessages();
  return TRUE;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  if (IS_INTRESOURCE(lpszTemplateName))
    return Create(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName)), pParentWnd);
  if (!CreateFromTemplate(0, lpszTemplateName, pParentWnd)) return FALSE;
  SendMessage(WM_INITDIALOG);
  standin::pumpPostedMessages();
  return TRUE;
}

// Returns -1 when the window cannot be made. Otherwise the order is: show, mark modal with
// IDCANCEL as the default result, initialise, pump, drive, cancel what is left open, destroy, and
// return the result EndDialog set.
INT_PTR CDialog::DoModal() {
  LPCTSTR name = m_templateName.IsEmpty() ? nullptr : m_templateName.GetString();
  if (!CreateFromTemplate(m_nIDTemplate, name, nullptr)) return -1;
  // A modal dialog shows itself whatever its template says.
  Headless().style |= WS_VISIBLE;
  m_modal = true;
  m_ended = false;
  m_result = IDCANCEL;
  // The scope lives until the function returns, so it also covers DestroyWindow.
  standin::ModalScope scope(this);
  SendMessage(WM_INITDIALOG);
  standin::pumpPostedMessages();
  if (!m_ended) standin::driveDialog(*this);
  // Whatever the driver left open is cancelled, as Escape would.
  if (!m_ended && m_hWnd) {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    standin::pumpPostedMessages();
  }
  // This covers an IDCANCEL command that did not end the dialog, for example through an OnCancel
  // override that never calls EndDialog.
  if (!m_ended) EndDialog(IDCANCEL);
  m_modal = false;
  DestroyWindow();
  return m_result;
}

// A modal dialog is only flagged here, because DoModal destroys it afterwards. A modeless dialog
// is hidden but keeps its window.
void CDialog::EndDialog(int nResult) {
  m_result = nResult;
  m_ended = true;
  if (!m_modal && m_hWnd) ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  // The first control that takes the tab key has the focus.
  for (auto& c : Headless().children)
    if ((c->style & WS_TABSTOP) && c->visible() && c->enabled()) {
      standin::setFocusWindow(c.get());
      break;
    }
  return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) control->SetFocus();
}

void CDialog::OnOK() {
  // When UpdateData fails, the dialog stays open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_INITDIALOG) {
    *result = OnInitDialog();
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

// Also true once the window is gone, whatever m_ended says.
bool standin::dialogEnded(const CDialog& dialog) {
  return dialog.m_ended || !dialog.m_hWnd;
}
