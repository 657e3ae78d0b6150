// The dialog in which the user types or pastes another field's code, to be nested into a
// formula through ACAD_FIELD.
#pragma once
#include "StdAfx.h"

class CInsertFieldCodeDialog : public CDialog {
 public:
  explicit CInsertFieldCodeDialog(CWnd* pParent = nullptr);

  // The code, trimmed, once the dialog ended with OK.
  CString m_strFieldCode;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Refuses text without a field and formula codes; the dialog then stays open.
  void OnOK() override;
};
