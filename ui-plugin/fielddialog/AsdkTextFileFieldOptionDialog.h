// The text file option page: the path of the file whose text the field shows, typed, browsed or
// taken from the recently used files, and whether the code stores it full or relative to the
// drawing. The page has no preview; every change asks the hook for the dialog's code.
#pragma once
#include "AsdkFieldOptionDialog.h"
#include "RecentFileListEx.h"

class AsdkTextFileFieldOptionDialog : public AsdkFieldOptionDialog {
 public:
  AsdkTextFileFieldOptionDialog(CAcFdUiFieldDialogHook* pDialogHook, CAcFdUiFieldDialog* pFieldDlg,
                                HINSTANCE hDialogResource);
  ~AsdkTextFileFieldOptionDialog() override;

  CString BuildFieldCode() override;
  int LoadField(AcDbField* pField) override;

  CRecentFileListEx m_recentFiles;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedBrowse();
  afx_msg void OnBnClickedRecentFiles();
  afx_msg void OnRecentFile(UINT nID);
  afx_msg void OnEnChangePath();
  afx_msg void OnCbnSelchangePathType();
  DECLARE_MESSAGE_MAP()

  CComboBox m_pathTypeList;
  CEdit m_pathEdit;

 private:
  CString PathText() const;
  // A loaded path is shown without the checks a user's change gets.
  bool m_loading = false;
  // The path in the edit holds "%<" or ">%"; the user was told when it began to.
  bool m_pathBreaksCode = false;
};
