// The evaluator frame: compile, evaluate and the common start of every computation.
#include "AsdkFieldEvaluatorBase.h"
#include "AcFdEval.h"
#include "AcValue.h"

CString fieldDataKey(const ACHAR* evaluatorId) {
  return CString(evaluatorId) + _T(" Data");
}

Acad::ErrorStatus AsdkFieldEvaluatorBase::compile(AcDbField* field, AcDbDatabase*, AcFdFieldResult* result) {
  if (!field) return Acad::eInvalidInput;
  // Argument text only: children as their evaluated text, no envelope, no format option.
  ACHAR* code =
      field->getFieldCode(AcDbField::kEvaluatedChildren | AcDbField::kStripOptions, nullptr, AcDb::kForRead);
  CString text = code ? code : _T("");
  if (code) acutDelString(code);
  if (text.IsEmpty()) {
    if (result) result->setEvaluationStatus(kEvalInvalidCode, 0, nullptr);
    return Acad::eInvalidInput;
  }
  AcValue data(text.GetString());
  field->setData(fieldDataKey(GetEvaluatorName()), &data);
  return Acad::eOk;
}

Acad::ErrorStatus AsdkFieldEvaluatorBase::evaluate(AcDbField* field, int, AcDbDatabase* db,
                                                   AcFdFieldResult* result) {
  if (!field) return Acad::eInvalidInput;
  if (!db) db = field->database();
  // A preview field outside any drawing, evaluated without one: the drawing being worked on.
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  AcValue value;
  int status = ComputeValue(field, db, value);
  Acad::ErrorStatus es = Acad::eInvalidInput;
  if (status == kEvalSuccess && result) es = result->setFieldValue(&value);
  if (result) result->setEvaluationStatus(status, 0, nullptr);
  return es;
}

int AsdkFieldEvaluatorBase::ReadCodeText(AcDbField* field, CString& text) const {
  AcValue data;
  if (!field || field->getData(fieldDataKey(GetEvaluatorName()), &data) != Acad::eOk) return kEvalOtherError;
  if (data.dataType() != AcValue::kString) return kEvalInvalidCode;
  data.get(text);
  return kEvalSuccess;
}
