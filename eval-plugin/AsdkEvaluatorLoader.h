// The evaluator loader: owns the evaluators and finds one by evaluator id (without case).
#pragma once
#include "StdAfx.h"
#include "AcFdEval.h"
#include <vector>

class AsdkEvaluatorLoader : public AcFdFieldEvaluatorLoader {
 public:
  AsdkEvaluatorLoader();
  ~AsdkEvaluatorLoader() override;
  AcFdFieldEvaluator* getEvaluator(const ACHAR* evaluatorId) override;
  AcFdFieldEvaluator* findEvaluator(AcDbField* field, const ACHAR*& evaluatorId) override;

 private:
  // One per row of the evaluator kinds, in their order; null for a kind whose evaluator could
  // not be made.
  std::vector<AcFdFieldEvaluator*> m_evaluators;
};
