// What the text file page writes and reads without its controls: the code for a path, and the
// path and path type a stored path loads as.
#pragma once
#include "afx.h"
#include "fieldcodes/TextFileCode.h"

// "%<\TextField PATH>%"; an empty path, or one that would break the code, gives
// "%<\TextField >%".
CString buildTextFileCode(const CString& path);

// How the page shows a path read back from a field.
struct CTextFileLoad {
  CString path;           // what the path edit shows
  bool relative = false;  // the path type to select
};
// A stored relative path shows as the full path against the current drawing's folder, with the
// relative type, so that the code holds a relative path to the same file again. While the
// drawing has no folder it stays as stored. Release 16 shows every path as stored, full.
CTextFileLoad loadTextFilePath(const CString& stored);
