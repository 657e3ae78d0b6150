// Common includes of the UI plug-in.
#pragma once
#include "windows.h"
#include "afxwin.h"
#include "arxHeaders.h"
#include "AcFdUi.h"
