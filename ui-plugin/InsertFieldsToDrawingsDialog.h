// The Insert fields to drawings dialog: pairs of block name and attribute tag, each with a field
// code, and the drawings to write them into. Both lists mirror the registry as they are edited;
// Start hands the pairs and the drawings to the command.
#pragma once
#include "StdAfx.h"

#include "afxcmn.h"
#include "resource.h"

class CInsertFieldsToDrawingsDialog : public CDialog {
 public:
  enum { IDD = IDD_INSERT_FIELDS_DRAWINGS };
  explicit CInsertFieldsToDrawingsDialog(CWnd* pParent = nullptr);

  // Filled on Start: "block*tag" to field code, and the drawings in list order.
  CMapStringToString m_fieldMap;
  CStringArray m_drawings;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnCbnDropdownTag();
  afx_msg void OnBnClickedFieldDialog();
  afx_msg void OnBnClickedAddField();
  afx_msg void OnBnClickedRemoveField();
  afx_msg void OnBnClickedAddDrawings();
  afx_msg void OnBnClickedRemoveDrawings();
  DECLARE_MESSAGE_MAP()

 private:
  // Puts the pair in its sorted place, or asks to replace the code of an equal pair; true when
  // the list changed.
  bool InsertFieldRow(const CString& block, const CString& tag, const CString& code);
  // Puts the path in its sorted place; false for a path already listed.
  bool InsertDrawingRow(const CString& path);
  void LoadFieldRows();
  void LoadDrawingRows();
  void Inform(UINT messageId);
  bool Confirm(const CString& question);

  CComboBox m_blockCombo;
  CComboBox m_tagCombo;
  CString m_strFieldCode;
  CListCtrl m_fieldList;
  CListCtrl m_drawingList;
};
