// The frame every evaluator of this plug-in shares: compile stores the code text under the
// kind's field data key, evaluate runs the kind's computation and reports its status.
#pragma once
#include "StdAfx.h"
#include "AcFdEval.h"
#include "AcValue.h"
#include "fieldcodes/FieldCode.h"

// Evaluation statuses reported to the host.
const int kEvalSuccess = AcDbField::kSuccess;          // 2
const int kEvalInvalidCode = AcDbField::kInvalidCode;  // 16
const int kEvalOtherError = AcDbField::kOtherError;    // 64

class AsdkFieldEvaluatorBase : public AcFdFieldEvaluator {
 public:
  Acad::ErrorStatus compile(AcDbField* field, AcDbDatabase* db, AcFdFieldResult* result) override;
  Acad::ErrorStatus evaluate(AcDbField* field, int context, AcDbDatabase* db,
                             AcFdFieldResult* result) override;

  // The kind's evaluator id ("AcArea", ...).
  virtual const ACHAR* GetEvaluatorName() const = 0;
  // The kind's computation on the field's stored code text; returns an evaluation status and
  // sets value when the status is kEvalSuccess. db is the drawing the host evaluates in, else the
  // field's own, else the working drawing (null only when no drawing is open).
  virtual int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) = 0;

 protected:
  // First step of every computation: the text kept under the kind's field data key.
  // kEvalOtherError when the field holds no such data, kEvalInvalidCode when it is not text.
  int ReadCodeText(AcDbField* field, CString& text) const;
  // The same, as the text value itself: no copy of the text is made.
  int ReadCodeValue(AcDbField* field, AcValue& data) const;
};
