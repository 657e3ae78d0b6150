// windows.h: the Windows API of the stand-in (standin_winapi.h). MFC's headers include it themselves and
// refuse to come after it; the stand-in's other headers take standin_winapi.h, so only an application's
// own include of windows.h counts.
#pragma once
#define _WINDOWS_
#include "standin_winapi.h"
