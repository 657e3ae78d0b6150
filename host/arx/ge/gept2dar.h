// An array of 2D points.
#pragma once
#include "acarray.h"
#include "gepnt2d.h"
HOST_API_BEGIN
typedef AcArray<AcGePoint2d> AcGePoint2dArray;
HOST_API_END
