// Symbol tables and their records: blocks, layers, registered applications.
#pragma once
#include "dbmain.h"
#include <memory>
#include <vector>
HOST_API_BEGIN

#define ACDB_MODEL_SPACE _T("*Model_Space")
#define ACDB_PAPER_SPACE _T("*Paper_Space")

class AcDbEntity;
class AcDbSymbolTableIterator;
class AcDbBlockTableIterator;
class AcDbLayerTableIterator;
class AcDbRegAppTableIterator;
class AcDbBlockTableRecord;
class AcDbLayerTableRecord;
class AcDbRegAppTableRecord;

namespace standin {
// A dynamic block's property, or a reference's value of one: name, value type (a DwgDataType),
// the value as text and the flags the property shows with.
struct DynProperty {
  CString name;
  int type = 5;
  CString value;
  bool readOnly = false;
  bool show = true;
};
}  // namespace standin
class AcDbBlockTableRecordIterator;

// A named record; the name is held in m_name, and tables find records by it without regard to
// case.
class AcDbSymbolTableRecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
  Acad::ErrorStatus getName(ACHAR*& name) const;
  // Points into m_name rather than at a copy, so it is good only while the record lives and its
  // name is unchanged.
  Acad::ErrorStatus getName(const ACHAR*& name) const {
    name = m_name;
    return Acad::eOk;
  }
  Acad::ErrorStatus setName(const ACHAR* name);
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::FileFields<AcDbSymbolTableRecord>;
  // setName never stores it empty, but dwgInFields stores whatever the file holds.
  CString m_name;
};

// A table of records kept in the order they were added, looked up by case-insensitive name through
// an index built on first use and extended as records are added.
class AcDbSymbolTable : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
  AcDbSymbolTable();
  ~AcDbSymbolTable() override;
  // On failure id is null: eKeyNotFound when no record matches, eInvalidInput for a null name.
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
  // Only live records count; for the id form the id must also be in this table's own list.
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  // A block named "*U" or "*X" gets the first free number; a live record already holding the name
  // gives eDuplicateRecordName.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* rec);
  // Both flags default to true; asking not to start at the beginning yields an iterator that is
  // already done.
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& it, bool atBeginning = true,
                                bool skipErased = true) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void ownedObjects(AcDbObjectIdArray& ids) const override;
  void ownedObjectAdded(const AcDbObjectId& id) override;

 private:
  friend struct standin::DbAccess;
  friend struct standin::FileFields<AcDbSymbolTable>;
  struct NameIndex;
  // The records by name, made on the first lookup.
  NameIndex& names() const;
  // Every record id in the order added, erased and invalid ones kept; filed under "records".
  AcDbObjectIdArray m_records;
  // Mutable so const lookups can build it; null until the first lookup and again after a read.
  mutable std::unique_ptr<NameIndex> m_names;
};

namespace standin {
// Walks a list of object ids, skipping erased ones when asked: the stand-in's base of the
// platform's iterators.
class IdListIterator {
 public:
  IdListIterator(const AcDbObjectIdArray& ids, bool skipErased);
  virtual ~IdListIterator() {}
  void start(bool atBeginning = true, bool skipErased = true);
  // True once the position reaches the list's length, which is also where start(false) puts it.
  bool done() const { return m_pos >= m_ids.length(); }
  // Moves forward one place, then skips the ids that skipErased rules out.
  void step(bool forward = true, bool skipErased = true);

 protected:
  // A null id once done, so reading past the end never indexes out of range.
  AcDbObjectId current() const { return done() ? AcDbObjectId() : m_ids.at(m_pos); }

 private:
  void skip();
  AcDbObjectIdArray m_ids;
  // After any skip() it is either the length or the index of a valid id, one not erased when
  // m_skipErased is set.
  int m_pos = 0;
  // Replaced by every start and step call, so the latest call's flag governs later skips.
  bool m_skipErased;
};
}  // namespace standin

// Inherits the id-list constructor; a table passes its own record list.
class AcDbSymbolTableIterator : public standin::IdListIterator {
 public:
  using standin::IdListIterator::IdListIterator;
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                              bool openErased = false) const;
};

// Declaring getRecord here hides the base's overload, so through this class the record comes back
// as an AcDbBlockTableRecord.
class AcDbBlockTableIterator : public AcDbSymbolTableIterator {
 public:
  using AcDbSymbolTableIterator::AcDbSymbolTableIterator;
  Acad::ErrorStatus getRecord(AcDbBlockTableRecord*& rec, AcDb::OpenMode mode, bool openErased = false) const;
};

class AcDbLayerTableIterator : public AcDbSymbolTableIterator {
 public:
  using AcDbSymbolTableIterator::AcDbSymbolTableIterator;
  Acad::ErrorStatus getRecord(AcDbLayerTableRecord*& rec, AcDb::OpenMode mode, bool openErased = false) const;
};

class AcDbRegAppTableIterator : public AcDbSymbolTableIterator {
 public:
  using AcDbSymbolTableIterator::AcDbSymbolTableIterator;
  Acad::ErrorStatus getRecord(AcDbRegAppTableRecord*& rec, AcDb::OpenMode mode,
                              bool openErased = false) const;
};

// A block: its entities in append order, an origin, and optional external reference and dynamic
// block data.
class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
  typedef AcDbBlockTable TableType;
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
  bool isLayout() const;
  bool isAnonymous() const;
  // External references: a record with a path names another drawing; an overlay is not
  // carried into drawings that reference this one.
  bool isFromExternalReference() const { return !m_pathName.IsEmpty(); }
  // An overlay counts only with a path, whatever m_overlaid holds.
  bool isFromOverlayReference() const { return isFromExternalReference() && m_overlaid; }
  bool isUnloaded() const { return m_unloaded; }
  // Points into m_pathName; empty for a block that is not an external reference.
  Acad::ErrorStatus pathName(const ACHAR*& path) const {
    path = m_pathName;
    return Acad::eOk;
  }
  Acad::ErrorStatus setPathName(const ACHAR* path);
  Acad::ErrorStatus setOverlaid(bool overlaid = true);
  Acad::ErrorStatus setIsUnloaded(bool unloaded);
  bool hasAttributeDefinitions() const;
  // The block references of this block in its database, in handle order; with directOnly
  // false also the references of the blocks that contain those, at any depth.
  Acad::ErrorStatus getBlockReferenceIds(AcDbObjectIdArray& ids, bool directOnly = true,
                                         bool forceValidity = false) const;
  AcGePoint3d origin() const { return m_origin; }
  // Assigns directly, without setMember, unlike the layer record's setters.
  void setOrigin(const AcGePoint3d& p) { m_origin = p; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void ownedObjects(AcDbObjectIdArray& ids) const override;
  void ownedObjectAdded(const AcDbObjectId& id) override;

 private:
  friend struct standin::DbAccess;
  friend struct standin::FileFields<AcDbBlockTableRecord>;
  // Owned entity ids in append order, erased ones kept.
  AcDbObjectIdArray m_entities;
  AcGePoint3d m_origin;
  // Not empty marks an external reference and decides whether the xref fields are filed.
  CString m_pathName;
  bool m_overlaid = false, m_unloaded = false;
  // A dynamic block's properties; for its anonymous representation, the dynamic block.
  std::vector<standin::DynProperty> m_dynProperties;
  // Null except for an anonymous representation; when set, the representation field is filed.
  AcDbObjectId m_dynamicBlock;
};

class AcDbBlockTableRecordIterator : public standin::IdListIterator {
 public:
  using standin::IdListIterator::IdListIterator;
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode, bool openErased = false) const;
};

// The id overload is restated because declaring the record-typed getAt would otherwise hide the
// base class's.
class AcDbBlockTable : public AcDbSymbolTable {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTable);
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const {
    return AcDbSymbolTable::getAt(name, id, getErased);
  }
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
  Acad::ErrorStatus newIterator(AcDbBlockTableIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
};

// A layer's off, frozen and locked state, color index and linetype id, each changed through
// setMember.
class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
  typedef AcDbLayerTable TableType;
  bool isOff() const { return m_off; }
  void setIsOff(bool off) { setMember(m_off, off); }
  bool isFrozen() const { return m_frozen; }
  void setIsFrozen(bool f) { setMember(m_frozen, f); }
  bool isLocked() const { return m_locked; }
  void setIsLocked(bool l) { setMember(m_locked, l); }
  short colorIndex() const { return m_color; }
  void setColorIndex(short c) { setMember(m_color, c); }
  AcDbObjectId linetypeObjectId() const { return m_linetype; }
  Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id) { return setMember(m_linetype, id); }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::FileFields<AcDbLayerTableRecord>;
  bool m_off = false, m_frozen = false, m_locked = false;
  short m_color = 7;
  AcDbObjectId m_linetype;
};

class AcDbLayerTable : public AcDbSymbolTable {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTable);
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const {
    return AcDbSymbolTable::getAt(name, id, getErased);
  }
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbLayerTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
  Acad::ErrorStatus newIterator(AcDbLayerTableIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
};

// Holds nothing beyond the name it inherits.
class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);
  typedef AcDbRegAppTable TableType;
};

class AcDbRegAppTable : public AcDbSymbolTable {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegAppTable);
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const {
    return AcDbSymbolTable::getAt(name, id, getErased);
  }
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbRegAppTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
  Acad::ErrorStatus newIterator(AcDbRegAppTableIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
};

HOST_API_END

#include "dbsymtbstd.h"
