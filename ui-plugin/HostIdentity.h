// Host kind and host version code, fixed once at start-up.
#pragma once
#include "StdAfx.h"

// "ACADLT" when the host program is "acadlt" (any case), else "ACAD".
CString hostKindFromProgram(const CString& program);
// The release year: 3 x major + minor + 1956 (release 19.1 is 2014).
int hostReleaseYear(int major, int minor);
// The code of a host kind and year; years without a code give "Test".
CString hostVersionCodeFor(const CString& hostKind, int year);
// Sets g_hostKind and g_hostVersionCode from the host application services.
void setHostIdentity();
