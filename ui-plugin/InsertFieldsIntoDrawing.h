// Batch insertion of fields into block attributes of drawings: the command and its two steps,
// one drawing and one attribute.
#pragma once
#include "StdAfx.h"

#include "arxHeaders.h"

// Writes the listed fields into the drawing at path and saves it. A drawing open as a document
// (the current one or another) is changed in that document and not saved, so that its next save
// keeps the change; any other is read from its file, changed and saved over it. Each outcome is
// one command line.
void insertFieldsIntoDrawing(CMapStringToString* fieldMap, CString path);

// Gives the attribute of a reference to blockName the field that fieldMap lists under
// "block*tag" (matched with case); an attribute not listed keeps its text.
void setAttributeField(CString blockName, AcDbObjectId attribute, CMapStringToString* fieldMap);

// The Tallyver_Insert_Fields_To_Drawings command: the dialog, then every listed drawing in turn
// under the status bar's progress meter.
void insertFieldsToDrawings();
