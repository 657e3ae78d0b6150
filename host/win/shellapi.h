// Shell execution: opening a file, a web page or a mail link with the program the user's
// system associates with it. Headless: every open is recorded, nothing is launched.
#pragma once
#include "standin_winapi.h"
HOST_API_BEGIN

// Values above 32 mean success, as the shell's instance handle result has it.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT showCmd);
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCmd);

#ifdef _UNICODE
#define ShellExecute ShellExecuteW
#else
#define ShellExecute ShellExecuteA
#endif

HOST_API_END
