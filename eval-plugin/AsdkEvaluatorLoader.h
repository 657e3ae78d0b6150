// The evaluator loader: owns the evaluators and finds one by evaluator id (without case).
#pragma once
#include "StdAfx.h"
#include "AcFdEval.h"

class AsdkEvaluatorLoader : public AcFdFieldEvaluatorLoader {
 public:
  AsdkEvaluatorLoader();
  ~AsdkEvaluatorLoader() override;
  AcFdFieldEvaluator* getEvaluator(const ACHAR* evaluatorId) override;
  AcFdFieldEvaluator* findEvaluator(AcDbField* field, const ACHAR*& evaluatorId) override;

#ifdef TALLYVER_R16
  static constexpr int kEvaluatorCount = 6;
#else
  static constexpr int kEvaluatorCount = 8;
#endif
  // Evaluator ids in lookup order.
  static const ACHAR* const kEvaluatorIds[kEvaluatorCount];

 private:
  // In the order of kEvaluatorIds; null for a kind whose evaluator could not be made.
  AcFdFieldEvaluator* m_evaluators[kEvaluatorCount];
};
