// An array of 3D points.
#pragma once
#include "acarray.h"
#include "gepnt3d.h"
HOST_API_BEGIN
typedef AcArray<AcGePoint3d> AcGePoint3dArray;
HOST_API_END
