// Object-property fields: the reference is resolved to an object of the drawing and the named
// property is read from it (AcDbEntity::subGetProperty); the field's format shapes the number.
#include "objpropevaluator.h"
#include "dbfield.h"
#include "standin_fieldcode.h"
#include "dbents.h"
#include "dbapserv.h"
#include "standin_fieldengine.h"
#include "standin_rxclass.h"
#include "standin_dbaccess.h"
#include "standin_dbtext.h"

ACRX_HOST_DEFINE_MEMBERS(AcFdObjPropEvaluator, AcFdFieldEvaluator)
ACRX_HOST_DEFINE_MEMBERS(AcFdObjRefEvaluator, AcFdFieldEvaluator)
ACRX_HOST_DEFINE_MEMBERS(AcFdHostEvaluatorLoader, AcFdFieldEvaluatorLoader)

namespace {
bool isIdKind(const CString& kind) {
  return kind.CompareNoCase(_T("_ObjId")) == 0;
}
bool isHandleKind(const CString& kind) {
  return kind.CompareNoCase(_T("_ObjHandle")) == 0;
}

// Decimal digits for an id (an optional leading '-'), hexadecimal digits for a handle.
bool wellFormed(const CString& kind, const CString& arg) {
  if (arg.IsEmpty()) return false;
  bool hex = isHandleKind(kind);
  for (int i = 0; i < arg.GetLength(); ++i) {
    TCHAR c = arg[i];
    bool digit = c >= _T('0') && c <= _T('9');
    bool letter = (c >= _T('A') && c <= _T('F')) || (c >= _T('a') && c <= _T('f'));
    bool ok = hex ? digit || letter : digit || (i == 0 && c == _T('-') && arg.GetLength() > 1);
    if (!ok) return false;
  }
  return !hex || arg.GetLength() <= 16;
}

// "Object(<reference>).<property>" with the reference a nested code.
bool splitObjProp(const CString& args, CString& reference, CString& property) {
  CString a = args;
  a.Trim();
  if (a.Left(7).CompareNoCase(_T("Object(")) != 0) return false;
  auto spans = acdbFindFieldCodes(a);
  if (spans.empty() || spans[0].first != 7) return false;
  reference = a.Mid(spans[0].first, spans[0].second - spans[0].first);
  int close = a.Find(_T(')'), spans[0].second);
  if (close < 0 || close + 1 >= a.GetLength() || a[close + 1] != _T('.')) return false;
  property = a.Mid(close + 2);
  property.Trim();
  return !property.IsEmpty();
}

AcDbDatabase* databaseFor(AcDbField* field, AcDbDatabase* db) {
  if (db) return db;
  if (field && field->database()) return field->database();
  // A child field is no object of its own, but its owner is in the drawing.
  if (field && field->ownerId().database()) return field->ownerId().database();
  return acdbHostApplicationServices()->workingDatabase();
}

void fail(AcFdFieldResult* result, int status, const CString& message) {
  result->setEvaluationStatus(status, 0, message);
}
}  // namespace

namespace {
// The reference's kind and argument, when it is a well-formed _ObjId or _ObjHandle code.
bool referenceParts(const CString& reference, AcDbFieldCodeParts& parts) {
  return acdbSplitFieldCode(reference, parts) &&
         (isIdKind(parts.evaluatorId) || isHandleKind(parts.evaluatorId)) &&
         wellFormed(parts.evaluatorId, parts.arguments);
}

// The object a well-formed reference names; false when it names nothing.
bool resolve(const AcDbFieldCodeParts& parts, AcDbDatabase* db, AcDbObjectId& id) {
  id.setNull();
  if (isIdKind(parts.evaluatorId)) {
    // The number is the id's old form; ids that name nothing are refused without use.
    id.setFromOldId(static_cast<Adesk::IntDbId>(_tcstoi64(parts.arguments, nullptr, 10)));
  } else if (!db || db->getAcDbObjectId(id, false, AcDbHandle(parts.arguments.GetString())) != Acad::eOk) {
    id.setNull();
  }
  // The host knows its own ids: a number that names none is not followed.
  if (standin::DbAccess::isLiveStub(id.stub()) && id.stub()->object) return true;
  id.setNull();
  return false;
}
}  // namespace

bool acdbObjPropReference(const CString& reference, AcDbDatabase* db, AcDbObjectId& id) {
  AcDbFieldCodeParts parts;
  if (referenceParts(reference, parts)) return resolve(parts, db, id);
  id.setNull();
  return false;
}

Acad::ErrorStatus AcFdObjPropEvaluator::evaluate(AcDbField* field, int, AcDbDatabase* db,
                                                 AcFdFieldResult* result) {
  if (!field || !result) return Acad::eNullObjectPointer;
  CString reference, property;
  if (!splitObjProp(standin::fieldCode(field, AcDbField::kStripOptions), reference, property)) {
    fail(result, AcDbField::kInvalidCode, _T("Not an object property code."));
    return Acad::eOk;
  }
  AcDbFieldCodeParts parts;
  if (!referenceParts(reference, parts)) {
    fail(result, AcDbField::kInvalidCode, _T("Not an object reference."));
    return Acad::eOk;
  }
  AcDbObjectId id;
  if (!resolve(parts, databaseFor(field, db), id)) {
    fail(result, AcDbField::kOtherError, _T("The object is not in the drawing."));
    return Acad::eOk;
  }
  AcDbEntity* entity = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(entity, id, AcDb::kForRead);
  if (es != Acad::eOk) {
    fail(result, AcDbField::kOtherError,
         CString(_T("The object cannot be read: ")) + acadErrorStatusText(es) + _T("."));
    return Acad::eOk;
  }
  AcValue value;
  bool known = standin::DbAccess::property(entity, property, value);
  entity->close();
  if (!known) {
    fail(result, AcDbField::kInvalidCode, CString(_T("The object has no property ")) + property + _T("."));
    return Acad::eOk;
  }
  result->setFieldValue(&value);
  result->setEvaluationStatus(AcDbField::kSuccess);
  return Acad::eOk;
}

Acad::ErrorStatus AcFdObjRefEvaluator::evaluate(AcDbField* field, int, AcDbDatabase*,
                                                AcFdFieldResult* result) {
  if (!field || !result) return Acad::eNullObjectPointer;
  CString arg = standin::fieldCode(field, AcDbField::kStripOptions);
  arg.Trim();
  CString kind = field->evaluatorId();
  if (!(isIdKind(kind) || isHandleKind(kind)) || !wellFormed(kind, arg)) {
    fail(result, AcDbField::kInvalidCode, _T("Not an object reference."));
    return Acad::eOk;
  }
  AcValue value(arg.GetString());
  result->setFieldValue(&value);
  result->setEvaluationStatus(AcDbField::kSuccess);
  return Acad::eOk;
}

AcFdHostEvaluatorLoader* AcFdHostEvaluatorLoader::instance() {
  static AcFdHostEvaluatorLoader loader;
  return &loader;
}

AcFdFieldEvaluator* AcFdHostEvaluatorLoader::getEvaluator(const ACHAR* evaluatorId) {
  if (!evaluatorId) return nullptr;
  CString id(evaluatorId);
  if (id.CompareNoCase(_T("AcObjProp")) == 0 || id.Left(10).CompareNoCase(_T("AcObjProp.")) == 0)
    return &m_objProp;
  if (isIdKind(id) || isHandleKind(id)) return &m_objRef;
  return nullptr;
}

AcFdFieldEvaluator* AcFdHostEvaluatorLoader::findEvaluator(AcDbField*, const ACHAR*& evaluatorId) {
  return getEvaluator(evaluatorId);
}

namespace {
[[maybe_unused]] const bool ownLoaderSet =
    (standin::FieldEngineAccess::setOwnLoader(acdbGetFieldEngine(), AcFdHostEvaluatorLoader::instance()),
     true);
}  // namespace
