// CDialog: a dialog made from its template in the resources, modal (DoModal, answered by the
// stand-in's driver) or as a child window (Create, the option pages).
#pragma once
#include "standin_afxcwnd.h"
HOST_API_BEGIN

class CDialog;
namespace standin {
bool dialogEnded(const CDialog& dialog);
}

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Runs the dialog until it ends: IDOK, IDCANCEL or the result given to EndDialog; -1 when
  // its template is not found.
  virtual INT_PTR DoModal();
  // A modeless (or child) dialog from the template; FALSE when the template is not found.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);
  virtual BOOL OnInitDialog();
  void GotoDlgCtrl(CWnd* control);
  void NextDlgCtrl() const {}
  void SetDefID(UINT id) { m_defId = id; }
  DWORD GetDefID() const { return m_defId; }

  UINT m_nIDHelp = 0;
  LPCTSTR m_lpszTemplateName = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  const char* HeadlessClass() const override { return "#32770"; }
  // The module the template is taken from first (null: the current resource handle, then the
  // modules' chain).
  HINSTANCE m_hDialogResource = nullptr;
  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateFromTemplate(UINT id, LPCTSTR name, CWnd* parent);
  UINT m_nIDTemplate = 0;
  CString m_templateName;
  DWORD m_defId = IDOK;
  friend bool standin::dialogEnded(const CDialog&);
  bool m_modal = false, m_ended = false;
  int m_result = IDCANCEL;
};

HOST_API_END
