// Message boxes, support files, posted commands, the host's file dialog and the locked-layer
// test. Boxes are titled "Tallyver" and owned by the host's main window.
#pragma once
#include "arxHeaders.h"
#include "afx.h"

// "ARX ERROR: status. file: line" with the warning icon; nothing for eOk.
void showArxError(Acad::ErrorStatus status, const TCHAR* sourceFile, int line);
#define SHOW_ARX_ERROR(es) showArxError((es), _T(__FILE__), __LINE__)
void showNotImplemented(const TCHAR* name);

// The full path of a support file; a file the host cannot find is shown and gives eInvalidInput.
Acad::ErrorStatus findStandardFile(const TCHAR* fileName, CString& path);
// Runs the text in the current document as typed input once the current command ends.
void sendCommandString(const TCHAR* command);

// The host's file dialog. flag4 and flag16 add the dialog flags 4 and 16. eInvalidInput when the
// user does not choose a file.
Acad::ErrorStatus askFileName(bool save, const TCHAR* title, const TCHAR* defaultName, const TCHAR* extension,
                              CString& path, bool flag16, bool flag4);
Acad::ErrorStatus askOpenFileName(const TCHAR* title, const TCHAR* defaultName, const TCHAR* extension,
                                  CString& path, bool flag16, bool flag4);
Acad::ErrorStatus askSaveFileName(const TCHAR* title, const TCHAR* defaultName, const TCHAR* extension,
                                  CString& path, bool flag16, bool flag4);

// Whether the entity's layer is locked; with report, a locked layer is said on the command line.
// False when the layer cannot be opened.
bool isEntityOnLockedLayer(const AcDbEntity* entity, bool report);
// The same for an entity name; true when the entity cannot be opened, so callers leave it alone.
bool isOnLockedLayer(const ads_name entity, bool report);
