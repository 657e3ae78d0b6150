#include "r16/DrawingVariables.h"
#include "ArxUtils.h"
#include "acutads.h"
#include "dbapserv.h"
#include "dbdict.h"
#include "dbobjptr.h"
#include "dbxrecrd.h"

namespace {
AcDbDatabase* workingDatabase() {
  return acdbHostApplicationServices()->workingDatabase();
}

// The entry under key of a dictionary open for write, opened for write; made when the key is
// missing. Null when the entry cannot be opened for write (held open elsewhere, say) or is of
// another kind: a new entry under the key would take the place of the one stored, and lose it.
template <class T>
T* openOrMake(AcDbDictionary* dict, const TCHAR* key) {
  AcDbObjectId id;
  if (dict->getAt(key, id) == Acad::eOk) {
    // Handed to the caller still open; an entry of another kind is closed again.
    AcDbObjectPointer<T> entry(id, AcDb::kForWrite);
    T* typed = nullptr;
    entry.release(typed);
    return typed;
  }
  auto* made = new T();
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
  resbuf* before = nullptr;
  resbuf* at = chain;
  for (int i = 0; at && i < index; ++i) {
    before = at;
    at = at->rbnext;
  }
  if (!at) {
    acutRelRb(chain);
    return 0;
  }
  // The entry leaves the host's copy of the chain with whatever the host allocated for its value:
  // which group codes own a string is the host's rule, not ours to repeat.
  (before ? before->rbnext : chain) = at->rbnext;
  acutRelRb(chain);
  value->restype = at->restype;
  value->resval = at->resval;
  value->rbnext = nullptr;
  at->rbnext = nullptr;
  at->restype = RTNONE;
  acutRelRb(at);
  return 1;
}
