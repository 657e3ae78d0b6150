// The error line of the release-16 utility routines: each failure names its own fixed place, so
// that a report reads the same whichever build printed it.
#pragma once
#include "ArxUtils.h"

// "\nARX ERROR: %s. %s: %d" with this module's source name and the given place; nothing for eOk.
void printUtilError(Acad::ErrorStatus status, int place);
// Message boxes of the utility routines: over the host's main window, titled "Tallyver".
int utilMessageBox(const TCHAR* text, UINT type);
