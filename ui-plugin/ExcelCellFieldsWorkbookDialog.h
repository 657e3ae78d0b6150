// The workbooks manager: lists the drawing's Excel cell fields (all of them, or those of picked
// objects) with their workbook, sheet, cell and value, and points the selected ones at another
// workbook by replacing the workbook in their codes. It works on the fields alone, not with Excel.
#pragma once
#include "StdAfx.h"

#include "acui.h"
#include "afxcmn.h"
#include "resource.h"
#include "ExcelCellFieldInfo.h"

class CExcelCellFieldsWorkbookDialog : public CAcUiDialog {
 public:
  enum { IDD = IDD_WORKBOOKS_MANAGER };
  explicit CExcelCellFieldsWorkbookDialog(CWnd* pParent = nullptr);
  // Whether any field code was changed: the drawing then needs a regeneration.
  bool Changed() const { return m_changed != 0; }
  const CExcelCellFieldInfoArray& Records() const { return m_records; }

  // Every Excel cell field that the drawing's field list holds.
  void CollectAllFields();
  // Lists the field when it is an Excel cell field that is not listed yet.
  void AddExcelCellField(const AcDbField* field);
  void InsertSorted(const CExcelCellFieldInfo& record);
  void FillList();
  // Points the record's field at the new workbook: 1 when its code changed (the record then
  // holds the new workbook), else 0 (with a message when the code does not hold the workbook
  // once). The field is closed on every path.
  int ReplaceWorkbook(CExcelCellFieldInfo& record, CWnd* parent, const CString& newPath);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnBnClickedSelectExcelCellFields();
  afx_msg void OnBnClickedBrowseWorkbook();
  afx_msg void OnBnClickedReplace();
  afx_msg void OnBnClickedAllExcelCellFields();
  afx_msg void OnBnClickedRelativePath();
  DECLARE_MESSAGE_MAP()

 private:
  void ClearRecords();
  void AddFieldsOfObject(const AcDbObjectId& id);
  int Inform(CWnd* parent, const CString& text, UINT type = MB_OK | MB_ICONINFORMATION);

  CListCtrl m_list;
  int m_allFields = 0;
  CString m_newWorkbook;
  int m_relative = 0;
  // The last path chosen by browsing, which clearing "Relative Path" brings back.
  CString m_fullNewPath;
  int m_changed = 0;
  CExcelCellFieldInfoArray m_records;
};

// The Tallyver_Workbooks_Manager command: the dialog, then a regeneration when a code changed.
void showWorkbooksManager();
