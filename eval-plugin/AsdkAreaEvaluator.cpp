// The area field: every named circle, arc and lightweight polyline adds the area the host
// gives it; other objects add nothing.
#include "AsdkAreaEvaluator.h"
#include "ObjectHandleList.h"
#include "dbcircle.h"
#include "dbarc.h"
#include "dbpl.h"
#include "dbobjptr.h"
#include "AcValue.h"

namespace {
template <typename Curve>
double curveArea(AcDbObjectId id) {
  AcDbObjectPointer<Curve> curve(id, AcDb::kForRead);
  if (curve.openStatus() != Acad::eOk) return 0;
  double area = 0;
  if (curve->getArea(area) != Acad::eOk) area = 0;
  return area;
}

double areaOf(AcDbObjectId id) {
  return getCircleArea(id) + getArcArea(id) + getPolylineArea(id);
}
}  // namespace

double getCircleArea(AcDbObjectId id) {
  return curveArea<AcDbCircle>(id);
}
double getArcArea(AcDbObjectId id) {
  return curveArea<AcDbArc>(id);
}
double getPolylineArea(AcDbObjectId id) {
  return curveArea<AcDbPolyline>(id);
}

int AsdkAreaEvaluator::ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) {
  CString text;
  int status = ReadCodeText(field, text);
  if (status != kEvalSuccess) return status;
  return sumOverObjectHandles(db, text, areaOf, value);
}
