// Copies the host hands out, taken into CStrings and freed.
#include "HostText.h"
#include "acutads.h"
#include <cstdlib>

CString takeHostCopy(ACHAR* copy) {
  // Copied into the CString before the copy is freed; null gives an empty string.
  CString text = copy ? copy : _T("");
  if (copy) acutDelString(copy);
  return text;
}

CString takeResultString(resbuf& result) {
  // A buffer of another type is left as it is, with nothing freed.
  if (result.restype != RTSTR) return CString();
  CString text = result.resval.rstring ? result.resval.rstring : _T("");
  free(result.resval.rstring);
  // Cleared so the buffer no longer points at freed memory; a repeated call frees only null.
  result.resval.rstring = nullptr;
  return text;
}

CString fieldValueText(const AcDbField* field) {
  return field ? takeHostCopy(field->getValue()) : CString();
}

CString fieldCodeText(const AcDbField* field, AcDbField::FieldCodeFlag flags) {
  return field ? takeHostCopy(field->getFieldCode(flags)) : CString();
}

CString fieldFormatText(const AcDbField* field) {
  return field ? takeHostCopy(field->getFormat()) : CString();
}

CString entityLayerName(const AcDbEntity* entity) {
  return entity ? takeHostCopy(entity->layer()) : CString();
}

bool getValueString(const AcValue& value, CString& text) {
  const ACHAR* chars = nullptr;
  // Fails for a value that is not a string, leaving text as it was.
  if (!value.get(chars)) return false;
  text = chars ? chars : _T("");
  return true;
}

CString symbolName(const AcDbSymbolTableRecord* record) {
  const ACHAR* name = nullptr;
  // Empty for a null record, a failed getName or a null name; the name is not freed here.
  return record && record->getName(name) == Acad::eOk && name ? CString(name) : CString();
}

CString idHandleText(AcDbObjectId id) {
  ACHAR buffer[17] = {0};
  id.handle().getIntoAsciiBuffer(buffer);
  return buffer;
}
