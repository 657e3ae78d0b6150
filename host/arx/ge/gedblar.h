// An array of doubles.
#pragma once
#include "acarray.h"
HOST_API_BEGIN
typedef AcArray<double> AcGeDoubleArray;
HOST_API_END
