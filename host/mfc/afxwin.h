// MFC window-level subset. Dialogs and controls come with the Field dialog work.
#pragma once
#include "afx.h"
#include "afxcwnd.h"
#include "afxdc.h"
#include "afxlistbox.h"
#include "afxcombobox.h"

HOST_API_BEGIN
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
HOST_API_END
