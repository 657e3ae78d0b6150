// The utility routines' error line and message box.
#include "r16/UtilErrorLine.h"
#include "rxmfcapi.h"

void printUtilError(Acad::ErrorStatus status, int place) {
  printArxError(status, _T("ArxUtils"), place);
}

int utilMessageBox(const TCHAR* text, UINT type) {
  CWnd* frame = acedGetAcadFrame();
  return MessageBox(frame ? frame->GetSafeHwnd() : nullptr, text ? text : _T(""), _T("Tallyver"), type);
}
