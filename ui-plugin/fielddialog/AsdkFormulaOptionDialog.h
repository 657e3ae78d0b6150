// The formula option page: a formula typed or built from the function list, cell references
// picked in the drawing, other fields nested through ACAD_FIELD, units and precision of the
// result, and an evaluation for the preview.
#pragma once
#include "AsdkFieldOptionDialog.h"

#include "AcValue.h"
#include "resource.h"

class AsdkFormulaOptionDialog : public AsdkFieldOptionDialog {
 public:
  enum { IDD = IDD_FORMULA_OPTIONS };
  AsdkFormulaOptionDialog(CAcFdUiFieldDialogHook* pDialogHook, CAcFdUiFieldDialog* pFieldDlg,
                          HINSTANCE hDialogResource);

  CString BuildFieldCode() override;
  int LoadField(AcDbField* pField) override;
  CString BuildFormat();

  AcValue m_value;
  CString m_previewText;
  CString m_ownerTableText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnLbnDblclkFunction();
  afx_msg void OnBnClickedCell();
  afx_msg void OnBnClickedEvaluate();
  afx_msg void OnLbnSelchangeUnits();
  afx_msg void OnCbnSelchangePrecision();
  afx_msg void OnEnKillfocusFormula();
  DECLARE_MESSAGE_MAP()

  CListBox m_functionList;
  CListBox m_unitsList;
  CComboBox m_precisionList;
  CEdit m_formulaEdit;

 private:
  // Puts the text at the insertion point of the formula box, which keeps the point.
  void InsertIntoFormula(const CString& text);
  // During a table edit without a known owner table the user picks one; false when none.
  bool EnsureOwnerTable();
  void ShowFormattedValue();
  void SelectTextUnits();
  int m_insertionPoint = 0;
};
