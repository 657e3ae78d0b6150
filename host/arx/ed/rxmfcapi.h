// The host's main window and current document as MFC code sees them.
#pragma once
#include "afxwin.h"
HOST_API_BEGIN

CWnd* acedGetAcadFrame();
// The MFC document of the current drawing; null when no drawing is open.
CDocument* acedGetAcadDoc();

HOST_API_END
