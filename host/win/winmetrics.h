// System metrics of the headless display: a fixed 96-dpi screen with one-pixel borders.
#pragma once
#include "hostapi.h"
HOST_API_BEGIN

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CXBORDER 5
#define SM_CYBORDER 6

int GetSystemMetrics(int index);

HOST_API_END
