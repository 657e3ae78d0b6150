// MFC window-level subset: windows, dialogs, their controls and data exchange.
#pragma once
#include "afx.h"
#include "afxcwnd.h"
#include "afxdc.h"
#include "afxlistbox.h"
#include "afxcombobox.h"
#include "afxedit.h"
#include "afxdialog.h"
#include "afxdd_.h"
#include "afxmenu.h"

HOST_API_BEGIN
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// Registers the window class; a class of that name already registered counts as success.
BOOL AfxRegisterClass(WNDCLASS* wndClass);
HOST_API_END
