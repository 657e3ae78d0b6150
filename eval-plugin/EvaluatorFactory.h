// The evaluator kinds of this plug-in: one row per evaluator id with the function that makes its
// evaluator. The loader keeps one evaluator per row, in row order.
#pragma once
#include "StdAfx.h"
#include "AcFdEval.h"

struct EvaluatorKind {
  const ACHAR* id;
  // Null for a kind whose evaluator is not built into this plug-in: its fields get no evaluator.
  AcFdFieldEvaluator* (*create)();
};

// In lookup order, which is also the order the evaluators are made in.
extern const EvaluatorKind kEvaluatorKinds[];
extern const int kEvaluatorKindCount;

// The row of an evaluator id, compared without case; -1 for an id no row has (or null).
int findEvaluatorKind(const ACHAR* evaluatorId);

// Makes the evaluator of an id of the table (null for a kind not built in); only ids of the
// table may reach it.
AcFdFieldEvaluator* createEvaluator(const ACHAR* evaluatorId);
