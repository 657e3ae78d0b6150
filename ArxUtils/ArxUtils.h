// Drawing helpers shared by the commands, reactors, option pages and dialogs: the error line,
// system variables, handles and names, block and layer tables, the current space, dragging,
// point and list text, combo and list boxes, and value formatting.
#pragma once
#include "arxHeaders.h"
#include "afxwin.h"
#include "gepnt3d.h"
#include "SdStrObjIdList.h"
#include "rxobject.h"

// The line every host error is reported with: "\nARX ERROR: %s. %s: %d" (status text, source
// file, line). Nothing is printed for eOk.
void printArxError(Acad::ErrorStatus status, const TCHAR* sourceFile, int line);
#define PRINT_ARX_ERROR(es) printArxError((es), _T(__FILE__), __LINE__)
CString errorStatusText(Acad::ErrorStatus status);

// 0 when the name holds any of \ < > / ? " : ; * | , = ` (an empty name is valid); else 1.
int isValidSymbolName(const TCHAR* name);
// Equal within 1e-6.
bool isEqualDouble(double a, double b);

// System variables: eOk, or eInvalidInput when the host refuses.
Acad::ErrorStatus getIntSysVar(const TCHAR* name, int* value);
// A refusal is also shown in a message box.
Acad::ErrorStatus setSysVarValue(const TCHAR* name, resbuf* value);
Acad::ErrorStatus setShortSysVar(const TCHAR* name, short value);

// Opens the named block record; the lookup's status is returned (errors other than a missing
// name are printed).
Acad::ErrorStatus getBlockTableRecord(const TCHAR* name, AcDbBlockTableRecord** record, AcDb::OpenMode mode,
                                      AcDbDatabase* db);
// Handle text of an object, stored in text and returned; empty when the id cannot be opened.
CString getObjectHandleString(const AcDbObject* object, CString& text);
CString getHandleStringFromId(AcDbObjectId id, CString& text);
Acad::ErrorStatus openObjectFromEname(const ads_name name, AcDbObject** object, AcDb::OpenMode mode);
// The object of the drawing whose old id is oldId (the number of a "%<\_ObjId n>%" code), found
// through the entity name that carries it, which the host checks: a number read from text is
// never used as an id itself, which the host would follow wherever it points. False when no
// object of the drawing has that id.
bool findObjectByOldId(AcDbDatabase* db, Adesk::IntDbId oldId, AcDbObjectId& id);
// A null id answers "AcDbObjectId::kNull" and eNullObjectId; an id that is no symbol table
// record, eInvalidInput.
Acad::ErrorStatus getSymbolRecordName(AcDbObjectId id, CString& name);
// Tags of the non-constant attribute definitions of a block of the working drawing, in order.
Acad::ErrorStatus getAttributeDefinitionTags(CStringArray* tags, const TCHAR* blockName);
// Names and ids of the block records that pass the skip flags; eInvalidInput when the block
// table cannot be read.
Acad::ErrorStatus getBlockTableRecordIds(SdStrObjIdList& list, bool skipLayouts, bool skipXrefs,
                                         bool skipAnonymous, AcDbDatabase* db);
// Layer names in table order (a null database is the working one); 0 when the table cannot be read.
int getLayerNames(CStringArray* names, AcDbDatabase* db);
// The runtime class name; "*Unknown*" (and a message box) for an object without one.
CString getClassName(const AcRxObject* object);

// Appends the entity to the database's current space.
Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* db);
Acad::ErrorStatus appendToCurrentSpace(AcDbEntity* entity);
// A point the user gave in the current UCS, in world coordinates; false when it cannot be turned.
bool userToWorld(const ads_point from, ads_point to);
// Lets the user drag the set into place from basePoint. RTNORM: moved there. Otherwise the
// set's entities are erased and the drag's result returned (-1 for an empty set). The set is
// freed in every case.
int dragMoveSelection(ads_name selection, const TCHAR* prompt, const AcGePoint3d& basePoint);
// The same for one entity, as a set of its own; RTERROR when no set can be made of it.
int dragEntityIntoPlace(AcDbObjectId id, const TCHAR* prompt, const AcGePoint3d& basePoint);

// "(x,y,z)" text: reads the coordinates given, keeps the others; true when one was read.
bool parsePoint3d(const TCHAR* text, AcGePoint3d* point);
// Reads up to three coordinates; the number read is returned in count.
void readPoint3dTokens(const TCHAR* text, AcGePoint3d* point, int* count);
// Splits at separator, keeping empty parts between separators but not an empty last part.
// 0 (and the whole text as one part) when the separator does not occur; else 1.
int splitString(const CString& text, TCHAR separator, CStringArray* parts);

// Index of the first item whose data equals data; -1 when none does.
int findComboItemByData(CComboBox* combo, DWORD_PTR data);
int findListItemByData(CListBox* list, DWORD_PTR data);
// Widens the drop-down list to its widest item plus a scroll bar and a blank.
void setComboDroppedWidth(CComboBox* combo);

// A number as the host shows it under a field format string ("%lu2%pr3").
CString formatDoubleValue(double value, const TCHAR* format);
CString formatIntValue(int value, const TCHAR* format);
