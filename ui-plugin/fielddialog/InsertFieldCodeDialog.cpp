// The insert field code dialog.
#include "InsertFieldCodeDialog.h"

#include "FormulaField.h"
#include "resource.h"

CInsertFieldCodeDialog::CInsertFieldCodeDialog(CWnd* pParent) : CDialog(IDD_INSERT_FIELD_CODE, pParent) {}

void CInsertFieldCodeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NESTED_FIELD_CODE, m_strFieldCode);
}

void CInsertFieldCodeDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_strFieldCode.Trim();
  if (const UINT problem = nestedFieldCodeProblem(m_strFieldCode)) {
    CString text, title;
    text.LoadString(problem);
    title.LoadString(IDS_FORMULA_TITLE);
    ::MessageBox(GetSafeHwnd(), text, title, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Ended here rather than by CDialog::OnOK, which would take the untrimmed text back.
  EndDialog(IDOK);
}
