// AsdkExprEvaluator: the formula kind "TvExpr". Its code is one expression of the engine over
// numbers, texts, table cells and nested fields; the value is a long, a double or a text.
#pragma once
#include "AsdkFieldEvaluatorBase.h"
#include "AcValue.h"
#include "fieldcodes/FormulaCode.h"

#ifndef TALLYVER_R16

class AsdkExprEvaluator : public AsdkFieldEvaluatorBase {
 public:
  const ACHAR* evaluatorId() const override { return kFormulaEvaluatorId; }
  const ACHAR* GetEvaluatorName() const override { return kFormulaEvaluatorId; }
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override;

  // The field's value from the engine's result text: a numeric text within 0.00001 of its
  // integer part is a long, another numeric text a double, anything else the text itself.
  static void ResultToValue(const CString& result, AcValue& value);
};

#endif
