// The evaluators of this plug-in by id. A kind whose evaluator is not here gives null, so the
// host reports its fields as having no evaluator.
#include "EvaluatorFactory.h"
#include "AsdkAreaEvaluator.h"
#include "AsdkExprEvaluator.h"
#include "AsdkLengthEvaluator.h"
#include "AsdkTableCellEvaluator.h"
#include "AsdkTextFileEvaluator.h"
#include "AcFdEval.h"

namespace {
template <typename Evaluator>
AcFdFieldEvaluator* make() {
  return new Evaluator();
}

struct EvaluatorKind {
  const ACHAR* id;
  AcFdFieldEvaluator* (*create)();
};

// One line per kind.
const EvaluatorKind kKinds[] = {
    {_T("AcArea"), make<AsdkAreaEvaluator>},        {_T("AcLength"), make<AsdkLengthEvaluator>},
    {_T("TextField"), make<AsdkTextFileEvaluator>}, {_T("TableCell"), make<AsdkTableCellEvaluator>},
#ifndef TALLYVER_R16
    {_T("TvExpr"), make<AsdkExprEvaluator>},
#endif
};
}  // namespace

AcFdFieldEvaluator* createEvaluator(const ACHAR* evaluatorId) {
  if (!evaluatorId) return nullptr;
  for (const EvaluatorKind& kind : kKinds)
    if (_tcsicmp(evaluatorId, kind.id) == 0) return kind.create();
  return nullptr;
}
