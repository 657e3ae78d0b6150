// Dictionaries: entries opened or made by key, extension dictionaries, the named objects
// dictionary's own dictionaries, groups and table styles. A null database is the working one.
// Dictionaries handed back are open (for read or write as said); the caller closes them.
#pragma once
#include "ArxUtils.h"

// An anonymous group ("*A" and a number) in the working drawing's group dictionary.
Acad::ErrorStatus createAnonymousGroup(AcDbObjectId& id, bool selectable);

// The entry of the key, opened for read, when it is a dictionary.
AcDbDictionary* openSubDictionaryByName(const TCHAR* key, AcDbDictionary* dictionary);
// The entry of the key, opened for write, when it is a dictionary; made when missing and create.
AcDbDictionary* openOrCreateDictionaryEntry(const TCHAR* key, bool create, AcDbDictionary* dictionary);
// Appends the entries of the dictionary (only those of the class, when one is given).
Acad::ErrorStatus collectDictionaryEntries(AcDbObjectId dictionaryId, AcDbObjectIdArray& entries,
                                           AcRxClass* cls);
AcDbDictionary* openExtensionDictionary(const AcDbObject* object);
// Opened for write; made first when missing and create (the object open for write).
AcDbDictionary* openOrCreateExtensionDictionary(AcDbObject* object, bool create);
// Appends the names of the working drawing's table styles.
Acad::ErrorStatus getTableStyleNames(CStringArray& names);

AcDbObjectId getNamedDictionaryId(const TCHAR* key, bool create, AcDbDatabase* db);
AcDbDictionary* openNamedDictionary(const TCHAR* key, AcDbDatabase* db);
AcDbDictionary* openSubDictionary(const TCHAR* key, AcDbObjectId dictionaryId);
AcDbDictionary* openOrCreateNamedDictionary(const TCHAR* key, bool create, AcDbDatabase* db);
AcDbDictionary* openOrCreateSubDictionary(const TCHAR* key, bool create, AcDbObjectId dictionaryId);
// The entry's id; a new dictionary is stored under a missing key when create (the dictionary is
// made writable for it).
AcDbObjectId getOrCreateDictionaryEntryId(const TCHAR* key, bool create, AcDbDictionary* dictionary);
// The key under which the object's owner dictionary holds it.
bool getDictionaryKey(AcDbObjectId id, CString& key);
