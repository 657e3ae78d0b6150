// The text file page's code builder and loader.
#include "TextFileField.h"
#include "FieldCodeText.h"
#include "PathTypeChoice.h"
#include "shlwapi.h"

CString buildTextFileCode(const CString& path) {
  // A path that would break the code is dropped whole, giving the empty-path code.
  return buildFieldCode(kTextFileEvaluatorId, breaksFieldCode(path) ? CString() : path);
}

CTextFileLoad loadTextFilePath(const CString& stored) {
  CTextFileLoad load;
  load.path = stored;
#ifndef TALLYVER_R16
  // The empty check comes first, so an empty stored path stays empty with the full type.
  if (!stored.IsEmpty() && PathIsRelative(stored)) {
    load.relative = true;
    load.path = resolveRelativeToDrawing(stored);
  }
#endif
  return load;
}
