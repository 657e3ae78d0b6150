// Messages the commands show outside any dialog: over the host's main window, and the text of
// an exception caught at a command's edge.
#pragma once
#include "StdAfx.h"

// A message box owned by the host's main window; a null title is the system's own.
int messageOverHost(const CString& text, UINT type, LPCTSTR title);

// The exception's message, or the string fallbackId when it has none (no fallback when 0);
// the exception is deleted.
CString takeExceptionText(CException* e, UINT fallbackId);
