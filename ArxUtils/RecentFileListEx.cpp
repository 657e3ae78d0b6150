// CRecentFileListEx: entries read from and written to the list's section through CRegistry.
#include "RecentFileListEx.h"
#include "Registry.h"

CRecentFileListEx::CRecentFileListEx(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                     int nMaxDispLen)
    : CRecentFileList(nStart, lpszSection, lpszEntryFormat, nSize, nMaxDispLen) {}

CRecentFileListEx::~CRecentFileListEx() {}

void CRecentFileListEx::ReadList() {
  CString entry;
  for (int i = 0; i < m_nSize; ++i) {
    // Entry names count from one: with the format "File%d", slot 0 is "File1" and slot 8 is
    // "File9".
    entry.Format(m_strEntryFormat, i + 1);
    // A missing value, or a key that cannot be opened, gives an empty slot.
    m_arrNames[i] = CRegistry::ReadString(m_strSectionName, entry, _T(""));
  }
}

void CRecentFileListEx::WriteList() {
  CString entry;
  for (int i = 0; i < m_nSize; ++i) {
    entry.Format(m_strEntryFormat, i + 1);
    // Empty slots are written too, as empty strings.
    CRegistry::WriteString(m_strSectionName, entry, m_arrNames[i]);
  }
}
