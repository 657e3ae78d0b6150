// Dictionaries: named entries that the dictionary owns. Names compare without case.
#pragma once
#include "dbmain.h"
#include "standin_smallvector.h"
HOST_API_BEGIN

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDictionary);
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObject*& obj, AcDb::OpenMode mode) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  Acad::ErrorStatus setAt(const ACHAR* name, AcDbObject* obj, AcDbObjectId& id);
  Acad::ErrorStatus remove(const ACHAR* name);
  Acad::ErrorStatus remove(const ACHAR* name, AcDbObjectId& id);
  Acad::ErrorStatus nameAt(AcDbObjectId id, CString& name) const;
  Adesk::UInt32 numEntries() const { return static_cast<Adesk::UInt32>(m_entries.size()); }
  AcDbDictionaryIterator* newIterator() const;

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void ownedObjects(AcDbObjectIdArray& ids) const override;
  void ownedObjectAdded(const AcDbObjectId& id) override;

 private:
  friend struct standin::DbAccess;
  CString m_pendingName;
  int indexOf(const ACHAR* name) const;
  // Keys are kept once for all dictionaries ("ACAD_FIELD", "TEXT" recur in every object's
  // dictionaries): a lookup compares with a copy already in cache. Nearly every dictionary of a
  // drawing (an object's extension and field dictionaries) holds one entry, kept inline.
  using Entries = standin::SmallVector<std::pair<const ACHAR*, AcDbObjectId>, 1>;
  Entries m_entries;
};

class AcDbDictionaryIterator {
 public:
  AcDbDictionaryIterator(const std::pair<const ACHAR*, AcDbObjectId>* first,
                         const std::pair<const ACHAR*, AcDbObjectId>* last)
      : m_items(first, last) {}
  bool done() const { return m_pos >= m_items.size(); }
  bool next() {
    ++m_pos;
    return !done();
  }
  const ACHAR* name() const { return m_items[m_pos].first; }
  AcDbObjectId objectId() const { return m_items[m_pos].second; }
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode) {
    return acdbOpenObject(obj, objectId(), mode);
  }

 private:
  std::vector<std::pair<const ACHAR*, AcDbObjectId>> m_items;
  size_t m_pos = 0;
};

HOST_API_END
