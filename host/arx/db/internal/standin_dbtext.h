// The stand-in's own text forms of handles, fields and values, for its listings, files and
// tests: the platform hands these out only as copies the caller frees.
#pragma once
#include "AcValue.h"
#include "dbents.h"
#include "dbfield.h"
#include "dbid.h"
#include "dbsymtb.h"

namespace standin {

// Upper-case hexadecimal without leading zeros.
CString handleText(const AcDbHandle& h);
// The field's code under AcDbField's code flags, its value as shown ("####" before it has one),
// its last evaluation message, and a child without opening it.
CString fieldCode(const AcDbField* field, int flags);
CString fieldValueText(const AcDbField* field);
CString fieldMessage(const AcDbField* field);
CString fieldFormat(const AcDbField* field);
AcDbField* fieldChild(const AcDbField* field, int index);
// A string value as it stands; empty for any other kind of value.
CString valueString(const AcValue& value);
// An entity's layer name as it is kept.
const ACHAR* layerName(const AcDbEntity* entity);
// A symbol table record's name as it is kept.
inline const ACHAR* recordName(const AcDbSymbolTableRecord* record) {
  const ACHAR* name = nullptr;
  record->getName(name);
  return name;
}

}  // namespace standin
