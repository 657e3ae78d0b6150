// The field reactor: Excel is closed around each batch and the UI plug-in is told of it.
#include "AsdkFieldReactor.h"
#include "ExcelSession.h"
#include "RelativePath.h"
#include "SourceTimestamp.h"

int g_evaluationBatchActive = 0;

Acad::ErrorStatus AsdkFieldReactor::beginEvaluateFields(int, AcDbDatabase*) {
  quitExcel();
  endStaleExcelInstances();
  forgetBatchPaths();
  forgetBatchStamps();
  g_evaluationBatchActive = 1;
#ifndef TALLYVER_R16
  SendMessageFromDbxToArx(kEvaluationBatchBegins);
#endif
  return Acad::eOk;
}

Acad::ErrorStatus AsdkFieldReactor::endEvaluateFields(int, AcDbDatabase*) {
  g_evaluationBatchActive = 0;
  forgetBatchPaths();
  forgetBatchStamps();
  quitExcel();
#ifndef TALLYVER_R16
  SendMessageFromDbxToArx(kEvaluationBatchEnds);
#endif
  return Acad::eOk;
}
