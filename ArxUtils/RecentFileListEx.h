// CRecentFileListEx: a recent-file list kept in the product's own registry settings, one
// REG_SZ value per entry ("File1" to "File9"), empty entries written as empty strings.
#pragma once
#include "afxadv.h"

class CRecentFileListEx : public CRecentFileList {
 public:
  CRecentFileListEx(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
  ~CRecentFileListEx() override;

  void ReadList() override;
  void WriteList() override;
};
