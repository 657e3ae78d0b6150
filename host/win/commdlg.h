// Common dialogs: the Open and Save As file dialogs. A headless host answers them through its
// driver, with the path the user would have typed or picked.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// lpstrFilter holds pairs of texts, each ended by a zero, and a zero after the last pair.
template <typename C>
struct tagOFN_T {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  const C* lpstrFilter;
  C* lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  C* lpstrFile;
  DWORD nMaxFile;
  C* lpstrFileTitle;
  DWORD nMaxFileTitle;
  const C* lpstrInitialDir;
  const C* lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  const C* lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  const C* lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
typedef tagOFN_T<wchar_t> OPENFILENAMEW, *LPOPENFILENAMEW;
typedef tagOFN_T<char> OPENFILENAMEA, *LPOPENFILENAMEA;

// TRUE with the chosen path in lpstrFile (and the name in lpstrFileTitle); FALSE when the user
// cancelled, or lpstrFile is too small for the path (CommDlgExtendedError tells which).
BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn);
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
#define FNERR_BUFFERTOOSMALL 0x3003
DWORD CommDlgExtendedError();

#ifdef _UNICODE
typedef OPENFILENAMEW OPENFILENAME;
typedef LPOPENFILENAMEW LPOPENFILENAME;
#define GetOpenFileName GetOpenFileNameW
#define GetSaveFileName GetSaveFileNameW
#else
typedef OPENFILENAMEA OPENFILENAME;
typedef LPOPENFILENAMEA LPOPENFILENAME;
#define GetOpenFileName GetOpenFileNameA
#define GetSaveFileName GetSaveFileNameA
#endif

HOST_API_END
