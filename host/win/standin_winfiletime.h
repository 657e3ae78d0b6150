// File times (100-nanosecond ticks since 1601-01-01 UTC), system times and their conversions.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

typedef FILETIME* LPFILETIME;
typedef SYSTEMTIME* LPSYSTEMTIME;

void GetSystemTimeAsFileTime(LPFILETIME fileTime);
void GetSystemTime(LPSYSTEMTIME systemTime);
void GetLocalTime(LPSYSTEMTIME systemTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
// Returns -1, 0 or 1 when a is earlier than, equal to or later than b, as on Windows.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);

HOST_API_END
