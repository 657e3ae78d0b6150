// Small helpers: strings swapped, paths made absolute against the drawing's folder, Unicode
// escapes of drawing text decoded, and "_ObjId" items of field codes turned between object ids
// and handles.
#pragma once
#include "arxHeaders.h"
#include "afx.h"

void swapStrings(CString& a, CString& b);
// The path resolved against the current drawing's folder, or the current folder while the drawing
// has no file yet; the path as it was when it cannot be resolved.
CString makeAbsolutePath(const TCHAR* path);
// Every "\U+XXXX" and "\u+XXXX" (four hexadecimal digits of either case) becomes the character of
// that code; other text, bad escapes included, stays as it is.
CStringW decodeUnicodeEscapes(const CStringW& text);
// "%<\_ObjId n>%" items: the object id n becomes the handle of its object in the working
// drawing; items naming no object stay as they are.
CString objIdsToHandles(const CString& fieldCode);
// The reverse: the handle becomes the object id; a handle naming no object is reported and stays.
CString handlesToObjIds(const CString& fieldCode);
