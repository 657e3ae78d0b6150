// Window classes, the mouse (capture and cursor), colours and logical fonts of the headless
// display. A window's position is kept relative to its parent's client area; "screen"
// coordinates of a control are its dialog's client coordinates.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

typedef DWORD COLORREF;
typedef WORD ATOM;
DECLARE_HANDLE(HCURSOR);
DECLARE_HANDLE(HBRUSH);
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef POINT* LPPOINT;

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_PAINT 0x000F
#define WM_CHAR 0x0102
#define WM_ERASEBKGND 0x0014
#define WM_SETCURSOR 0x0020
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_CAPTURECHANGED 0x0215
#define MK_LBUTTON 0x0001
#define HTCLIENT 1
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L

typedef struct tagWNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
} WNDCLASSW, *LPWNDCLASSW;
typedef struct tagWNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASSA, *LPWNDCLASSA;

// Registering a name twice fails with ERROR_CLASS_ALREADY_EXISTS.
ATOM RegisterClassW(const WNDCLASSW* wndClass);
ATOM RegisterClassA(const WNDCLASSA* wndClass);
BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSW wndClass);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wndClass);
LRESULT CALLBACK DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window that receives the mouse messages whatever the pointer is over; the one losing it
// is sent WM_CAPTURECHANGED.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

#define IDC_ARROW ((LPCTSTR)(ULONG_PTR)32512)
#define IDC_IBEAM ((LPCTSTR)(ULONG_PTR)32513)
#define IDC_WAIT ((LPCTSTR)(ULONG_PTR)32514)
#define IDC_HAND ((LPCTSTR)(ULONG_PTR)32649)
// The system's cursors (null instance, IDC_ ids); null for anything else.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_BTNFACE 15
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_HOTLIGHT 26
DWORD GetSysColor(int index);

BOOL PtInRect(const RECT* rect, POINT point);

#define LF_FACESIZE 32
#define FW_NORMAL 400
#define FW_BOLD 700
typedef struct tagLOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *LPLOGFONTW;
typedef struct tagLOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *LPLOGFONTA;
// A font's logical description (the count of bytes asked for, at most the record's size).
int GetObjectW(HGDIOBJ object, int count, LPVOID out);
int GetObjectA(HGDIOBJ object, int count, LPVOID out);

#ifdef _UNICODE
typedef WNDCLASSW WNDCLASS;
typedef LOGFONTW LOGFONT;
#define RegisterClass RegisterClassW
#define GetClassInfo GetClassInfoW
#define DefWindowProc DefWindowProcW
#define LoadCursor LoadCursorW
#define GetObject GetObjectW
#else
typedef WNDCLASSA WNDCLASS;
typedef LOGFONTA LOGFONT;
#define RegisterClass RegisterClassA
#define GetClassInfo GetClassInfoA
#define DefWindowProc DefWindowProcA
#define LoadCursor LoadCursorA
#define GetObject GetObjectA
#endif
typedef LOGFONT* LPLOGFONT;

HOST_API_END
