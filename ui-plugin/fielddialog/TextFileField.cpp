// The text file page's code builder and loader.
#include "TextFileField.h"
#include "FieldCodeText.h"
#include "PathTypeChoice.h"
#include "shlwapi.h"

CString buildTextFileCode(const CString& path) {
  CString code;
  code.Format(_T("%%<\\%s %s>%%"), _T("TextField"), breaksFieldCode(path) ? _T("") : path.GetString());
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
