// CRecentFileList: MFC's list of recently used files, and the path shortening its menus use.
#include "afxadv.h"
#include "afxwin.h"
#include "shlwapi.h"
#include "tchar.h"
#include <climits>
#include <string>
#include <unistd.h>
#include "standin_cstring.h"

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

// As MFC's: the placeholder item (pCmdUI->m_nID at m_nIndex) gives way to one item per entry,
// commands m_nID + i, shown as "&1 name" ... "&9 name", "1&0 name", "11 name"; with no entries
// the placeholder keeps its first text and is disabled.
void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  if (!pCmdUI) return;
  CMenu* pMenu = pCmdUI->m_pMenu;
  if (m_strOriginal.IsEmpty() && pMenu) pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
  if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
    if (!m_strOriginal.IsEmpty()) pCmdUI->SetText(m_strOriginal);
    pCmdUI->Enable(FALSE);
    return;
  }
  if (!pMenu) return;
  for (int i = 0; i < m_nSize; ++i) pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);

  // Files in the current directory are shown by name alone.
  char cwd[PATH_MAX];
  CString curDir = getcwd(cwd, sizeof cwd) ? standin::fromUtf8(cwd) : CString();
  if (!curDir.IsEmpty() && curDir.Right(1) != _T("/")) curDir += _T('/');
  int curDirLen = curDir.GetLength();
  // MFC numbers the items by their place in its list of at most 16 files.
  const int kMaxMruCount = 16;
  CString name;
  for (int i = 0; i < m_nSize; ++i) {
    if (!GetDisplayName(name, i, curDirLen ? curDir.GetString() : nullptr, curDirLen)) break;
    // A '&' in a name is doubled so that it is shown, not taken as a mnemonic.
    name.Replace(_T("&"), _T("&&"));
    int number = ((i + static_cast<int>(m_nStart)) % kMaxMruCount) + 1;
    CString prefix;
    if (number > 10)
      prefix.Format(_T("%d "), number);
    else if (number == 10)
      prefix = _T("1&0 ");
    else
      prefix.Format(_T("&%d "), number);
    pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, prefix + name);
  }
  // m_nIndex points at the last item added, as the framework's update loop expects.
  pCmdUI->m_nIndex--;
  pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
  pCmdUI->m_bEnableChanged = TRUE;
}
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
