// Field codes, selection filters and object acceptance of the area and length option pages.
#include "AreaLengthField.h"
#include "HostText.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "adscodes.h"
#include "dbapserv.h"
#include "AcValue.h"
#include "dbarc.h"
#include "dbcircle.h"
#include "dbline.h"
#include "dbpl.h"
#include "resource.h"

namespace {
// The kinds below give these tables' lengths (2 and 4) by hand, so adding a row here means
// changing that count as well.
const CAreaLengthType kAreaTypes[] = {
    {_T("CIRCLE"), _T("Circle"), &AcDbCircle::desc},
    {_T("LWPOLYLINE"), _T("Polyline"), &AcDbPolyline::desc},
};
const CAreaLengthType kLengthTypes[] = {
    {_T("ARC"), _T("Arc"), &AcDbArc::desc},
    {_T("CIRCLE"), _T("Circle"), &AcDbCircle::desc},
    {_T("LINE"), _T("Line"), &AcDbLine::desc},
    {_T("LWPOLYLINE"), _T("Polyline"), &AcDbPolyline::desc},
};
}  // namespace

const CAreaLengthKind kAreaField = {
    kAreaEvaluatorId,     fieldDataKey(kAreaEvaluatorId), IDD_AREA_OPTIONS,   kAreaTypes, 2,
    TvReg::kAreaFieldKey, TvReg::kAreaFieldMask,          CFormatPage::kArea, true};
const CAreaLengthKind kLengthField = {
    kLengthEvaluatorId,     fieldDataKey(kLengthEvaluatorId), IDD_LENGTH_OPTIONS,   kLengthTypes, 4,
    TvReg::kLengthFieldKey, TvReg::kLengthFieldMask,          CFormatPage::kLength, false};

// The kind only supplies its evaluator id.
CString buildAreaLengthCode(const CAreaLengthKind& kind, const CStringArray& handles, const CString& format) {
  return buildAreaLengthFieldCode(kind.evaluatorId, handles, format);
}

CString buildAreaLengthFormat(const CAreaLengthKind& kind, bool unitsSelected, int unitsData,
                              bool precisionEnabled, bool precisionSelected, int precisionData,
                              const CAdditionalFormat& extra) {
  // The parts are joined in the order units, precision, additional.
  return buildUnitsFormat(kind.formatPage, unitsSelected, unitsData) +
         buildPrecisionFormat(precisionEnabled, precisionSelected, precisionData) +
         buildAdditionalFormat(extra);
}

int readAreaLengthField(const CAreaLengthKind& kind, const AcDbField* field, CAreaLengthChoices* choices) {
  if (!field) return 0;
  AcValue data;
  // The data key is fieldDataKey of the kind's evaluator id, as set up in kAreaField and
  // kLengthField.
  if (field->getData(kind.dataKey, &data) != Acad::eOk) return 64;
  CString text;
  if (data.dataType() != AcValue::kString || !getValueString(data, text)) return 16;
  CString format = fieldFormatText(field);
  choices->hasUnits = readUnitsItem(kind.formatPage, format, choices->unitsData, &choices->unitsData);
  choices->hasPrecision = readPrecisionData(format, &choices->precisionData);
  // The additional part is read with the host's escape rule, and prefix and suffix are always
  // overwritten.
  readAdditionalFormat(format, &choices->extra);
  readObjectHandles(text, &choices->handles);
  return 1;
}

resbuf* buildEntityTypeFilter(const CAreaLengthKind& kind) {
  // For the area kind, the list becomes -4 "<or", -4 "<and", 0 "CIRCLE", -4 "and>", -4 "<and", 0
  // "LWPOLYLINE", -4 "and>", -4 "or>".
  resbuf* head = acutBuildList(-4, _T("<or"), RTNONE);
  resbuf* tail = head;
  for (int i = 0; i < kind.typeCount; ++i) {
    // Group code 0 is RTDXF0 here: a plain 0 would end the list.
    tail->rbnext = acutBuildList(-4, _T("<and"), RTDXF0, kind.types[i].entityName, -4, _T("and>"), RTNONE);
    while (tail->rbnext) tail = tail->rbnext;
  }
  tail->rbnext = acutBuildList(-4, _T("or>"), RTNONE);
  return head;
}

bool isEntityTypeEnabled(const CAreaLengthKind& kind, const AcDbEntity* entity) {
  if (!entity) return false;
  for (int i = 0; i < kind.typeCount; ++i) {
    const CAreaLengthType& type = kind.types[i];
    // isKindOf also accepts derived classes. The registry is read only for a type whose class
    // matches, and a missing value counts as enabled.
    if (entity->isKindOf(type.hostClass()) && CRegistry::ReadDword(kind.registryKey, type.valueName, 1) != 0)
      return true;
  }
  return false;
}

bool isEntityAllowed(const CAreaLengthKind& kind, const AcDbEntity* entity, const CStringArrayEx& layers) {
  // The layer is checked before the type, so the registry is read only for entities on allowed
  // layers.
  return entity && layers.Find(entityLayerName(entity), FALSE) >= 0 && isEntityTypeEnabled(kind, entity);
}

bool isObjectAllowed(const CAreaLengthKind& kind, const CString& handle, const CStringArrayEx& layers) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id;
  // Returns false when there is no working drawing, when the handle is empty, or when the handle
  // text names no object in the drawing.
  if (!db || handle.IsEmpty() || db->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk)
    return false;
  AcDbEntity* entity = nullptr;
  // An object that does not open, including an erased one under the default open rules, counts as
  // not allowed; one that does open is closed right after the check.
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
  bool allowed = isEntityAllowed(kind, entity, layers);
  entity->close();
  return allowed;
}
