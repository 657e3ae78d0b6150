// Tests on polylines: widths and segments.
#pragma once
#include "arxHeaders.h"
#include "dbpl.h"
#include "db2dpline.h"

// A vertex with a start or end width above 0.
bool hasPolylineWidth(const AcDbPolyline* polyline);
// Vertices of a closed polyline, one less for an open one; never below 0.
int getPolylineSegmentCount(const AcDbPolyline* polyline);
// A vertex, curve-fit vertices aside, with a width other than 0. False when a vertex cannot be read.
bool has2dPolylineWidth(const AcDb2dPolyline* polyline);
// A segment that is coincident, a point or empty.
bool hasDegenerateSegment(const AcDbPolyline* polyline);
