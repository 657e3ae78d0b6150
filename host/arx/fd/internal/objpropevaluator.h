// The host's own object-property fields: %<\AcObjProp Object(%<\_ObjId 123>%).Area>% shows a
// property of a drawing object; the _ObjId and _ObjHandle child codes name the object.
#pragma once
#include "AcFdEval.h"
HOST_API_BEGIN

class AcDbObjectId;

// "AcObjProp" (also with a version suffix, "AcObjProp.16.2").
class AcFdObjPropEvaluator : public AcFdFieldEvaluator {
 public:
  ACRX_DECLARE_MEMBERS(AcFdObjPropEvaluator);
  const ACHAR* evaluatorId() const override { return _T("AcObjProp"); }
  Acad::ErrorStatus evaluate(AcDbField* field, int context, AcDbDatabase* db,
                             AcFdFieldResult* result) override;
};

// "_ObjId" (the object id as a decimal number) and "_ObjHandle" (its handle in hexadecimal):
// their value is the reference as written.
class AcFdObjRefEvaluator : public AcFdFieldEvaluator {
 public:
  ACRX_DECLARE_MEMBERS(AcFdObjRefEvaluator);
  const ACHAR* evaluatorId() const override { return _T("_ObjId"); }
  Acad::ErrorStatus evaluate(AcDbField* field, int context, AcDbDatabase* db,
                             AcFdFieldResult* result) override;
};

// The host's loader for these kinds, given to the field engine when the host loads; the engine
// asks it after the loaders that plug-ins register.
class AcFdHostEvaluatorLoader : public AcFdFieldEvaluatorLoader {
 public:
  ACRX_DECLARE_MEMBERS(AcFdHostEvaluatorLoader);
  AcFdFieldEvaluator* getEvaluator(const ACHAR* evaluatorId) override;
  AcFdFieldEvaluator* findEvaluator(AcDbField* field, const ACHAR*& evaluatorId) override;
  static AcFdHostEvaluatorLoader* instance();

 private:
  AcFdObjPropEvaluator m_objProp;
  AcFdObjRefEvaluator m_objRef;
};

// The object an "Object(...)" reference names: "%<\_ObjId n>%" or "%<\_ObjHandle h>%" (the
// handle looked up in db). False when the text is no such reference.
bool acdbObjPropReference(const CString& reference, AcDbDatabase* db, AcDbObjectId& id);

HOST_API_END
