// Texts and message boxes of the option pages and their dialogs.
#pragma once
#include "StdAfx.h"

// A string of the plug-in's own resources, whichever resources are current.
CString pluginString(UINT id);
// A message box owned by the page, titled with the product's name.
int pageMessageBox(CWnd* owner, const CString& text, UINT type = MB_OK | MB_ICONINFORMATION);
