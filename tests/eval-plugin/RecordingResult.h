// A field result that records what an evaluator hands the host.
#pragma once
#include "StdAfx.h"
#include <vector>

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
