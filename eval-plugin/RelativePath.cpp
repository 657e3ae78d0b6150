// Relative path resolution by joining with the base folder, so the process's current directory
// is never changed under other code.
#include "RelativePath.h"
#include "AsdkFieldEvaluatorBase.h"
#include "AsdkFieldReactor.h"
#include "shlwapi.h"

namespace {
// The base folder found to exist in the current batch of evaluations: the fields of a drawing
// share one folder, so a batch looks for it once and each field then costs only its own file.
CString g_batchFolder;

bool baseFolderExists(const TCHAR* folder) {
  if (g_evaluationBatchActive == 1 && !g_batchFolder.IsEmpty() && g_batchFolder == folder) return true;
  if (!PathIsDirectory(folder)) return false;
  if (g_evaluationBatchActive == 1) g_batchFolder = folder;
  return true;
}
}  // namespace

void forgetBaseFolder() {
  g_batchFolder.Empty();
}

int resolveRelativePath(CString& path, const CString& baseDrawing) {
  if (!PathIsRelative(path)) return kEvalSuccess;
  if (baseDrawing.GetLength() >= MAX_PATH || path.GetLength() >= MAX_PATH) return kEvalInvalidCode;
  TCHAR folder[MAX_PATH];
  _tcscpy(folder, baseDrawing);
  PathRemoveFileSpec(folder);
  // A drawing never saved has no folder to be relative to.
  if (!folder[0] || !baseFolderExists(folder)) return kEvalInvalidCode;
  TCHAR joined[MAX_PATH];
  if (!PathCombine(joined, folder, path)) return kEvalInvalidCode;
  // A base drawing named relative to the current directory.
  if (PathIsRelative(joined)) {
    TCHAR full[MAX_PATH];
    if (!_tfullpath(full, joined, MAX_PATH)) return kEvalInvalidCode;
    path = full;
  } else {
    path = joined;
  }
  return kEvalSuccess;
}
