// The evaluators of this plug-in by id. A kind whose evaluator is not here gives null, so the
// host reports its fields as having no evaluator.
#include "EvaluatorFactory.h"
#include "AsdkAreaEvaluator.h"
#include "AsdkBlockCountEvaluator.h"
#include "AsdkDefinedObjectEvaluator.h"
#include "AsdkExcelCellEvaluator.h"
#include "AsdkExprEvaluator.h"
#include "AsdkLengthEvaluator.h"
#include "AsdkTableCellEvaluator.h"
#include "AsdkTextFileEvaluator.h"
#include "AcFdEval.h"
#include "TvAssert.h"
#include "fieldcodes/AreaLengthCode.h"
#include "fieldcodes/BlockCountCode.h"
#include "fieldcodes/DefinedObjectCode.h"
#include "fieldcodes/ExcelCellCode.h"
#include "fieldcodes/FormulaCode.h"
#include "fieldcodes/TableCellCode.h"
#include "fieldcodes/TextFileCode.h"
#include <iterator>

namespace {
template <typename Evaluator>
AcFdFieldEvaluator* make() {
  return new Evaluator();
}
}  // namespace

// Release 16 serves the first six kinds only.
const EvaluatorKind kEvaluatorKinds[] = {
    {kLengthEvaluatorId, make<AsdkLengthEvaluator>},
    {kAreaEvaluatorId, make<AsdkAreaEvaluator>},
    {kBlockCountEvaluatorId, make<AsdkBlockCountEvaluator>},
    {kTextFileEvaluatorId, make<AsdkTextFileEvaluator>},
    {kTableCellEvaluatorId, make<AsdkTableCellEvaluator>},
    {kExcelCellEvaluatorId, make<AsdkExcelCellEvaluator>},
#ifndef TALLYVER_R16
    {kFormulaEvaluatorId, make<AsdkExprEvaluator>},
    {kDefinedObjectEvaluatorId, make<AsdkDefinedObjectEvaluator>},
#endif
};
const int kEvaluatorKindCount = static_cast<int>(std::size(kEvaluatorKinds));

int findEvaluatorKind(const ACHAR* evaluatorId) {
  if (!evaluatorId) return -1;
  // Every evaluation asks: ids come back as written here, so the exact pass nearly always finds
  // them without folding case (no two ids differ only in case).
  for (int i = 0; i < kEvaluatorKindCount; ++i)
    if (_tcscmp(evaluatorId, kEvaluatorKinds[i].id) == 0) return i;
  for (int i = 0; i < kEvaluatorKindCount; ++i)
    if (_tcsicmp(evaluatorId, kEvaluatorKinds[i].id) == 0) return i;
  return -1;
}

AcFdFieldEvaluator* createEvaluator(const ACHAR* evaluatorId) {
  int row = findEvaluatorKind(evaluatorId);
  TV_ASSERT(row >= 0);
  const EvaluatorKind& kind = kEvaluatorKinds[row];
  return kind.create ? kind.create() : nullptr;
}
