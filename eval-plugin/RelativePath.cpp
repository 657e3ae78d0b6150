// Relative path resolution by joining with the base folder, so the process's current directory
// is never changed under other code.
#include "RelativePath.h"
#include "AsdkFieldEvaluatorBase.h"
#include "AsdkFieldReactor.h"
#include "ResolvedPaths.h"
#include "shlwapi.h"

namespace {
// What the current batch of evaluations has found out about its base drawing: that its folder
// exists, and the paths already resolved against it. The fields of a drawing share one folder
// and a few files, so a batch looks for the folder once and joins each path once; each field
// then costs only the status query of its own file.
struct BatchPaths {
  CString baseDrawing;
  bool folderFound = false;
  ResolvedPaths resolved;
};
BatchPaths g_batch;

// folderFound: the base drawing's folder is known to exist.
int resolveAgainst(CString& path, LPCTSTR baseDrawing, bool* folderFound) {
  if (_tcslen(baseDrawing) >= MAX_PATH || path.GetLength() >= MAX_PATH) return kEvalInvalidCode;
  TCHAR folder[MAX_PATH];
  _tcscpy(folder, baseDrawing);
  PathRemoveFileSpec(folder);
  // A drawing never saved has no folder to be relative to.
  if (!folder[0]) return kEvalInvalidCode;
  if (!*folderFound && !PathIsDirectory(folder)) return kEvalInvalidCode;
  *folderFound = true;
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
}  // namespace

void forgetBatchPaths() {
  g_batch = BatchPaths();
}

int resolveRelativePath(CString& path, LPCTSTR baseDrawing) {
  CString scratch;
  LPCTSTR resolved = nullptr;
  const int status = resolveRelativePath(path, baseDrawing, resolved, scratch);
  if (status == kEvalSuccess && resolved != path.GetString()) path = resolved;
  return status;
}

int resolveRelativePath(LPCTSTR path, LPCTSTR baseDrawing, LPCTSTR& resolved, CString& scratch) {
  resolved = path;
  if (!PathIsRelative(path)) return kEvalSuccess;
  if (!baseDrawing) baseDrawing = _T("");
  if (g_evaluationBatchActive != 1) {
    bool folderFound = false;
    scratch = path;
    const int status = resolveAgainst(scratch, baseDrawing, &folderFound);
    if (status == kEvalSuccess) resolved = scratch;
    return status;
  }
  // Within a batch: a folder found missing is looked for again by the next field, as
  // without a batch; only what resolved is kept.
  if (_tcscmp(g_batch.baseDrawing, baseDrawing) != 0) {
    g_batch = BatchPaths();
    g_batch.baseDrawing = baseDrawing;
  }
  if (LPCTSTR found = g_batch.resolved.find(path)) {
    resolved = found;
    return kEvalSuccess;
  }
  CString joined(path);
  const int status = resolveAgainst(joined, baseDrawing, &g_batch.folderFound);
  if (status != kEvalSuccess) return status;
  resolved = g_batch.resolved.add(path, joined);
  return kEvalSuccess;
}
