/*
 * Handles the full-or-relative path choice of the option pages and turns a picked file path into
 * the path a field code stores. The combo box's selection is the only state. It is filled with the
 * full path item selected, and acceptPathTypeChoice (and checkRelativePath outside Release 16) set
 * it back to full path when a relative path cannot be had. pathForCode also falls back to the full
 * path whenever no relative one can be computed. Relative paths are made from the current
 * drawing's path name, so an unsaved drawing has none. resolveRelativeToDrawing goes the other
 * way, joining a stored path to the drawing's folder.
 */
#include "PathTypeChoice.h"
#include "PageMessages.h"
#include "resource.h"
#include "rxmfcapi.h"
#include "shlwapi.h"

void fillPathTypeList(CComboBox& list) {
  list.ResetContent();
#ifdef TALLYVER_R16
  // Release 16 has its templates and these items in English only.
  list.AddString(_T("Full Path"));
  list.AddString(_T("Relative Path"));
#else
  list.AddString(pluginString(IDS_PATH_FULL));
  list.AddString(pluginString(IDS_PATH_RELATIVE));
#endif
  // The item indexes rely on these two items being added in the order of kFullPathType and
  // kRelativePathType.
  list.SetCurSel(kFullPathType);
}

bool relativePathTypeSelected(const CComboBox& list) {
  return list.GetCurSel() == kRelativePathType;
}

CString currentDrawingPathName() {
  CDocument* doc = acedGetAcadDoc();
  return doc ? doc->GetPathName() : CString();
}

bool makeRelativeToDrawing(const CString& drawingPath, const CString& fullPath, CString& relative) {
  // The drawing path is passed as a file, so the result is relative to the drawing's folder.
  // PathRelativePathTo fails when the two paths share no common root, such as files on different
  // drives.
  if (drawingPath.IsEmpty() || fullPath.IsEmpty()) return false;
  TCHAR buffer[MAX_PATH];
  if (!PathRelativePathTo(buffer, drawingPath, FILE_ATTRIBUTE_NORMAL, fullPath, FILE_ATTRIBUTE_NORMAL))
    return false;
  relative = buffer;
  return true;
}

bool acceptPathTypeChoice(CWnd* owner, CComboBox& list) {
  // This passes whenever full path is chosen or the drawing has been saved; otherwise it warns and
  // falls back to full path.
  if (!relativePathTypeSelected(list) || !currentDrawingPathName().IsEmpty()) return true;
#ifdef TALLYVER_R16
  pageMessageBox(owner, pluginString(IDS_SAVE_BEFORE_RELATIVE_IMAGE), MB_OK);
#else
  pageMessageBox(owner, pluginString(IDS_SAVE_BEFORE_RELATIVE), MB_OK);
#endif
  list.SetCurSel(kFullPathType);
  return false;
}

bool checkRelativePath(CWnd* owner, CComboBox& list, const CString& fullPath) {
  // An empty path has nothing to be relative yet.
  if (!relativePathTypeSelected(list) || fullPath.IsEmpty()) return true;
  CString drawing = currentDrawingPathName(), relative;
  if (makeRelativeToDrawing(drawing, fullPath, relative)) return true;
#ifdef TALLYVER_R16
  pageMessageBox(owner, pluginString(IDS_RELATIVE_PATH_NOT_ASSIGNED));
#else
  CString text;
  text.Format(pluginString(IDS_RELATIVE_PATH_FAILED), drawing.GetString(), fullPath.GetString());
  pageMessageBox(owner, text);
  list.SetCurSel(kFullPathType);
#endif
  return false;
}

CString pathForCode(const CComboBox& list, const CString& fullPath) {
  CString relative;
  if (relativePathTypeSelected(list) && makeRelativeToDrawing(currentDrawingPathName(), fullPath, relative))
    return relative;
  return fullPath;
}

CString resolveRelativeToDrawing(const CString& stored) {
  CString drawing = currentDrawingPathName();
  // A drawing path too long for the buffers leaves the stored path unchanged. PathCombine returns
  // a stored path that is already absolute as it stands.
  if (drawing.IsEmpty() || drawing.GetLength() >= MAX_PATH) return stored;
  TCHAR folder[MAX_PATH], full[MAX_PATH];
  _tcscpy(folder, drawing);
  PathRemoveFileSpec(folder);
  if (!PathCombine(full, folder, stored)) return stored;
  return full;
}
