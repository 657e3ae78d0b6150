// The block count option page: which blocks to count (of the whole drawing, or of the references
// inside a window picked in the drawing), a layer and attribute filter, nested references and an
// additional format, with the count previewed.
#pragma once
#include "AsdkFieldOptionDialog.h"
#include "AcadDatabase.h"
#include "BlockCountField.h"
#include "StringArrayEx.h"

class AsdkBlockCntOptionDialog : public AsdkFieldOptionDialog {
 public:
  AsdkBlockCntOptionDialog(CAcFdUiFieldDialogHook* pDialogHook, CAcFdUiFieldDialog* pFieldDlg,
                           HINSTANCE hDialogResource);

  CString BuildFieldCode() override;
  int LoadField(AcDbField* pField) override;
  CString BuildFormat();
  CString BuildFilterOptions();

  enum Source { kEntireDrawing = 0, kWindow = 1 };

  CString m_previewText;
  Adesk::Int32 m_count = 0;
  int m_source = kEntireDrawing;
  AcGePoint3d m_firstCorner, m_secondCorner;
  CAdditionalFormat m_extra;
  AcadBlockArray m_blocks;
  CString m_tag, m_value, m_op;
  CStringArrayEx m_layers;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedSource();
  afx_msg void OnBnClickedPickWindow();
  afx_msg void OnCheckListChange();
  afx_msg void OnBnClickedCheckAll();
  afx_msg void OnBnClickedUncheckAll();
  afx_msg void OnBnClickedFilter();
  afx_msg void OnBnClickedIncludeNested();
  afx_msg void OnBnClickedAdditionalFormat();
  afx_msg LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CCheckListBox m_blockList;
  CButton m_nestedBox;

 private:
  void CheckAll(int check);
  // The list, corners, filter and nested box as a new choice of the source leaves them.
  void FillForSource();
  // The checked block names in list order.
  void CheckedNames(CStringArray* names);
  bool m_initialising = false;
};
