// A field result that records what an evaluator hands the host.
#pragma once
#include "StdAfx.h"
#include "standin_dbaccess.h"
#include <vector>
#include "standin_dbtext.h"

class RecordingResult : public AcFdFieldResult {
 public:
  Acad::ErrorStatus setFieldValue(const AcValue* value) override {
    values.push_back(value ? *value : AcValue());
    return valueAnswer;
  }
  Acad::ErrorStatus setEvaluationStatus(int status, int errorCode, const ACHAR* message) override {
    statuses.push_back(status);
    errorCodes.push_back(errorCode);
    messages.push_back(message ? CString(message) : CString());
    return Acad::eOk;
  }
  std::vector<AcValue> values;
  std::vector<int> statuses;
  std::vector<int> errorCodes;
  std::vector<CString> messages;
  Acad::ErrorStatus valueAnswer = Acad::eOk;
};

// What the host does with a field: compile, evaluate, keep the value that came back.
inline int evaluateAsHost(AcFdFieldEvaluator& evaluator, AcDbField* f, AcDbDatabase* db) {
  RecordingResult result;
  if (evaluator.compile(f, db, &result) != Acad::eOk)
    return result.statuses.empty() ? -1 : result.statuses.back();
  evaluator.evaluate(f, 0, db, &result);
  int status = result.statuses.back();
  if (!result.values.empty()) standin::DbAccess::setResult(f, &result.values.back(), status, 0, nullptr);
  return status;
}

// The field's value as text.
inline CString valueTextOf(const AcDbField* f) {
  AcValue v;
  f->getValue(v);
  return standin::valueString(v);
}
