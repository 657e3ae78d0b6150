// Common includes of the UI plug-in.
#pragma once
// MFC includes windows.h itself.
#include "afxwin.h"
#include "arxHeaders.h"
#include "AcFdUi.h"
