// "TextField": the whole contents of a text file, read again only when the file's last-write
// time differs from the stamp kept on the field.
#pragma once
#include "AsdkFieldEvaluatorBase.h"
#include "AcValue.h"
#include "fieldcodes/TextFileCode.h"

class AsdkTextFileEvaluator : public AsdkFieldEvaluatorBase {
 public:
  const ACHAR* GetEvaluatorName() const override { return kTextFileEvaluatorId; }
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override;
};
