// Makes the evaluator of an evaluator id; null for a kind not built into this plug-in.
#pragma once
#include "StdAfx.h"
#include "AcFdEval.h"

AcFdFieldEvaluator* createEvaluator(const ACHAR* evaluatorId);
