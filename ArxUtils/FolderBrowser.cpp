// The shell folder browser, limited to file-system folders not below the domain.
#include "FolderBrowser.h"
#include "objbase.h"
#include "shlobj.h"

CString browseForFolder(HWND owner, LPCTSTR title) {
  TCHAR displayName[MAX_PATH] = {0};
  BROWSEINFO info = {};
  info.hwndOwner = owner;
  info.pszDisplayName = displayName;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
  LPITEMIDLIST items = SHBrowseForFolder(&info);
  if (!items) return CString();
  TCHAR path[MAX_PATH] = {0};
  CString folder;
  if (SHGetPathFromIDList(items, path)) folder = path;
  // The item list belongs to us now; the shell allocated it with the task allocator.
  CoTaskMemFree(items);
  return folder;
}
