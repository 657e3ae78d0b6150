// The evaluator loader.
#include "AsdkEvaluatorLoader.h"
#include "EvaluatorFactory.h"
#include "AcFdEval.h"

const ACHAR* const AsdkEvaluatorLoader::kEvaluatorIds[kEvaluatorCount] = {
    _T("AcLength"), _T("AcArea"),       _T("AcBlockCount"), _T("TextField"), _T("TableCell"), _T("ExcelCell"),
#ifndef TALLYVER_R16
    _T("TvExpr"),   _T("AcDefinedObj"),
#endif
};

// Evaluators are made in the order of the ids, so that their constructors run at module load.
AsdkEvaluatorLoader::AsdkEvaluatorLoader() {
  for (int i = 0; i < kEvaluatorCount; ++i) m_evaluators[i] = createEvaluator(kEvaluatorIds[i]);
}

AsdkEvaluatorLoader::~AsdkEvaluatorLoader() {
  for (AcFdFieldEvaluator*& e : m_evaluators) {
    delete e;
    e = nullptr;
  }
}

AcFdFieldEvaluator* AsdkEvaluatorLoader::getEvaluator(const ACHAR* evaluatorId) {
  if (!evaluatorId) return nullptr;
  for (int i = 0; i < kEvaluatorCount; ++i)
    if (_tcsicmp(evaluatorId, kEvaluatorIds[i]) == 0) return m_evaluators[i];
  return nullptr;
}

AcFdFieldEvaluator* AsdkEvaluatorLoader::findEvaluator(AcDbField*, const ACHAR*& evaluatorId) {
  return getEvaluator(evaluatorId);
}
