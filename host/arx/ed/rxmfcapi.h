// The host's main window and current document as MFC code sees them.
#pragma once
#include "afxwin.h"
HOST_API_BEGIN

CWnd* acedGetAcadFrame();
// The docked command-line window: characters posted to it are typed at the command line.
CWnd* acedGetAcadDockCmdLine();
// The host's application object; its automation interface leads to the host's object model.
CWinApp* acedGetAcadWinApp();
// The MFC document of the current drawing; null when no drawing is open.
CDocument* acedGetAcadDoc();
// The view of the current drawing; null when no drawing is open.
CView* acedGetAcadDwgView();

HOST_API_END
