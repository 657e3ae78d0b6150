// MFC's common dialogs: CFileDialog, the Open and Save As dialogs over GetOpenFileName and
// GetSaveFileName.
#pragma once
#include "afxwin.h"
HOST_API_BEGIN

class CCommonDialog : public CDialog {
 public:
  explicit CCommonDialog(CWnd* pParentWnd) : m_pParent(pParentWnd) {}

 protected:
  CWnd* m_pParent;
};

class CFileDialog : public CCommonDialog {
 public:
  // The filter is "text|pattern|text|pattern||"; lpszFileName fills the name box at first.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                       CWnd* pParentWnd = NULL, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

  // IDOK with the chosen path, IDCANCEL when the user cancelled.
  INT_PTR DoModal() override;
  CString GetPathName() const;
  CString GetFileName() const;
  // The extension without its dot.
  CString GetFileExt() const;
  // The file name without its extension.
  CString GetFileTitle() const;

  OPENFILENAME m_ofn;

 protected:
  BOOL m_bOpenFileDialog;
  BOOL m_bVistaStyle;
  CString m_strFilter;  // the filter with its '|' turned into the zeros OPENFILENAME wants
  TCHAR m_szFileTitle[64];
  TCHAR m_szFileName[MAX_PATH];
};

HOST_API_END
