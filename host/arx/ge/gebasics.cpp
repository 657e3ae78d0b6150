// Constants of the geometry library.
#include "gepnt3d.h"
#include "gescl3d.h"

// The shared default tolerance starts with AcGeTol's default values.
AcGeTol AcGeContext::gTol;
const AcGePoint2d AcGePoint2d::kOrigin(0, 0);
const AcGePoint3d AcGePoint3d::kOrigin(0, 0, 0);
// The identity vectors hold 1 in every component, unlike the unit axis vectors.
const AcGeVector2d AcGeVector2d::kIdentity(1, 1);
const AcGeVector2d AcGeVector2d::kXAxis(1, 0);
const AcGeVector2d AcGeVector2d::kYAxis(0, 1);
const AcGeVector3d AcGeVector3d::kXAxis(1, 0, 0);
const AcGeVector3d AcGeVector3d::kYAxis(0, 1, 0);
const AcGeVector3d AcGeVector3d::kZAxis(0, 0, 1);
const AcGeVector3d AcGeVector3d::kIdentity(1, 1, 1);
const AcGeScale3d AcGeScale3d::kIdentity(1, 1, 1);
