// Symbol tables of every kind, reached by the class of their records; layers made by name;
// the host's open documents and their databases. A null database is the working one.
#pragma once
#include "ArxUtils.h"
#include "acdocman.h"

// Adds the record: closed when added, deleted when there is no table or the table refuses it
// (unless a database already holds it).
Acad::ErrorStatus addSymbolTableRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* record);
// The table whose records are of the class (block, dimension style, layer, linetype, text style,
// registered application, UCS, view, viewport), opened in the mode; null (and an error line) for
// any other class or a failed open.
AcDbSymbolTable* openSymbolTable(AcRxClass* recordClass, AcDb::OpenMode mode, AcDbDatabase* db);
// eOk when the layer exists or was made with the linetype (Continuous for a null or dead id);
// eInvalidInput for a name the host refuses or a live id that names no linetype.
Acad::ErrorStatus makeLayer(const TCHAR* name, AcDbObjectId linetype, AcDbDatabase* db);

Acad::ErrorStatus getSymbolRecordId(AcRxClass* recordClass, const TCHAR* name, AcDbObjectId& id,
                                    AcDbDatabase* db);
bool hasSymbolRecord(AcRxClass* recordClass, const TCHAR* name, AcDbDatabase* db);
// Appends the ids of the table's records that are not erased, in table order.
Acad::ErrorStatus getSymbolRecordIds(AcRxClass* recordClass, AcDbObjectIdArray& ids, AcDbDatabase* db);
// 1 with every text style's name; 0 when the table cannot be walked.
int getTextStyleNames(CStringArray& names, AcDbDatabase* db);

AcDbVoidPtrArray& getActiveDatabases(AcDbVoidPtrArray& databases);
void getOpenDocuments(AcArray<AcApDocument*>& documents);
