// MFC's recent-file list: a fixed number of paths, most recent first, with the names shown in
// menus. Lists that persist read and write themselves (ReadList/WriteList).
#pragma once
#include "afx.h"
HOST_API_BEGIN

class CCmdUI;

#define AFX_ABBREV_FILENAME_LEN 30

class CRecentFileList {
 public:
  CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                  int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
  virtual ~CRecentFileList();
  CRecentFileList(const CRecentFileList&) = delete;
  CRecentFileList& operator=(const CRecentFileList&) = delete;

  int GetSize() const { return m_nSize; }
  CString& operator[](int nIndex);

  virtual void Remove(int nIndex);
  // Puts the full form of the path first; an entry naming the same file moves up, else the
  // last entry drops off.
  virtual void Add(LPCTSTR lpszPathName);
  virtual void Add(LPCTSTR lpszPathName, LPCTSTR lpszAppID);
  // The entry as a menu shows it: the file name alone when it lies in lpszCurDir, otherwise the
  // path shortened to the display length. FALSE for an empty entry.
  virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                              BOOL bAtLeastName = TRUE) const;
  // Fills the menu of pCmdUI: the entries replace the placeholder item m_nID, as commands
  // m_nID, m_nID + 1, ...; an empty list leaves the placeholder disabled.
  virtual void UpdateMenu(CCmdUI* pCmdUI);
  // The stand-in has no application profile: lists that persist override these two.
  virtual void ReadList();
  virtual void WriteList();

  int m_nSize;
  CString* m_arrNames;
  CString m_strSectionName;
  CString m_strEntryFormat;
  UINT m_nStart;
  int m_nMaxDisplayLength;
  CString m_strOriginal;
};

// Shortens a path to at most nMaxLength characters: the root, "..." and the last folders that
// fit, else the file name alone (when bAtLeastName), else nothing.
void AfxAbbreviateFileName(LPTSTR lpszCanon, int cchMax, BOOL bAtLeastName);

HOST_API_END
