// The evaluators of this plug-in by id. Kinds whose evaluators are not here yet give null, so
// the host reports their fields as having no evaluator.
#include "EvaluatorFactory.h"

AcFdFieldEvaluator* createEvaluator(const ACHAR*) { return nullptr; }
