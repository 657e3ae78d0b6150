/*
 * Shows the library's notices in message boxes owned by the host's main frame, finds support
 * files, posts command text to the current document, wraps the host's file dialog and tells
 * whether an entity's layer is locked. The open and save dialogs share askFileName.
 * isOnLockedLayer opens the entity by name and hands it to isEntityOnLockedLayer.
 */
#include "r16/MessageUtils.h"
#include "HostText.h"
#include "r16/UtilErrorLine.h"
#include "ArxUtils.h"
#include "dbobjptr.h"
#include "acdocman.h"
#include "acedads.h"
#include "acutads.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "rxmfcapi.h"
#include <cstdlib>

namespace {
void box(const CString& text, UINT icon) {
  CWnd* frame = acedGetAcadFrame();
  // Without a frame, the box has no owner window.
  MessageBox(frame ? frame->GetSafeHwnd() : nullptr, text, _T("Tallyver"), MB_OK | icon);
}
}  // namespace

void showArxError(Acad::ErrorStatus status, const TCHAR* sourceFile, int line) {
  if (status == Acad::eOk) return;
  CString text;
  text.Format(_T("ARX ERROR: %s. %s: %d"), errorStatusText(status).GetString(),
              sourceFile ? sourceFile : _T(""), line);
  box(text, MB_ICONWARNING);
}

void showNotImplemented(const TCHAR* name) {
  CString text;
  text.Format(_T("Not Implemented Yet: %s"), name ? name : _T(""));
  box(text, MB_ICONINFORMATION);
}

Acad::ErrorStatus findStandardFile(const TCHAR* fileName, CString& path) {
  TCHAR found[MAX_PATH] = {};
  // A null name skips the search and goes straight to the warning.
  if (fileName && acedFindFile(fileName, found) == RTNORM) {
    path = found;
    return Acad::eOk;
  }
  CString text;
  text.Format(_T("Could not find standard AutoCAD file \"%s\"."), fileName ? fileName : _T(""));
  box(text, MB_ICONWARNING);
  return Acad::eInvalidInput;
}

void sendCommandString(const TCHAR* command) {
  if (!command || !*command) return;
  CString text(command);
  // The newline ends the input as Enter would, so the command runs instead of waiting on the
  // command line.
  text += _T("\n");
  acDocManager->sendStringToExecute(acDocManager->curDocument(), text, false, true, true);
}

Acad::ErrorStatus askFileName(bool save, const TCHAR* title, const TCHAR* defaultName, const TCHAR* extension,
                              CString& path, bool flag16, bool flag4) {
  // Open dialogs carry the value 2 and save dialogs 3. A save with flag4 gives 3 | 4 = 7, and an
  // open with flag16 gives 2 | 16 = 18.
  int flags = save ? 3 : 2;
  if (flag4) flags |= 4;
  if (flag16) flags |= 16;
  resbuf result{};
  result.restype = RTNONE;
  int rc = acedGetFileD(title, defaultName, extension, flags, &result);
  // A cancelled dialog, or a result that is not a string, leaves path as it was.
  if (rc != RTNORM || result.restype != RTSTR) return Acad::eInvalidInput;
  path = takeResultString(result);
  return Acad::eOk;
}

Acad::ErrorStatus askOpenFileName(const TCHAR* title, const TCHAR* defaultName, const TCHAR* extension,
                                  CString& path, bool flag16, bool flag4) {
  return askFileName(false, title, defaultName, extension, path, flag16, flag4);
}

Acad::ErrorStatus askSaveFileName(const TCHAR* title, const TCHAR* defaultName, const TCHAR* extension,
                                  CString& path, bool flag16, bool flag4) {
  return askFileName(true, title, defaultName, extension, path, flag16, flag4);
}

bool isEntityOnLockedLayer(const AcDbEntity* entity, bool report) {
  if (!entity) return false;
  AcDbLayerTableRecordPointer layer(entity->layerId(), AcDb::kForRead);
  if (layer.openStatus() != Acad::eOk) {
    printUtilError(layer.openStatus(), 4970);
    return false;
  }
  const bool locked = layer->isLocked();
  if (locked && report) acutPrintf(_T("\nSelected entity is on a locked layer."));
  return locked;
}

bool isOnLockedLayer(const ads_name entity, bool report) {
  // An entity that cannot be had is answered as locked, without a line of its own.
  AcDbObjectId id;
  // The entity is held open for read only during the layer test and is closed when e goes out of
  // scope.
  AcDbEntityPointer e;
  if (acdbGetObjectId(id, entity) != Acad::eOk || e.open(id, AcDb::kForRead) != Acad::eOk) return true;
  return isEntityOnLockedLayer(e, report);
}
