// The field reactor: brackets every evaluation batch.
#pragma once
#include "StdAfx.h"
#include "AcFdEval.h"

// 1 from the start to the end of an evaluation batch.
extern int g_evaluationBatchActive;

class AsdkFieldReactor : public AcFdFieldReactor {
 public:
  Acad::ErrorStatus beginEvaluateFields(int context, AcDbDatabase* db) override;
  Acad::ErrorStatus endEvaluateFields(int context, AcDbDatabase* db) override;
};
