// Utility functions of the host's C interface: result buffers, printing, distances, angles and
// wildcard matching.
#pragma once
#include "adscodes.h"
HOST_API_BEGIN

// Result buffers: the caller releases chains it receives.
resbuf* acutNewRb(int type);
int acutRelRb(resbuf* rb);
resbuf* acutBuildList(int type, ...);

int acutPrintf(const ACHAR* format, ...);
#define ads_printf acutPrintf

ads_real acutDistance(const ads_point p1, const ads_point p2);
// Angle of the line from p1 to p2 in the XY plane, counter-clockwise from the X axis, in [0, 2pi).
ads_real acutAngle(const ads_point p1, const ads_point p2);
void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point ptres);
// The host's wildcards, letter case counting: # digit, @ letter, . other, * any run, ? any one,
// ~ at the start negates, [...] and [~...] sets, ` escapes, a comma separates patterns.
// RTNORM on a match, RTERROR otherwise.
int acutWcMatch(const ACHAR* string, const ACHAR* pattern);

HOST_API_END
