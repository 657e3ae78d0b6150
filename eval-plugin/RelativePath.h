// Paths in field codes may be relative to the folder of the drawing that holds the field.
#pragma once
#include "StdAfx.h"

// Makes a relative path absolute against the folder of baseDrawing; other paths stay as they
// are. kEvalSuccess (2), or kEvalInvalidCode (16) when the base drawing has no folder, its
// folder does not exist, or a path would not fit MAX_PATH. The current directory is not used.
// Within a batch of evaluations the base folder is looked for once and each path joined once.
int resolveRelativePath(CString& path, LPCTSTR baseDrawing);
// The same, handing the result back without a copy: resolved points at path itself, at scratch,
// or within a batch at the batch's own copy, which lasts until the batch ends.
int resolveRelativePath(LPCTSTR path, LPCTSTR baseDrawing, LPCTSTR& resolved, CString& scratch);

// A batch begins or ends: what the last one found out is forgotten.
void forgetBatchPaths();
