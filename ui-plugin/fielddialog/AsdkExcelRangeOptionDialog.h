// The Excel cell option page: a workbook typed, browsed or taken from the recent workbooks, its
// sheet and cell taken from Excel itself (the cell by column and row or, in release 19, by a
// defined name), and the path type. Each handler connects to Excel, works and releases again.
#pragma once
#include "AsdkFieldOptionDialog.h"
#include "ExcelCellField.h"
#include "RecentFileListEx.h"
#include "afxdisp.h"

class AsdkExcelRangeOptionDialog : public AsdkFieldOptionDialog {
 public:
  AsdkExcelRangeOptionDialog(CAcFdUiFieldDialogHook* pDialogHook, CAcFdUiFieldDialog* pFieldDlg,
                             HINSTANCE hDialogResource);

  CString BuildFieldCode() override;
  int LoadField(AcDbField* pField) override;

  // Gives the held cell a name "TV_yymmddHHMMSS" in the workbook unless it has one; 1 when the
  // cell has a name afterwards.
  int AddRandomCellName(COleDispatchDriver& workbook);
  void SetCellNameFromRange(COleDispatchDriver& range);
  void SetCellFromRange(COleDispatchDriver& range);
  void UpdateCellNameMode();

  CString m_path, m_sheet, m_column, m_row, m_cellName;
  int m_useCellName = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedBrowse();
  afx_msg void OnBnClickedRecentFiles();
  afx_msg void OnRecentFile(UINT nID);
  afx_msg void OnBnClickedUseCellName();
  afx_msg void OnBnClickedGetActiveCell();
  afx_msg void OnEnChangePath();
  afx_msg void OnEnChangeRefreshCode();
  afx_msg void OnCbnSelchangePathType();
  DECLARE_MESSAGE_MAP()

  CComboBox m_pathType;
  CRecentFileListEx m_recentFiles;

 private:
  // The page's own change of the path: no clearing of the boxes that belong to it.
  void ShowPath(const CString& path);
  // Fills the sheet, column, row and cell name from Excel's active sheet and cell of the held
  // workbook, as browsing or choosing a recent workbook does.
  void TakeActiveCellOfWorkbook();
  // Empties the sheet, column, row and cell name boxes and clears the cell name flag.
  void ClearCellBoxes();
  // A sheet or name that would break the code is refused with a message; false then.
  bool AcceptName(const CString& name);
  // Opens a workbook the user chose (browsed or recent) and takes its active cell.
  void OpenChosenWorkbook(const CString& path);
  // Shows the text of an automation error, or the fallback text when it has none.
  void ReportError(CException* e, UINT fallbackId);
  CString Text(int id) const;
  void SetText(int id, const CString& text);

  // The workbook the sheet and cell boxes were taken from.
  CString m_boxesWorkbook;
  bool m_settingPath = false;
};
