// The "Check for Update" dialog: on the user's request it fetches the maker's update list,
// says whether the installed version is current and, when a newer one exists, shows a link to
// the download page.
#pragma once
#include "StdAfx.h"
#include "Hyperlink.h"

// The longest a check takes, connecting, the answer and reading the list together, before it
// reports a failed check: a user waits at a blocked dialog meanwhile.
const DWORD kUpdateCheckTimeoutMs = 4000;

class CLiveUpdateDlg : public CDialog {
 public:
  explicit CLiveUpdateDlg(CWnd* pParent = nullptr);

  void InitHyperlink();
  // TRUE when the list was fetched and the result shown; FALSE after a failure (shown too).
  BOOL CheckForUpdate();
  // TRUE when the built-in version is current against the offered one.
  BOOL CompareVersion(LPCTSTR newVersion) const;
  CHyperlink& Link() { return m_link; }
  // The check's time limit, kUpdateCheckTimeoutMs unless set.
  void SetCheckTimeout(DWORD ms) { m_timeoutMs = ms; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedCheckUp();
  DECLARE_MESSAGE_MAP()

 private:
  void SetStatus(const CString& text);
  void ReportResult(const CString& newVersion);
  CStatic m_status;
  CStatic m_linkPlace;
  CStatic m_download;
  CHyperlink m_link;
  DWORD m_timeoutMs = kUpdateCheckTimeoutMs;
};

// The Tallyver_Live_Update command: the dialog, modal, over the plug-in's resources.
void showLiveUpdate();
