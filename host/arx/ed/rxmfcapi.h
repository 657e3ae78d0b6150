// The host's main window as MFC code sees it: the owner of the plug-ins' message boxes.
#pragma once
#include "afxwin.h"
HOST_API_BEGIN

CWnd* acedGetAcadFrame();

HOST_API_END
