// Copies the host hands out, taken into CStrings and freed.
#include "HostText.h"
#include "acutads.h"

namespace {
CString takeCopy(ACHAR* copy) {
  CString text = copy ? copy : _T("");
  if (copy) acutDelString(copy);
  return text;
}
}  // namespace

CString fieldValueText(const AcDbField* field) {
  return field ? takeCopy(field->getValue()) : CString();
}

CString fieldCodeText(const AcDbField* field, AcDbField::FieldCodeFlag flags) {
  return field ? takeCopy(field->getFieldCode(flags)) : CString();
}

CString fieldFormatText(const AcDbField* field) {
  return field ? takeCopy(field->getFormat()) : CString();
}

CString entityLayerName(const AcDbEntity* entity) {
  return entity ? takeCopy(entity->layer()) : CString();
}

bool getValueString(const AcValue& value, CString& text) {
  const ACHAR* chars = nullptr;
  if (!value.get(chars)) return false;
  text = chars ? chars : _T("");
  return true;
}

CString symbolName(const AcDbSymbolTableRecord* record) {
  const ACHAR* name = nullptr;
  return record && record->getName(name) == Acad::eOk && name ? CString(name) : CString();
}

CString idHandleText(AcDbObjectId id) {
  ACHAR buffer[17] = {0};
  id.handle().getIntoAsciiBuffer(buffer);
  return buffer;
}
