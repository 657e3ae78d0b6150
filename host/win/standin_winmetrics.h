// System metrics of the headless display: a 96-dpi screen of 1920 x 1080 with one-pixel borders,
// three-pixel dialog frames, a 23-pixel caption and a 40-pixel task bar.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYCAPTION 4
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17

int GetSystemMetrics(int index);

HOST_API_END
