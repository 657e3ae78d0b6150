// What the area and length option pages need beyond their controls: the two kinds side by side,
// the field code they build and the handles read back from a field, the selection filter of a
// pick, and which picked objects they accept (allowed layers, object types set in the registry).
#pragma once
#include "afx.h"
#include "AdditionalFormat.h"
#include "OptionPageFormat.h"
#include "dbfield.h"
#include "StringArrayEx.h"
#include "dbents.h"
#include "rxobject.h"
#include "acutads.h"
#include "fieldcodes/AreaLengthCode.h"

// One object type a page accepts: its registry value name (1 when missing) and host class.
struct CAreaLengthType {
  LPCTSTR entityName;  // group code 0 of the selection filter
  LPCTSTR valueName;
  AcRxClass* (*hostClass)();
};

struct CAreaLengthKind {
  LPCTSTR evaluatorId;
  CString dataKey;  // fieldDataKey(evaluatorId)
  UINT templateId;
  // Entity types in the order the selection filter lists them.
  const CAreaLengthType* types;
  int typeCount;
  LPCTSTR registryKey;
  DWORD typeMask;  // boxes the object filter dialog shows
  CFormatPage formatPage;
  // The area page takes the page's own choices again even when the additional format dialog
  // was cancelled; the length page only after OK.
  bool reformatAfterCancel;
};
extern const CAreaLengthKind kAreaField;
extern const CAreaLengthKind kLengthField;

// The kind's code (buildAreaLengthFieldCode).
CString buildAreaLengthCode(const CAreaLengthKind& kind, const CStringArray& handles, const CString& format);

// The whole format: units part, precision part and additional part, as the page's controls and
// members describe them.
CString buildAreaLengthFormat(const CAreaLengthKind& kind, bool unitsSelected, int unitsData,
                              bool precisionEnabled, bool precisionSelected, int precisionData,
                              const CAdditionalFormat& extra);

// What a page restores from a field it edits.
struct CAreaLengthChoices {
  CStringArray handles;
  bool hasUnits = false;      // the format has a units part
  int unitsData = 0;          // the units item that writes it (readUnitsItem); in: the current one
  bool hasPrecision = false;  // the number after "%pr"
  int precisionData = 0;
  CAdditionalFormat extra;
};
// Reads handles from the field's data under the kind's key and the choices from its format.
// 1 read; 0 no field; 64 no data under the key; 16 data that is not text. Nothing is changed
// unless 1 is returned; choices not in the format keep their values, as in the page.
int readAreaLengthField(const CAreaLengthKind& kind, const AcDbField* field, CAreaLengthChoices* choices);

// Selection filter accepting exactly the kind's entity types: an "<or" of one "<and" group per
// type. The caller frees it (acutRelRb).
resbuf* buildEntityTypeFilter(const CAreaLengthKind& kind);

// The entity is of one of the kind's classes and that type is not switched off in the registry.
bool isEntityTypeEnabled(const CAreaLengthKind& kind, const AcDbEntity* entity);
// As a pick takes it: its layer is allowed (exact, with case) and its type is enabled.
bool isEntityAllowed(const CAreaLengthKind& kind, const AcDbEntity* entity, const CStringArrayEx& layers);
// The handle names an entity of the working drawing that is allowed as above.
bool isObjectAllowed(const CAreaLengthKind& kind, const CString& handle, const CStringArrayEx& layers);
