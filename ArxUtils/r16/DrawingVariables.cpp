#include "r16/DrawingVariables.h"
#include "ArxUtils.h"
#include "acutads.h"
#include "dbapserv.h"
#include "dbdict.h"
#include "dbxrecrd.h"
#include <cstdlib>
#include <cstring>

namespace {
// Groups whose value is a string, by the host's numbering.
bool isStringGroup(int t) {
  return t == RTSTR || (t >= 0 && t <= 9) || t == 100 || t == 102 || (t >= 300 && t <= 309) ||
         (t >= 410 && t <= 419) || (t >= 430 && t <= 439) || (t >= 470 && t <= 479) ||
         (t >= 999 && t <= 1003);
}

AcDbDatabase* workingDatabase() {
  return acdbHostApplicationServices()->workingDatabase();
}

// The entry under key of an open dictionary, opened for write; made when missing and the
// dictionary is open for write. Null when the key holds another kind of object.
template <class T>
T* openOrMake(AcDbDictionary* dict, const TCHAR* key) {
  AcDbObject* object = nullptr;
  if (dict->getAt(key, object, AcDb::kForWrite) == Acad::eOk) {
    if (T* typed = T::cast(object)) return typed;
    object->close();
    return nullptr;
  }
  auto* made = new T();
  AcDbObjectId id;
  if (dict->setAt(key, made, id) != Acad::eOk) {
    delete made;
    return nullptr;
  }
  return made;
}

// The stored record, opened for read; null when the dictionary or the record is missing.
AcDbXrecord* openRecord(const TCHAR* dictionaryKey, const TCHAR* recordKey) {
  AcDbDatabase* db = workingDatabase();
  AcDbDictionary* nod = nullptr;
  if (!db || !dictionaryKey || !recordKey || db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk)
    return nullptr;
  AcDbObject* object = nullptr;
  Acad::ErrorStatus es = nod->getAt(dictionaryKey, object, AcDb::kForRead);
  nod->close();
  if (es != Acad::eOk) return nullptr;
  AcDbDictionary* dict = AcDbDictionary::cast(object);
  AcDbXrecord* record = nullptr;
  if (dict && dict->getAt(recordKey, object, AcDb::kForRead) == Acad::eOk) {
    record = AcDbXrecord::cast(object);
    if (!record) object->close();
  }
  if (dict)
    dict->close();
  else
    object->close();
  return record;
}
}  // namespace

int saveDrawingVariables(const TCHAR* dictionaryKey, const TCHAR* recordKey, const resbuf* chain) {
  AcDbDatabase* db = workingDatabase();
  AcDbDictionary* nod = nullptr;
  if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(_T("\nFailed to open the named dictionary."));
    return 0;
  }
  bool saved = false;
  AcDbDictionary* dict =
      dictionaryKey && recordKey ? openOrMake<AcDbDictionary>(nod, dictionaryKey) : nullptr;
  nod->close();
  if (dict) {
    AcDbXrecord* record = openOrMake<AcDbXrecord>(dict, recordKey);
    dict->close();
    if (record) {
      saved = chain && record->setFromRbChain(*chain) == Acad::eOk;
      record->close();
    }
  }
  if (!saved) acutPrintf(_T("\nFailed to save the drawing variables."));
  return saved ? 1 : 0;
}

int loadDrawingVariables(const TCHAR* dictionaryKey, const TCHAR* recordKey, resbuf** chain) {
  if (!chain) return 0;
  *chain = nullptr;
  AcDbXrecord* record = openRecord(dictionaryKey, recordKey);
  if (!record) return 0;
  Acad::ErrorStatus es = record->rbChain(chain);
  record->close();
  return es == Acad::eOk ? 1 : 0;
}

int getDrawingVariable(const TCHAR* dictionaryKey, const TCHAR* recordKey, int index, resbuf* value) {
  if (!value || index < 0) return 0;
  resbuf* chain = nullptr;
  if (!loadDrawingVariables(dictionaryKey, recordKey, &chain)) return 0;
  const resbuf* at = chain;
  for (int i = 0; at && i < index; ++i) at = at->rbnext;
  int found = 0;
  if (at) {
    value->restype = at->restype;
    value->resval = at->resval;
    value->rbnext = nullptr;
    if (isStringGroup(at->restype)) {
      const TCHAR* s = at->resval.rstring ? at->resval.rstring : _T("");
      size_t n = _tcslen(s) + 1;
      value->resval.rstring = static_cast<TCHAR*>(malloc(n * sizeof(TCHAR)));
      memcpy(value->resval.rstring, s, n * sizeof(TCHAR));
    }
    found = 1;
  }
  acutRelRb(chain);
  return found;
}
