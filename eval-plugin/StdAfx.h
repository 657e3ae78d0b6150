// Common includes of the evaluation plug-in.
#pragma once
#include "windows.h"
#include "afx.h"
#include "arxHeaders.h"
#include "TallyverServices.h"
