// What a field, an entity, a value or a symbol record holds, as CString: the host hands out a
// field's value, code and format and an entity's layer name as copies the caller frees, and a
// value's text and a record's name as pointers into the object. Each helper takes the text into
// a CString (and frees the copy).
#pragma once
#include "afx.h"
#include "AcValue.h"
#include "dbents.h"
#include "dbfield.h"
#include "dbsymtb.h"

// The code with its markers, as the Field dialog shows it.
const AcDbField::FieldCodeFlag kFieldCodeWithMarkers =
    static_cast<AcDbField::FieldCodeFlag>(AcDbField::kFieldCode | AcDbField::kAddMarkers);

// A copy the host handed out (its caller frees it with acutDelString), taken over; null gives "".
CString takeHostCopy(ACHAR* copy);
// The string a host call left in a result buffer (freed with free()), taken over; "" for none.
CString takeResultString(resbuf& result);

CString fieldValueText(const AcDbField* field);
CString fieldCodeText(const AcDbField* field, AcDbField::FieldCodeFlag flags);
CString fieldFormatText(const AcDbField* field);
CString entityLayerName(const AcDbEntity* entity);
// A string value's text; false (and text left as it was) for a value of another kind.
bool getValueString(const AcValue& value, CString& text);
CString symbolName(const AcDbSymbolTableRecord* record);
// The id's handle in hexadecimal, as the host writes it.
CString idHandleText(AcDbObjectId id);
