// The text file page's code builder and loader.
#include "TextFileField.h"
#include "PathTypeChoice.h"
#include "RegistrySettings.h"
#include "resource.h"
#include "shlwapi.h"

CString buildTextFileCode(const CString& path) {
  CString code;
  code.Format(_T("%%<\\%s %s>%%"), _T("TextField"), path.GetString());
  return code;
}

CTextFileLoad loadTextFilePath(const CString& stored) {
  CTextFileLoad load;
  load.path = stored;
#ifndef TALLYVER_R16
  if (!stored.IsEmpty() && PathIsRelative(stored)) {
    load.relative = true;
    load.path = resolveRelativeToDrawing(stored);
  }
#endif
  return load;
}

int recentFileIndex(UINT command) {
  if (command < ID_RECENT_FILE_FIRST || command > ID_RECENT_FILE_LAST) return -1;
  const int index = static_cast<int>(command - ID_RECENT_FILE_FIRST);
  return index < TvReg::kRecentEntryCount ? index : -1;
}
