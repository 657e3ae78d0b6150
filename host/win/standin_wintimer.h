// Thread timers without a window. They fire on the host's main loop, whose clock the
// script or the test advances.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
#define WM_TIMER 0x0113

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

HOST_API_END
