// The option page of a field kind: a child dialog that the Field dialog shows beside its list of
// field names while one of the hook's fields is selected.
#pragma once
#include "adui.h"
HOST_API_BEGIN

class CAcFdUiFieldDialog;
class CAcFdUiFieldDialogHook;

class CAcFdUiFieldOptionDialog : public CAdUiDialog {
 public:
  CAcFdUiFieldOptionDialog(CAcFdUiFieldDialogHook* pDialogHook, CAcFdUiFieldDialog* pFieldDlg,
                           UINT nIDTemplate, HINSTANCE hDialogResource = nullptr);

  // Called by the Field dialog when it first shows the page. The base only records the parent:
  // a page creates its window from its template (Create with the template id); a page that does
  // not, gets its window made by the host.
  virtual BOOL Create(CWnd* pParentWnd);
  using CAdUiDialog::Create;
  CAcFdUiFieldDialog* GetFieldDialog() const { return m_pFieldDlg; }
  CAcFdUiFieldDialogHook* GetFieldDialogHook() const { return m_pDialogHook; }
  // The dialog selected one of the page's fields.
  virtual void OnFieldSelected(UINT) {}
  virtual BOOL OnSetActive() { return TRUE; }
  virtual BOOL OnKillActive() { return TRUE; }

 protected:
  // Enter and Escape belong to the Field dialog, not to the page.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  CAcFdUiFieldDialogHook* m_pDialogHook;
  CAcFdUiFieldDialog* m_pFieldDlg;
};

HOST_API_END
