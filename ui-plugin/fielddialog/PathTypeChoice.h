// The path type of the pages that name a file (text file, Excel cell, defined object): the file's
// full path, or its path relative to the current drawing's file.
#pragma once
#include "StdAfx.h"

enum PathTypeIndex { kFullPathType = 0, kRelativePathType = 1 };

// Adds the two items and selects the full path.
void fillPathTypeList(CComboBox& list);
bool relativePathTypeSelected(const CComboBox& list);
// The path name of the current drawing's document; empty while the drawing was never saved.
CString currentDrawingPathName();
// The path from the drawing's file to the file; false when none can be made.
bool makeRelativeToDrawing(const CString& drawingPath, const CString& fullPath, CString& relative);

// The user chose a path type. Choosing the relative type while the drawing was never saved shows
// the save-first message and selects the full path again: false then.
bool acceptPathTypeChoice(CWnd* owner, CComboBox& list);
// The user changed the path or chose the relative type: when the path cannot be made relative,
// says so (and selects the full path again, except in release 16). False then.
bool checkRelativePath(CWnd* owner, CComboBox& list, const CString& fullPath);
// The path a field code stores: relative when that type is selected and a relative path can be
// made, else the full path. Shows nothing, so that building a code has no side effects.
CString pathForCode(const CComboBox& list, const CString& fullPath);
// A stored relative path made full against the current drawing's folder; the stored text when
// there is no folder or the result does not fit.
CString resolveRelativeToDrawing(const CString& stored);
