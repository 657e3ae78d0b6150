// The evaluator loader.
#include "AsdkEvaluatorLoader.h"
#include "EvaluatorFactory.h"
#include "AcFdEval.h"
#include "TvAssert.h"

// Evaluators are made in the order of the kinds, so that their constructors run at module load.
AsdkEvaluatorLoader::AsdkEvaluatorLoader() {
  for (int i = 0; i < kEvaluatorKindCount; ++i) {
    // A second row with the same id could never be found.
    TV_ASSERT(findEvaluatorKind(kEvaluatorKinds[i].id) == i);
    m_evaluators.push_back(createEvaluator(kEvaluatorKinds[i].id));
  }
}

AsdkEvaluatorLoader::~AsdkEvaluatorLoader() {
  for (AcFdFieldEvaluator*& e : m_evaluators) {
    delete e;
    e = nullptr;
  }
}

AcFdFieldEvaluator* AsdkEvaluatorLoader::getEvaluator(const ACHAR* evaluatorId) {
  int row = findEvaluatorKind(evaluatorId);
  return row < 0 ? nullptr : m_evaluators[row];
}

AcFdFieldEvaluator* AsdkEvaluatorLoader::findEvaluator(AcDbField*, const ACHAR*& evaluatorId) {
  return getEvaluator(evaluatorId);
}
