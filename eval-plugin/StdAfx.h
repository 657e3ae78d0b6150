// Common includes of the evaluation plug-in.
#pragma once
// MFC includes windows.h itself.
#include "afx.h"
#include "arxHeaders.h"
#include "TallyverServices.h"
