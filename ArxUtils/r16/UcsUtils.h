// Coordinate systems and numbers: the current UCS of a drawing, an entity's object system (ECS)
// by the host's arbitrary axis rule, translations between world, UCS and display coordinates,
// angles and small helpers. Where the UCS cannot be had, the world system stands in.
#pragma once
#include "ArxUtils.h"
#include "gemat3d.h"
#include "geplane.h"
#include "gepnt2d.h"
#include "gept3dar.h"

AcGeVector3d getUcsXAxis(AcDbDatabase* db);
AcGeVector3d getUcsYAxis(AcDbDatabase* db);
AcGeVector3d getUcsZAxis(AcDbDatabase* db);
AcGePlane getUcsPlane(AcDbDatabase* db);
// False (and identity) when the drawing's UCS cannot be had.
bool getUcsMatrix(AcGeMatrix3d& matrix, AcDbDatabase* db);
// World to UCS.
AcGeMatrix3d getInverseUcsMatrix(AcGeMatrix3d& matrix, AcDbDatabase* db);
// Maps the UCS, its origin moved by offset, onto the world system.
bool getUcsAlignMatrix(AcGeMatrix3d& matrix, const AcGeVector3d& offset, AcDbDatabase* db);

// The object system of a normal (its X axis by the arbitrary axis rule), as a matrix to world.
void getEcsMatrix(const AcGeVector3d& normal, AcGeMatrix3d& matrix);
AcGePoint3d ecsToWcsPoint(const AcGePoint3d& point, const AcGeVector3d& normal);
AcGeVector3d ecsToWcsVector(const AcGeVector3d& vector, const AcGeVector3d& normal);
AcGePlane getEcsPlane(const AcGeVector3d& normal, AcGePlane& plane);
AcGePlane getEcsPlaneAndXAxis(const AcGeVector3d& normal, AcGePlane& plane, AcGeVector3d& xAxis);
void getEcsXAxis(const AcGeVector3d& normal, AcGeVector3d& xAxis);

Acad::ErrorStatus transformEntityUcsToWcs(AcDbEntity* entity, AcDbDatabase* db);
Acad::ErrorStatus transformEntityWcsToUcs(AcDbEntity* entity, AcDbDatabase* db);
// World and UCS of the working drawing; the list forms change the points in place.
AcGePoint3d wcsToUcsPoint(const AcGePoint3d& point);
AcGeVector3d wcsToUcsVector(const AcGeVector3d& vector);
AcGePoint3dArray& wcsToUcsPoints(AcGePoint3dArray& points);
AcGePoint3d ucsToWcsPoint(const AcGePoint3d& point);
AcGeVector3d ucsToWcsVector(const AcGeVector3d& vector);
AcGePoint3dArray& ucsToWcsPoints(AcGePoint3dArray& points);
// Display coordinates and the UCS, through the host's translation.
AcGePoint3d dcsToUcsPoint(const AcGePoint2d& point);
AcGePoint2d ucsToDcsPoint(const AcGePoint3d& point);

double radiansToDegrees(double angle);
double degreesToRadians(double angle);
// a - b > 1e-6.
bool isGreaterWithTolerance(double a, double b);
double swapDoubles(double& a, double& b);
int swapInts(int& a, int& b);
AcGePoint3d swapPoints(AcGePoint3d& a, AcGePoint3d& b);
void copyPoint(AcGePoint3d& destination, const AcGePoint3d& source);
