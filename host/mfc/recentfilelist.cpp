// CRecentFileList: MFC's list of recently used files, and the path shortening its menus use.
#include "afxadv.h"
#include "shlwapi.h"
#include "tchar.h"
#include <string>

namespace {
// Same file when the paths are equal without case, as MFC compares them.
bool SamePath(const CString& a, const CString& b) {
  return a.CompareNoCase(b) == 0;
}

CString FullPath(LPCTSTR path) {
  TCHAR full[MAX_PATH];
  return _tfullpath(full, path, MAX_PATH) ? CString(full) : CString(path);
}
}  // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nSize(nSize > 0 ? nSize : 0),
      m_arrNames(new CString[nSize > 0 ? nSize : 0]),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen) {}

CRecentFileList::~CRecentFileList() {
  delete[] m_arrNames;
}

CString& CRecentFileList::operator[](int nIndex) {
  ASSERT(nIndex >= 0 && nIndex < m_nSize);
  return m_arrNames[nIndex];
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nSize) return;
  for (int i = nIndex; i < m_nSize - 1; ++i) m_arrNames[i] = m_arrNames[i + 1];
  m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::Add(LPCTSTR lpszPathName) {
  if (!lpszPathName || !*lpszPathName || m_nSize == 0 || _tcslen(lpszPathName) >= MAX_PATH) return;
  CString path = FullPath(lpszPathName);
  int at = 0;
  while (at < m_nSize - 1 && !SamePath(m_arrNames[at], path)) ++at;
  for (; at > 0; --at) m_arrNames[at] = m_arrNames[at - 1];
  m_arrNames[0] = path;
}

void CRecentFileList::Add(LPCTSTR lpszPathName, LPCTSTR) {
  Add(lpszPathName);
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const {
  if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty()) return FALSE;
  const CString& path = m_arrNames[nIndex];
  CString shown = path;
  if (lpszCurDir && nCurDir > 0 && nCurDir < path.GetLength() &&
      path.Left(nCurDir).CompareNoCase(CString(lpszCurDir).Left(nCurDir)) == 0) {
    CString rest = path.Mid(nCurDir);
    if (rest[0] == _T('/')) rest = rest.Mid(1);
    if (!rest.IsEmpty() && rest.Find(_T('/')) < 0) shown = rest;
  }
  if (m_nMaxDisplayLength > 0) {
    TCHAR buffer[MAX_PATH + 1];
    int n = std::min(shown.GetLength(), MAX_PATH);
    std::copy(shown.GetString(), shown.GetString() + n, buffer);
    buffer[n] = 0;
    AfxAbbreviateFileName(buffer, m_nMaxDisplayLength, bAtLeastName);
    shown = buffer;
  }
  strName = shown;
  return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI*) {}
void CRecentFileList::ReadList() {}
void CRecentFileList::WriteList() {}

void AfxAbbreviateFileName(LPTSTR lpszCanon, int cchMax, BOOL bAtLeastName) {
  if (!lpszCanon) return;
  std::basic_string<TCHAR> path(lpszCanon);
  if (static_cast<int>(path.size()) <= cchMax) return;
  size_t slash = path.rfind(_T('/'));
  std::basic_string<TCHAR> name = slash == std::basic_string<TCHAR>::npos ? path : path.substr(slash + 1);
  std::basic_string<TCHAR> root =
      path[0] == _T('/') ? std::basic_string<TCHAR>(1, _T('/')) : std::basic_string<TCHAR>();
  std::basic_string<TCHAR> result, tail = name;
  std::basic_string<TCHAR> lead = root + _T("...");
  if (slash != std::basic_string<TCHAR>::npos && static_cast<int>(lead.size() + 1 + tail.size()) <= cchMax) {
    // Take whole folders from the end while the result still fits.
    size_t end = slash;
    while (end != std::basic_string<TCHAR>::npos && end > 0) {
      size_t start = path.rfind(_T('/'), end - 1);
      if (start == std::basic_string<TCHAR>::npos) break;
      std::basic_string<TCHAR> folder = path.substr(start + 1, end - start - 1);
      if (static_cast<int>(lead.size() + 1 + folder.size() + 1 + tail.size()) > cchMax) break;
      tail = folder + _T('/') + tail;
      end = start;
    }
    result = lead + _T('/') + tail;
  } else if (bAtLeastName || static_cast<int>(name.size()) <= cchMax) {
    result = name;
  }
  std::copy(result.begin(), result.end(), lpszCanon);
  lpszCanon[result.size()] = 0;
}
