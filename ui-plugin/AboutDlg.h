// The About box: the product's name and built-in version, the maker's notice.
#pragma once
#include "StdAfx.h"

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CWnd* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

 private:
  CString m_strVersion;
  CString m_strNotice;
};

// The Tallyver_About command: the box, modal, over the plug-in's resources.
void showAboutBox();
