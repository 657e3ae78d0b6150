// MFC window-level subset: windows, dialogs, their controls and data exchange.
#pragma once
#include "afx.h"
#include "standin_afxcwnd.h"
#include "afxdll_.h"
#include "standin_afxdc.h"
#include "standin_afxlistbox.h"
#include "standin_afxcombobox.h"
#include "standin_afxedit.h"
#include "standin_afxdialog.h"
#include "afxdd_.h"
#include "standin_afxmenu.h"

HOST_API_BEGIN
// MFC's document. The host's drawings are documents: the path name stays empty until the drawing
// has a file.
class CDocument : public CObject {
 public:
  virtual const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) {
    (void)bAddToMRU;
    m_strPathName = lpszPathName;
  }
  virtual const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

 protected:
  CString m_strPathName;
  CString m_strTitle;
};

// MFC's view: a window that shows a document.
class CView : public CWnd {
 public:
  CDocument* GetDocument() const { return m_pDocument; }

 protected:
  CDocument* m_pDocument = nullptr;
};

// MFC's application object: the host's own is reached through the host's interface.
class CWinThread : public CCmdTarget {};
class CWinApp : public CWinThread {
 public:
  explicit CWinApp(LPCTSTR appName = nullptr) : m_pszAppName(appName) {}
  LPCTSTR m_pszAppName;
};

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// Registers the window class; a class of that name already registered counts as success.
BOOL AfxRegisterClass(WNDCLASS* wndClass);
HOST_API_END
