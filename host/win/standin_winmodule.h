// Modules: instance handles of the host and of the loaded plug-ins, and their file names.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

// A plug-in module's entry point; the host's loader calls it after mapping the module.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
HMODULE GetModuleHandleW(LPCWSTR moduleName);
HMODULE GetModuleHandleA(LPCSTR moduleName);
typedef void (*FARPROC)();
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

#ifdef _UNICODE
#define GetModuleFileName GetModuleFileNameW
#define GetModuleHandle GetModuleHandleW
#else
#define GetModuleFileName GetModuleFileNameA
#define GetModuleHandle GetModuleHandleA
#endif

HOST_API_END
