// "AcDefinedObj": the text of an attribute, text or multiline text that the user registered by
// drawing and handle, got from the UI plug-in's value service; the source timestamp spares the
// call while the other drawing's file is unchanged.
#pragma once
#include "AsdkFieldEvaluatorBase.h"
#include "AcValue.h"

class AsdkDefinedObjectEvaluator : public AsdkFieldEvaluatorBase {
 public:
  const ACHAR* GetEvaluatorName() const override { return _T("AcDefinedObj"); }
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override;
};

// The argument text "drawing|handle.property": the drawing ends at the first "|", the handle at
// the first "." after it. A separator at the very start of its part leaves the parts empty.
void splitDefinedObjectCode(const CString& text, CString& drawing, CString& handle, CString& property);
