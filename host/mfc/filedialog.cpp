// CFileDialog: keeps the OPENFILENAME that the program may still change before DoModal, and
// reads the chosen path back out of it.
#include "afxdlgs.h"
#include "standin_filedialog.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL bVistaStyle)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_bVistaStyle(bVistaStyle) {
  // Zeroing first leaves every field not set below as null or zero.
  std::memset(&m_ofn, 0, sizeof m_ofn);
  m_szFileName[0] = 0;
  m_szFileTitle[0] = 0;
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle / sizeof m_szFileTitle[0];
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  m_ofn.lpstrDefExt = lpszDefExt;
  if (lpszFileName) {
    // Copies at most MAX_PATH-1 characters so that the terminator always fits, which truncates a
    // longer name.
    size_t n = std::min(_tcslen(lpszFileName), static_cast<size_t>(MAX_PATH - 1));
    std::copy(lpszFileName, lpszFileName + n, m_szFileName);
    m_szFileName[n] = 0;
  }
  if (lpszFilter) {
    m_strFilter = lpszFilter;
    // The '|' separators become the zeros of the OPENFILENAME form; the text ends with two.
    int len = m_strFilter.GetLength();
    LPTSTR p = m_strFilter.GetBuffer(len + 2);
    for (int i = 0; i < len; ++i)
      if (p[i] == _T('|')) p[i] = 0;
    p[len] = 0;
    p[len + 1] = 0;
    m_strFilter.ReleaseBuffer(len + 1);
    m_ofn.lpstrFilter = m_strFilter.GetString();
  }
}

INT_PTR CFileDialog::DoModal() {
  m_ofn.hwndOwner = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
  // A true result from runFileDialog maps to IDOK, and anything else to IDCANCEL.
  return standin::runFileDialog(m_ofn, m_bOpenFileDialog != FALSE, m_bVistaStyle != FALSE) ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
  return m_ofn.lpstrFile;
}

CString CFileDialog::GetFileName() const {
  CString path = GetPathName();
  // Splits at the last '/'. For example, "/tmp/a.txt" gives "a.txt", and a path with no '/' comes
  // back whole, since -1+1 is 0.
  return path.Mid(path.ReverseFind(_T('/')) + 1);
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(_T('.'));
  // Only the last dot counts, so "a.tar.gz" gives "gz", and a name with no dot gives an empty
  // string.
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(_T('.'));
  // "a.tar.gz" gives "a.tar", and a name with no dot comes back whole.
  return dot < 0 ? name : name.Left(dot);
}
