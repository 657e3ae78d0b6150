// The Excel instance of the Excel cell evaluator: its start with the marker caption, its close,
// and the end of marked instances that a host run left behind. Another host's Excel, marked with
// that host's process id, is left alone while that host runs.
#include "ExcelSession.h"
#include "ExcelUtils.h"
#include "comdef.h"
#include "windows.h"
#include <cstdlib>

const TCHAR kExcelMarker[] = _T("3E9B52D7-A41C-4e86-9F0B-72C8D51A6E3F");

namespace {
// Excel's MsoAutomationSecurity: macros of workbooks opened by automation never run.
const LONG kMsoAutomationSecurityForceDisable = 3;
const DISPID kAutomationSecurity = 0x6AD;

// Buffer sizes of the window title and class name read for each window.
const int kTitleChars = 1024;
const int kClassChars = 260;
// Longest error message printed.
const int kMessageChars = 1024;

// Places in the printed error lines of a failed start; earlier versions printed the same.
const int kCreateFailedLine = 427;
const int kSetupDispatchLine = 436;
const int kSetupOtherLine = 443;

CString markerCaption() {
  CString caption;
  caption.Format(_T("%s %lu"), kExcelMarker, static_cast<unsigned long>(GetCurrentProcessId()));
  return caption;
}

// Whether the host process that started a marked Excel still runs. A process that exists but
// may not be opened counts as running.
bool processRunning(DWORD processId) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD exitCode = 0;
  bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

// Whether a window title names a stale marked Excel (false without the marker).
bool isStaleExcelTitle(const CString& title) {
  int at = title.Find(kExcelMarker);
  if (at < 0) return false;
  const TCHAR* rest = title.GetString() + at + _tcslen(kExcelMarker);
  if (rest[0] != _T(' ') || rest[1] < _T('0') || rest[1] > _T('9'))
    return true;  // the marker alone: an older run's
  TCHAR* end = nullptr;
  unsigned long owner = _tcstoul(rest + 1, &end, 10);
  if (owner == GetCurrentProcessId()) return true;
  return !processRunning(static_cast<DWORD>(owner));
}

void closeExcel(bool alertsOff) {
  COleDispatchDriver& app = excelApplication();
  if (!app.m_lpDispatch) return;
  bool quit = true;
  if (alertsOff) {
    try {
      app.SetProperty(ExcelDispId::kDisplayAlerts, VT_BOOL, FALSE);
    } catch (CException* e) {
      e->Delete();
      // An Excel that would ask is not told to quit; once released it is stale and ended at
      // the next batch start.
      quit = false;
    } catch (const _com_error&) {
      quit = false;
    }
  }
  if (quit) {
    try {
      app.InvokeHelper(ExcelDispId::kQuit, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    } catch (CException* e) {
      e->Delete();
    } catch (const _com_error&) {
    }
  }
  app.ReleaseDispatch();
}
}  // namespace

void printExcelError(int line, const CException* e) {
  TCHAR message[kMessageChars] = {};
  if (e) e->GetErrorMessage(message, kMessageChars);
  acutPrintf(_T("\n%s:%d:%s"), _T("AsdkExcelCellEvaluator"), line, message);
}

COleDispatchDriver& excelApplication() {
  static COleDispatchDriver driver;
  return driver;
}

int startTaggedExcel() {
  COleDispatchDriver& app = excelApplication();
  COleException error;
  if (!app.CreateDispatch(_T("Excel.Application"), &error)) {
    printExcelError(kCreateFailedLine, &error);
    app.ReleaseDispatch();
    return 0;
  }
  try {
    app.SetProperty(ExcelDispId::kCaption, VT_BSTR, markerCaption().GetString());
    // Workbooks named by a drawing come from anyone: none may run code here.
    app.SetProperty(kAutomationSecurity, VT_I4, kMsoAutomationSecurityForceDisable);
    return 1;
  } catch (COleDispatchException* e) {
    printExcelError(kSetupDispatchLine, e);
    e->Delete();
  } catch (CException* e) {
    printExcelError(kSetupOtherLine, e);
    e->Delete();
  }
  app.ReleaseDispatch();
  return 0;
}

void quitExcel() {
  closeExcel(true);
}

void quitExcelKeepingAlerts() {
  closeExcel(false);
}

BOOL CALLBACK findTaggedExcelWindow(HWND hwnd, LPARAM lParam) {
  TCHAR title[kTitleChars] = {};
  TCHAR className[kClassChars] = {};
  GetWindowText(hwnd, title, kTitleChars);
  GetClassName(hwnd, className, kClassChars);
  if (_tcsicmp(className, _T("XLMAIN")) != 0 || !isStaleExcelTitle(title)) return TRUE;
  *reinterpret_cast<HWND*>(lParam) = hwnd;
  return FALSE;
}

void endStaleExcelInstances() {
  HWND found = nullptr;
  EnumWindows(findTaggedExcelWindow, reinterpret_cast<LPARAM>(&found));
  if (!found) return;
  DWORD processId = 0;
  GetWindowThreadProcessId(found, &processId);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
  if (!process) return;
  TerminateProcess(process, 0);
  CloseHandle(process);
}
