// Top-level windows and message boxes: the window table that other programs' windows
// (Excel's main window) appear in, and headless message boxes.
#pragma once
#include "standin_hostapi.h"
#include "standin_winstyles.h"
// Opens the block that HOST_API_END closes at the end of the header, and every declaration below
// sits inside it.
HOST_API_BEGIN

typedef BOOL(CALLBACK* WNDENUMPROC)(HWND hwnd, LPARAM lParam);

// Calls enumFunc once for each table window, in ascending handle order, and stops with FALSE as
// soon as the callback returns FALSE. A null callback also gives FALSE, with
// ERROR_INVALID_PARAMETER set.
BOOL EnumWindows(WNDENUMPROC enumFunc, LPARAM lParam);
// The class name is compared without regard to case and the title exactly. A null argument matches
// any window, and the first match in handle order is returned.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount);
int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount);
int GetWindowTextLengthW(HWND hwnd);
int GetWindowTextLengthA(HWND hwnd);
int GetClassNameW(HWND hwnd, LPWSTR className, int maxCount);
int GetClassNameA(HWND hwnd, LPSTR className, int maxCount);
// The thread id returned is the window's process id plus 4, so process 1200 gives 1204.
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);
// Also true for handles that standin::isHeadlessWindow accepts, although they are not in the
// window table.
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

// The button set sits in the lowest hex digit (MB_TYPEMASK), the icon in the next (MB_ICONMASK)
// and the default button in the third (MB_DEFMASK), so one value of each can be ORed together.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

#ifdef _UNICODE
// Only the functions that take strings have A and W forms, so only they are mapped here.
#define FindWindow FindWindowW
#define GetWindowText GetWindowTextW
#define GetWindowTextLength GetWindowTextLengthW
#define GetClassName GetClassNameW
#define MessageBox MessageBoxW
#else
#define FindWindow FindWindowA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define GetClassName GetClassNameA
#define MessageBox MessageBoxA
#endif

HOST_API_END
