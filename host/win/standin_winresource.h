// Resources of a module: dialog templates and string tables, found by id and language. The
// stand-in reads them from the module's resource scripts (.rc beside the module), as a Windows
// build would compile them into it.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

DECLARE_HANDLE(HRSRC);
typedef HANDLE HGLOBAL;

#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_HTML MAKEINTRESOURCE(23)

#define SUBLANG_ENGLISH_US 0x01

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
// The resource stays loaded with its module; there is nothing to free.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// The resource's bytes (an HTML page's text), valid while its module is loaded.
LPVOID LockResource(HGLOBAL data);
// The string with the id in the user interface language (falling back to English); with a
// zero buffer size LoadStringW stores a read-only pointer to the text, as Windows does.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);
LANGID GetUserDefaultUILanguage();
LANGID GetThreadUILanguage();

#ifdef _UNICODE
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define FindResource FindResourceW
#define FindResourceEx FindResourceExW
#define LoadString LoadStringW
#else
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define FindResource FindResourceA
#define FindResourceEx FindResourceExA
#define LoadString LoadStringA
#endif

HOST_API_END
