// The table cell option page: a cell picked in a table of the drawing becomes the field's
// reference, and the cell's text its preview.
#pragma once
#include "AsdkFieldOptionDialog.h"
#include "resource.h"

class AsdkTableCellFieldOptionDialog : public AsdkFieldOptionDialog {
 public:
  enum { IDD = IDD_TABLE_CELL_OPTIONS };
  AsdkTableCellFieldOptionDialog(CAcFdUiFieldDialogHook* pDialogHook, CAcFdUiFieldDialog* pFieldDlg,
                                 HINSTANCE hDialogResource);
  ~AsdkTableCellFieldOptionDialog() override;

  CString BuildFieldCode() override;
  int LoadField(AcDbField* pField) override;
  // Shows the reference and has the hook refresh the dialog's code.
  void SetReference(const CString& reference);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnBnClickedCell();
  DECLARE_MESSAGE_MAP()

  CEdit m_previewEdit;
};
