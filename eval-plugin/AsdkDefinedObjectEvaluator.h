// "AcDefinedObj": the text of an attribute, text or multiline text that the user registered by
// drawing and handle, got from the UI plug-in's value service; the source timestamp spares the
// call while the other drawing's file is unchanged.
#pragma once
#include "AsdkFieldEvaluatorBase.h"
#include "AcValue.h"
#include "fieldcodes/DefinedObjectCode.h"

#ifndef TALLYVER_R16
class AsdkDefinedObjectEvaluator : public AsdkFieldEvaluatorBase {
 public:
  const ACHAR* GetEvaluatorName() const override { return kDefinedObjectEvaluatorId; }
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override;
};
#endif
