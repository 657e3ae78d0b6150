// Coordinate systems and numbers.
#include "r16/UcsUtils.h"
#include "acedads.h"
#include "dbapserv.h"
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Below this in both x and y, a normal is taken as near the world Z axis.
const double kArbitraryAxisLimit = 1.0 / 64.0;

// The failure flag of getUcsMatrix is ignored: an unreadable or null database gives identity, so
// every caller below falls back to the world system.
AcGeMatrix3d ucsOf(AcDbDatabase* db) {
  AcGeMatrix3d m;
  getUcsMatrix(m, db);
  return m;
}
struct CoordSystem {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
};
CoordSystem ucsAxesOf(AcDbDatabase* db) {
  CoordSystem ucs;
  ucsOf(db).getCoordSystem(ucs.origin, ucs.x, ucs.y, ucs.z);
  return ucs;
}
AcDbDatabase* working() {
  return acdbHostApplicationServices()->workingDatabase();
}
}  // namespace

// A null database is not replaced by the working one here; it fails like an unreadable UCS.
bool getUcsMatrix(AcGeMatrix3d& matrix, AcDbDatabase* db) {
  if (db && acdbUcsMatrix(matrix, db)) return true;
  matrix.setToIdentity();
  return false;
}

AcGeVector3d getUcsXAxis(AcDbDatabase* db) {
  return ucsAxesOf(db).x;
}
AcGeVector3d getUcsYAxis(AcDbDatabase* db) {
  return ucsAxesOf(db).y;
}
AcGeVector3d getUcsZAxis(AcDbDatabase* db) {
  return ucsAxesOf(db).z;
}
AcGePlane getUcsPlane(AcDbDatabase* db) {
  const CoordSystem ucs = ucsAxesOf(db);
  return AcGePlane(ucs.origin, ucs.x, ucs.y);
}

// matrix is inverted in place, and a copy of it is also returned.
AcGeMatrix3d getInverseUcsMatrix(AcGeMatrix3d& matrix, AcDbDatabase* db) {
  getUcsMatrix(matrix, db);
  matrix.invert();
  return matrix;
}

bool getUcsAlignMatrix(AcGeMatrix3d& matrix, const AcGeVector3d& offset, AcDbDatabase* db) {
  AcGeMatrix3d ucs;
  if (!getUcsMatrix(ucs, db)) {
    matrix.setToIdentity();
    return false;
  }
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  ucs.getCoordSystem(origin, x, y, z);
  // Example: UCS origin (10,0,0) with world axes and offset (0,5,0) sends (10,5,0) to the world
  // origin, a translation by (-10,-5,0).
  matrix = AcGeMatrix3d::alignCoordSys(origin + offset, x, y, z, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                       AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  return true;
}

namespace {
// The normal's direction as a unit vector, or false for a normal with no direction (zero, or a
// component that is no finite number). The normal is first divided by its largest component, so
// that a length of 1e200 does not overflow and one of 1e-200 does not vanish when squared.
bool unitNormal(const AcGeVector3d& normal, AcGeVector3d& unit) {
  // Example: (0,0,5) has largest 5 and scales to (0,0,1), already of unit length.
  const double largest = std::max({fabs(normal.x), fabs(normal.y), fabs(normal.z)});
  if (!(largest > 0) || !std::isfinite(largest)) return false;
  unit = AcGeVector3d(normal.x / largest, normal.y / largest, normal.z / largest);
  unit.normalize();
  return true;
}

AcGeVector3d ecsXAxisOf(const AcGeVector3d& n) {
  // The comparison uses the library's default tolerance, so a normal very close to world Z also
  // keeps world X.
  if (n == AcGeVector3d::kZAxis) return AcGeVector3d::kXAxis;
  // Arbitrary axis rule: a normal whose x and y are both below 1/64 takes Y × N, any other takes Z
  // × N. Example: N = (0,0,-1) gives (-1,0,0); N = (1,0,0) gives (0,1,0).
  AcGeVector3d x = fabs(n.x) < kArbitraryAxisLimit && fabs(n.y) < kArbitraryAxisLimit
                       ? AcGeVector3d::kYAxis.crossProduct(n)
                       : AcGeVector3d::kZAxis.crossProduct(n);
  return x.normalize();
}
}  // namespace

void getEcsXAxis(const AcGeVector3d& normal, AcGeVector3d& xAxis) {
  AcGeVector3d n;
  xAxis = unitNormal(normal, n) ? ecsXAxisOf(n) : AcGeVector3d::kXAxis;
}

void getEcsMatrix(const AcGeVector3d& normal, AcGeMatrix3d& matrix) {
  // A normal with no direction has no plane: the world system stands in. Others are made unit,
  // so the matrix never scales.
  AcGeVector3d n;
  if (!unitNormal(normal, n) || n == AcGeVector3d::kZAxis) {
    matrix.setToIdentity();
    return;
  }
  const AcGeVector3d x = ecsXAxisOf(n);
  // Y completes a right-handed set. Example: N = (1,0,0) gives X = (0,1,0) and Y = (0,0,1), so the
  // object point (1,0,0) lands at world (0,1,0).
  AcGeVector3d y = n.crossProduct(x);
  y.normalize();
  matrix.setCoordSystem(AcGePoint3d::kOrigin, x, y, n);
}

AcGePoint3d ecsToWcsPoint(const AcGePoint3d& point, const AcGeVector3d& normal) {
  AcGeMatrix3d m;
  getEcsMatrix(normal, m);
  AcGePoint3d p = point;
  return p.transformBy(m);
}
AcGeVector3d ecsToWcsVector(const AcGeVector3d& vector, const AcGeVector3d& normal) {
  AcGeMatrix3d m;
  getEcsMatrix(normal, m);
  AcGeVector3d v = vector;
  return v.transformBy(m);
}

AcGePlane getEcsPlane(const AcGeVector3d& normal, AcGePlane& plane) {
  AcGeVector3d x;
  return getEcsPlaneAndXAxis(normal, plane, x);
}
AcGePlane getEcsPlaneAndXAxis(const AcGeVector3d& normal, AcGePlane& plane, AcGeVector3d& xAxis) {
  AcGeMatrix3d m;
  getEcsMatrix(normal, m);
  AcGePoint3d origin;
  AcGeVector3d y, z;
  // The axes are read back from the same matrix, so the plane always passes through the world
  // origin, and the identity case gives the world XY plane.
  m.getCoordSystem(origin, xAxis, y, z);
  plane = AcGePlane(AcGePoint3d::kOrigin, xAxis, y);
  return plane;
}

Acad::ErrorStatus transformEntityUcsToWcs(AcDbEntity* entity, AcDbDatabase* db) {
  if (!entity) return Acad::eInvalidInput;
  // db is used as given: a null database makes ucsOf give identity, which leaves the entity where
  // it is rather than using the working drawing's UCS.
  return entity->transformBy(ucsOf(db));
}
Acad::ErrorStatus transformEntityWcsToUcs(AcDbEntity* entity, AcDbDatabase* db) {
  if (!entity) return Acad::eInvalidInput;
  return entity->transformBy(ucsOf(db).inverse());
}

AcGePoint3d wcsToUcsPoint(const AcGePoint3d& point) {
  AcGePoint3d p = point;
  return p.transformBy(ucsOf(working()).inverse());
}
AcGeVector3d wcsToUcsVector(const AcGeVector3d& vector) {
  AcGeVector3d v = vector;
  return v.transformBy(ucsOf(working()).inverse());
}
AcGePoint3dArray& wcsToUcsPoints(AcGePoint3dArray& points) {
  const AcGeMatrix3d m = ucsOf(working()).inverse();
  for (int i = 0; i < points.length(); ++i) points[i].transformBy(m);
  return points;
}
AcGePoint3d ucsToWcsPoint(const AcGePoint3d& point) {
  AcGePoint3d p = point;
  return p.transformBy(ucsOf(working()));
}
AcGeVector3d ucsToWcsVector(const AcGeVector3d& vector) {
  AcGeVector3d v = vector;
  return v.transformBy(ucsOf(working()));
}
AcGePoint3dArray& ucsToWcsPoints(AcGePoint3dArray& points) {
  const AcGeMatrix3d m = ucsOf(working());
  for (int i = 0; i < points.length(); ++i) points[i].transformBy(m);
  return points;
}

// The two systems go to acedTrans as RTSHORT codes. The final 0 treats the input as a point, not a
// displacement, and the 2D input is given z 0.
AcGePoint3d dcsToUcsPoint(const AcGePoint2d& point) {
  resbuf from{}, to{};
  from.restype = RTSHORT;
  from.resval.rint = 2;
  to.restype = RTSHORT;
  to.resval.rint = 1;
  ads_point in = {point.x, point.y, 0}, out = {0, 0, 0};
  acedTrans(in, &from, &to, 0, out);
  return AcGePoint3d(out[0], out[1], out[2]);
}
AcGePoint2d ucsToDcsPoint(const AcGePoint3d& point) {
  resbuf from{}, to{};
  from.restype = RTSHORT;
  from.resval.rint = 1;
  to.restype = RTSHORT;
  to.resval.rint = 2;
  ads_point in = {point.x, point.y, point.z}, out = {0, 0, 0};
  acedTrans(in, &from, &to, 0, out);
  // Only x and y of the result are kept; the z the host returns is dropped.
  return AcGePoint2d(out[0], out[1]);
}

double radiansToDegrees(double angle) {
  // The factor is 180/π: π/2 gives 90.
  return angle * 57.29577951308232;
}
double degreesToRadians(double angle) {
  return angle * 0.017453292519943295;
}
bool isGreaterWithTolerance(double a, double b) {
  // Example: a = 1.0000005 and b = 1 give false; differences at or below 1e-6 never count as
  // greater.
  return a - b > 1e-6;
}
// Returns a after the swap, that is, b's old value: a = 1 and b = 2 return 2.
double swapDoubles(double& a, double& b) {
  std::swap(a, b);
  return a;
}
int swapInts(int& a, int& b) {
  std::swap(a, b);
  return a;
}
AcGePoint3d swapPoints(AcGePoint3d& a, AcGePoint3d& b) {
  std::swap(a, b);
  return a;
}
void copyPoint(AcGePoint3d& destination, const AcGePoint3d& source) {
  destination = source;
}
