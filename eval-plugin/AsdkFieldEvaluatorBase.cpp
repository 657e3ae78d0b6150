// The evaluator frame: compile, evaluate and the common start of every computation.
#include "AsdkFieldEvaluatorBase.h"
#include "HostText.h"
#include "AcFdEval.h"
#include "AcValue.h"
#include <algorithm>

Acad::ErrorStatus AsdkFieldEvaluatorBase::compile(AcDbField* field, AcDbDatabase*, AcFdFieldResult* result) {
  if (!field) return Acad::eInvalidInput;
  // Argument text only: children as their evaluated text, no envelope, no format option.
  const AcDbField::FieldCodeFlag flags =
      static_cast<AcDbField::FieldCodeFlag>(AcDbField::kEvaluatedChildren | AcDbField::kStripOptions);
  ACHAR* code = field->getFieldCode(flags, nullptr, AcDb::kForRead);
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
  const int status = ReadCodeValue(field, data);
  if (status == kEvalSuccess) getValueString(data, text);
  return status;
}

int AsdkFieldEvaluatorBase::ReadCodeValue(AcDbField* field, AcValue& data) const {
  if (!field) return kEvalOtherError;
  // Every evaluation asks for the key: a short one is put together on the stack, spelt as
  // fieldDataKey spells it.
  const ACHAR* name = GetEvaluatorName();
  const ACHAR* suffix = kFieldDataKeySuffix;
  const size_t suffixLength = sizeof kFieldDataKeySuffix / sizeof kFieldDataKeySuffix[0];
  const size_t length = name ? _tcslen(name) : 0;
  ACHAR buffer[64];
  CString longKey;
  const ACHAR* key = buffer;
  if (length + suffixLength <= sizeof buffer / sizeof buffer[0]) {
    std::copy(name, name + length, buffer);
    std::copy(suffix, suffix + suffixLength, buffer + length);
  } else {
    longKey = fieldDataKey(name);
    key = longKey;
  }
  if (field->getData(key, &data) != Acad::eOk) return kEvalOtherError;
  if (data.dataType() != AcValue::kString) return kEvalInvalidCode;
  return kEvalSuccess;
}
