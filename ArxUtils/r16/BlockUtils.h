// Block records made, emptied and opened; entities appended to blocks and spaces; checks of an
// entity against a reference object. A null database is the working one.
#pragma once
#include "ArxUtils.h"

// A block table record named "*A" added to the working drawing.
Acad::ErrorStatus addAnonymousBlockRecord(AcDbObjectId& id);
// The named block opened for write: an existing one emptied, a missing one made. The record
// stays open for the caller.
Acad::ErrorStatus openOrCreateBlockWithId(const TCHAR* name, AcDbBlockTableRecord*& record, AcDbObjectId& id,
                                          AcDbDatabase* db);
Acad::ErrorStatus openOrCreateBlock(const TCHAR* name, AcDbBlockTableRecord*& record, AcDbDatabase* db);
Acad::ErrorStatus getOrCreateBlockId(const TCHAR* name, AcDbObjectId& id, AcDbDatabase* db);
// A new anonymous block ("*U" and a number), left open for write; none on failure.
Acad::ErrorStatus openNewAnonymousBlockWithId(AcDbBlockTableRecord*& record, AcDbObjectId& id,
                                              AcDbDatabase* db);
Acad::ErrorStatus openNewAnonymousBlock(AcDbBlockTableRecord*& record, AcDbDatabase* db);
Acad::ErrorStatus createAnonymousBlockId(AcDbObjectId& id, AcDbDatabase* db);
AcDbBlockTableRecord* openCurrentSpace(AcDb::OpenMode mode, AcDbDatabase* db);
// Appends the entity to the current space and closes it; an entity that could not be appended
// is deleted, unless a drawing already holds it (then it is closed).
Acad::ErrorStatus addToCurrentSpaceAndClose(AcDbEntity* entity, AcDbDatabase* db);
Acad::ErrorStatus addToWorkingSpaceAndClose(AcDbEntity* entity);
// The new entity's id; null when there is no record or the append fails.
AcDbObjectId appendToBlockRecord(AcDbEntity* entity, AcDbBlockTableRecord* record);
// eOk for a proxy or an object of the class (or one derived from it); else eWrongObjectType.
Acad::ErrorStatus checkObjectClass(const AcDbObject* object, AcRxClass* cls);
// Whether the entity may stand beside the reference object: same drawing, same owner block, and
// of the class when one is given.
Acad::ErrorStatus checkEntityAgainst(const AcDbObject* reference, AcDbObjectId entityId, AcRxClass* cls,
                                     bool allowNull, bool allowErased);

// The block record of the name; null when missing.
AcDbObjectId getBlockRecordId(const TCHAR* name, AcDbDatabase* db);
// Appends the entity to a block of the working drawing and closes the block, not the entity.
AcDbObjectId appendToNamedBlock(AcDbEntity* entity, const TCHAR* blockName);
AcDbObjectId appendToBlockById(AcDbEntity* entity, AcDbObjectId blockId);
// Appends to the named block, or (empty name) to the space the user works in; closes the entity.
AcDbObjectId appendToBlockOrSpace(AcDbEntity* entity, const TCHAR* blockName);
// A reference to the block of that name at the point, in the current space; a name that is no
// block is read as a drawing file, inserted as a block named after the file.
Acad::ErrorStatus insertBlockReference(const TCHAR* blockOrPath, const AcGePoint3d& point);
// An anonymous block made through the host's entity lists; its name, or empty on failure.
CString createAnonyBlock(const AcGePoint3d& basePoint);
// References of the named blocks in model or paper space that pass the layer and attribute filters.
int countNamedBlockReferences(const CStringArray& blockNames, const CStringArray& layerNames,
                              const TCHAR* tag, const TCHAR* value, bool directOnly, AcDbDatabase* db);
