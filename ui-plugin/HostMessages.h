// Messages the commands show outside any dialog: over the host's main window, and the text of
// an exception caught at a command's edge, which is here too.
#pragma once
#include "StdAfx.h"

// A message box owned by the host's main window; a null title is the system's own.
int messageOverHost(const CString& text, UINT type, LPCTSTR title);

// The exception's message, or the string fallbackId when it has none (no fallback when 0);
// the exception is deleted.
CString takeExceptionText(CException* e, UINT fallbackId);

// Runs a command's body so that no exception leaves the command: what the body throws is shown
// over the host (the exception's own message, else "Unknown error.") and the command ends. A user
// exception only ends it: the user was told already.
void runCommand(void (*body)());
