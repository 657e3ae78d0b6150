// AsdkAreaEvaluator: the "AcArea" field, the total area of the circles, arcs and lightweight
// polylines its handle list names.
#pragma once
#include "AsdkFieldEvaluatorBase.h"
#include "AcValue.h"
#include "fieldcodes/AreaLengthCode.h"

class AsdkAreaEvaluator : public AsdkFieldEvaluatorBase {
 public:
  const ACHAR* GetEvaluatorName() const override { return kAreaEvaluatorId; }
  // The sum as a double in square drawing units; handles are looked up in db.
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override;
};

// The area of the object when it is of that class (the host's curve area); else 0.
double getCircleArea(AcDbObjectId id);
double getArcArea(AcDbObjectId id);
double getPolylineArea(AcDbObjectId id);
