// Finding support files and the host's own file dialog.
#include "acedads.h"
#include "acdocman.h"
#include "commdlg.h"
#include "shlwapi.h"
#include "tchar.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Copies only when the path and its terminator fit; otherwise nothing is written and false is
// returned.
bool copyOut(const std::basic_string<ACHAR>& path, ACHAR* result, size_t bufLen) {
  if (!result || path.size() + 1 > bufLen) return false;
  std::copy(path.begin(), path.end(), result);
  result[path.size()] = 0;
  return true;
}
}  // namespace

int acedFindFile(const ACHAR* fname, ACHAR* result, size_t bufLen) {
  if (!fname || !*fname || !result || bufLen == 0) return RTERROR;
  // Starting empty, result is left empty by every later failure except a path that does not fit
  // the buffer.
  result[0] = 0;
  std::vector<std::basic_string<ACHAR>> folders;
  // An absolute name is returned as given if it exists. A relative one is tried in the current
  // drawing's folder, then in the working directory, and the first that exists is returned.
  if (!PathIsRelative(fname)) {
    if (!PathFileExists(fname)) return RTERROR;
    return copyOut(fname, result, bufLen) ? RTNORM : RTERROR;
  }
  AcApDocument* doc = acDocManager->curDocument();
  if (doc && doc->fileName() && *doc->fileName()) {
    ACHAR folder[MAX_PATH] = {};
    // At most MAX_PATH - 1 characters are copied, so the zeroed last element ends the string.
    _tcsncpy(folder, doc->fileName(), MAX_PATH - 1);
    PathRemoveFileSpec(folder);
    folders.push_back(folder);
  }
  ACHAR cwd[MAX_PATH] = {};
  if (_tfullpath(cwd, _T("."), MAX_PATH)) folders.push_back(cwd);
  for (const auto& folder : folders) {
    ACHAR path[MAX_PATH] = {};
    if (!PathCombine(path, folder.c_str(), fname) || !PathFileExists(path)) continue;
    return copyOut(path, result, bufLen) ? RTNORM : RTERROR;
  }
  return RTERROR;
}

int acedGetFileD(const ACHAR* title, const ACHAR* defawlt, const ACHAR* ext, int flags, resbuf* result) {
  if (!result) return RTERROR;
  ACHAR path[MAX_PATH] = {};
  if (defawlt) _tcsncpy(path, defawlt, MAX_PATH - 1);
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = path;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = ext;
  ofn.Flags = static_cast<DWORD>(flags);
  // Bit 1 of flags picks the save dialog; all of flags also goes unchanged into OPENFILENAME.
  BOOL chosen = (flags & 1) ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
  if (!chosen) return RTCAN;
  size_t n = _tcslen(path);
  result->restype = RTSTR;
  // The string is allocated with malloc, and result now holds it.
  result->resval.rstring = static_cast<ACHAR*>(malloc((n + 1) * sizeof(ACHAR)));
  _tcscpy(result->resval.rstring, path);
  return RTNORM;
}
