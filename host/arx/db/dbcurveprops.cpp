// The properties that object-property fields read from curves, by the names the host's Field
// dialog lists for each kind: lengths, areas, radii, centre and end points, closed or not. An
// open curve's area is the area closed by the chord from its end back to its start, as the
// host's area query gives it; "Closed" is 1 or 0.
#include "db2dpline.h"
#include "db3dpline.h"
#include "dbarc.h"
#include "dbcircle.h"
#include "dbelipse.h"
#include "dbline.h"
#include "dbpl.h"
#include "dbspline.h"
#include "AcValue.h"

namespace {
// Pairs a case-insensitive property name with a getter. The table lambdas capture nothing, so they
// convert to these plain function pointers.
template <class T>
struct CurveProperty {
  const ACHAR* name;
  void (*get)(const T& curve, AcValue& value);
};

// Does a linear scan that stops at the first name matching case-insensitively. A null name or no
// match returns false so that the caller can fall back to the base class. N is deduced from the
// array.
template <class T, size_t N>
bool lookUp(const CurveProperty<T> (&table)[N], const T& curve, const ACHAR* name, AcValue& value) {
  if (!name) return false;
  for (const CurveProperty<T>& property : table)
    if (_tcsicmp(name, property.name) == 0) {
      property.get(curve, value);
      return true;
    }
  return false;
}

// Statuses are not checked. Both values start at 0, so a curve that cannot answer reports 0, or
// its distance at parameter 0. For a circle the end is 2π, giving the circumference.
double lengthOf(const AcDbCurve& curve) {
  double end = 0, dist = 0;
  curve.getEndParam(end);
  curve.getDistAtParam(end, dist);
  return dist;
}
// If the query fails and leaves area untouched, the property reads 0.
double areaOf(const AcDbCurve& curve) {
  double area = 0;
  curve.getArea(area);
  return area;
}
// A failed query leaves the default-constructed point in place.
AcGePoint3d startOf(const AcDbCurve& curve) {
  AcGePoint3d point;
  curve.getStartPoint(point);
  return point;
}
AcGePoint3d endOf(const AcDbCurve& curve) {
  AcGePoint3d point;
  curve.getEndPoint(point);
  return point;
}
// This is an Int32 so the field holds an integer 1 or 0 rather than a bool.
Adesk::Int32 closedOf(const AcDbCurve& curve) {
  return curve.isClosed() ? 1 : 0;
}

// clang-format off
const CurveProperty<AcDbLine> kLineProperties[] = {
    {_T("Length"),     [](const AcDbLine& c, AcValue& v) { v.set(lengthOf(c)); }},
    {_T("StartPoint"), [](const AcDbLine& c, AcValue& v) { v.set(c.startPoint()); }},
    {_T("EndPoint"),   [](const AcDbLine& c, AcValue& v) { v.set(c.endPoint()); }},
    {_T("Thickness"),  [](const AcDbLine& c, AcValue& v) { v.set(c.thickness()); }},
};
// Arcs list their length as ArcLength, not Length, though the value comes from the same lengthOf.
const CurveProperty<AcDbArc> kArcProperties[] = {
    {_T("Area"),       [](const AcDbArc& c, AcValue& v) { v.set(areaOf(c)); }},  // between arc and chord
    {_T("ArcLength"),  [](const AcDbArc& c, AcValue& v) { v.set(lengthOf(c)); }},
    {_T("Center"),     [](const AcDbArc& c, AcValue& v) { v.set(c.center()); }},
    {_T("Radius"),     [](const AcDbArc& c, AcValue& v) { v.set(c.radius()); }},
    {_T("StartPoint"), [](const AcDbArc& c, AcValue& v) { v.set(startOf(c)); }},
    {_T("EndPoint"),   [](const AcDbArc& c, AcValue& v) { v.set(endOf(c)); }},
    {_T("Thickness"),  [](const AcDbArc& c, AcValue& v) { v.set(c.thickness()); }},
};
// Circumference and Diameter come straight from the circle's own formulas. Area reaches
// AcDbCircle::getArea, which is exact.
const CurveProperty<AcDbCircle> kCircleProperties[] = {
    {_T("Area"),          [](const AcDbCircle& c, AcValue& v) { v.set(areaOf(c)); }},
    {_T("Center"),        [](const AcDbCircle& c, AcValue& v) { v.set(c.center()); }},
    {_T("Circumference"), [](const AcDbCircle& c, AcValue& v) { v.set(c.circumference()); }},
    {_T("Diameter"),      [](const AcDbCircle& c, AcValue& v) { v.set(c.diameter()); }},
    {_T("Radius"),        [](const AcDbCircle& c, AcValue& v) { v.set(c.radius()); }},
    {_T("Thickness"),     [](const AcDbCircle& c, AcValue& v) { v.set(c.thickness()); }},
};
const CurveProperty<AcDbPolyline> kPolylineProperties[] = {
    {_T("Area"),          [](const AcDbPolyline& c, AcValue& v) { v.set(areaOf(c)); }},
    {_T("Length"),        [](const AcDbPolyline& c, AcValue& v) { v.set(lengthOf(c)); }},
    {_T("Closed"),        [](const AcDbPolyline& c, AcValue& v) { v.set(closedOf(c)); }},
    {_T("Elevation"),     [](const AcDbPolyline& c, AcValue& v) { v.set(c.elevation()); }},
    {_T("ConstantWidth"), [](const AcDbPolyline& c, AcValue& v) {
       // Starts at 0 so a failed getConstantWidth reports 0.
       double width = 0;
       c.getConstantWidth(width);
       v.set(width);
     }},
    {_T("Thickness"),     [](const AcDbPolyline& c, AcValue& v) { v.set(c.thickness()); }},
};
const CurveProperty<AcDb2dPolyline> k2dPolylineProperties[] = {
    {_T("Area"),      [](const AcDb2dPolyline& c, AcValue& v) { v.set(areaOf(c)); }},
    {_T("Length"),    [](const AcDb2dPolyline& c, AcValue& v) { v.set(lengthOf(c)); }},
    {_T("Closed"),    [](const AcDb2dPolyline& c, AcValue& v) { v.set(closedOf(c)); }},
    {_T("Elevation"), [](const AcDb2dPolyline& c, AcValue& v) { v.set(c.elevation()); }},
};
// Has no Area entry, so a request for Area falls through to AcDbCurve::subGetProperty.
const CurveProperty<AcDb3dPolyline> k3dPolylineProperties[] = {
    {_T("Length"), [](const AcDb3dPolyline& c, AcValue& v) { v.set(lengthOf(c)); }},
    {_T("Closed"), [](const AcDb3dPolyline& c, AcValue& v) { v.set(closedOf(c)); }},
};
// StartPoint and EndPoint go through the base getStartPoint and getEndPoint unless AcDbEllipse
// overrides them.
const CurveProperty<AcDbEllipse> kEllipseProperties[] = {
    {_T("Area"),        [](const AcDbEllipse& c, AcValue& v) { v.set(areaOf(c)); }},
    {_T("Center"),      [](const AcDbEllipse& c, AcValue& v) { v.set(c.center()); }},
    {_T("MajorRadius"), [](const AcDbEllipse& c, AcValue& v) { v.set(c.majorRadius()); }},
    {_T("MinorRadius"), [](const AcDbEllipse& c, AcValue& v) { v.set(c.minorRadius()); }},
    {_T("RadiusRatio"), [](const AcDbEllipse& c, AcValue& v) { v.set(c.radiusRatio()); }},
    {_T("StartPoint"),  [](const AcDbEllipse& c, AcValue& v) { v.set(startOf(c)); }},
    {_T("EndPoint"),    [](const AcDbEllipse& c, AcValue& v) { v.set(endOf(c)); }},
};
const CurveProperty<AcDbSpline> kSplineProperties[] = {
    {_T("Area"),              [](const AcDbSpline& c, AcValue& v) { v.set(areaOf(c)); }},
    {_T("Closed"),            [](const AcDbSpline& c, AcValue& v) { v.set(closedOf(c)); }},
    {_T("NumberOfFitPoints"), [](const AcDbSpline& c, AcValue& v) {
       // The fit-point count is stored as Int32 so the field holds an integer.
       v.set(static_cast<Adesk::Int32>(c.numFitPoints()));
     }},
};
// clang-format on
}  // namespace

// The class's own table is searched first; only names it lacks reach the base class. A name listed
// here therefore shadows any base property with the same name.
bool AcDbLine::subGetProperty(const ACHAR* name, AcValue& value) const {
  return lookUp(kLineProperties, *this, name, value) || AcDbCurve::subGetProperty(name, value);
}
bool AcDbArc::subGetProperty(const ACHAR* name, AcValue& value) const {
  return lookUp(kArcProperties, *this, name, value) || AcDbCurve::subGetProperty(name, value);
}
bool AcDbCircle::subGetProperty(const ACHAR* name, AcValue& value) const {
  return lookUp(kCircleProperties, *this, name, value) || AcDbCurve::subGetProperty(name, value);
}
bool AcDbPolyline::subGetProperty(const ACHAR* name, AcValue& value) const {
  return lookUp(kPolylineProperties, *this, name, value) || AcDbCurve::subGetProperty(name, value);
}
bool AcDb2dPolyline::subGetProperty(const ACHAR* name, AcValue& value) const {
  return lookUp(k2dPolylineProperties, *this, name, value) || AcDbCurve::subGetProperty(name, value);
}
bool AcDb3dPolyline::subGetProperty(const ACHAR* name, AcValue& value) const {
  return lookUp(k3dPolylineProperties, *this, name, value) || AcDbCurve::subGetProperty(name, value);
}
bool AcDbEllipse::subGetProperty(const ACHAR* name, AcValue& value) const {
  return lookUp(kEllipseProperties, *this, name, value) || AcDbCurve::subGetProperty(name, value);
}
// This follows the same table-then-base order as the other curve kinds above.
bool AcDbSpline::subGetProperty(const ACHAR* name, AcValue& value) const {
  return lookUp(kSplineProperties, *this, name, value) || AcDbCurve::subGetProperty(name, value);
}
