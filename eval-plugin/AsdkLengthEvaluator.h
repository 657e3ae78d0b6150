// AsdkLengthEvaluator: the "AcLength" field, the total length of the lines, circles, arcs and
// lightweight polylines its handle list names.
#pragma once
#include "AsdkFieldEvaluatorBase.h"
#include "AcValue.h"
#include "fieldcodes/AreaLengthCode.h"

class AsdkLengthEvaluator : public AsdkFieldEvaluatorBase {
 public:
  const ACHAR* GetEvaluatorName() const override { return kLengthEvaluatorId; }
  // The sum as a double in drawing units; handles are looked up in db.
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override;
};

// The length of the object when it is of that class; else 0.
double getLineLength(AcDbObjectId id);
double getCircleLength(AcDbObjectId id);
double getArcLength(AcDbObjectId id);
double getPolylineLength(AcDbObjectId id);
