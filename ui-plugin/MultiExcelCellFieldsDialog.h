// Create Fields From Selected Range: shows the workbook, sheet and selected range of the user's
// running Excel, with the path type and whether cells are named by their defined names.
#pragma once
#include "StdAfx.h"

#include "resource.h"

// Reads the active workbook's full name, the active sheet's name and the selection's address
// from the running Excel. 1 when read; 0 after telling the user (Excel not running, or its
// automation error), with the three texts empty.
int readExcelSelection(CString& workbook, CString& worksheet, CString& selection);

// The path as the selected path type wants it. 1 when the path may be used as it is or was made
// relative; 0 when the list was switched back to the full path after telling the user why.
int toRelativePath(CWnd* parent, CComboBox& pathTypes, CString& path);

class CMultiExcelCellFieldsDialog : public CDialog {
 public:
  enum { IDD = IDD_MULTI_CELL_FIELDS };
  explicit CMultiExcelCellFieldsDialog(CWnd* pParent = nullptr);

  // The workbook as the codes carry it (full or relative), the sheet and the selection.
  CString m_workbook;
  CString m_worksheet;
  CString m_selection;
  int m_useCellNames = 0;
  // The workbook's full path as Excel reported it, whichever path type is shown.
  const CString& FullWorkbook() const { return m_fullWorkbook; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnBnClickedGetSelectedRange();
  afx_msg void OnCbnSelchangePathType();
  DECLARE_MESSAGE_MAP()

 private:
  // Reads Excel again and shows the workbook in the path type now selected.
  void ReadSelection();
  // The workbook in the selected path type, made from the full path Excel reported.
  void ApplyPathType();
  void Inform(UINT messageId);

  CComboBox m_pathTypes;
  // The full path Excel reported: choosing the full path type again shows it.
  CString m_fullWorkbook;
};
