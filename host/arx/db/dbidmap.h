// The id mapping of a deep clone: each source object's id paired with its clone's id.
#pragma once
#include "dbid.h"
#include <vector>
namespace standin {
struct DbAccess;
}

HOST_API_BEGIN

namespace AcDb {
enum DeepCloneType {
  kDcCopy = 0,
  kDcExplode = 1,
  kDcBlock = 2,
  kDcXrefBind = 3,
  kDcSymTableMerge = 4,
  kDcInsert = 6,
  kDcWblock = 7,
  kDcObjects = 8,
  kDcXrefInsert = 9,
  kDcInsertCopy = 10,
  kDcWblkObjects = 11
};
enum DuplicateRecordCloning {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5
};
}  // namespace AcDb

// One row of a deep-clone mapping. By default a pair is not cloned and not primary, and it counts
// as owner-translated.
class AcDbIdPair {
 public:
  AcDbIdPair() {}
  // isPrimary defaults to false and isOwnerXlated to true, so a caller passing only three
  // arguments gets a pair whose owner is treated as already translated.
  AcDbIdPair(const AcDbObjectId& key, const AcDbObjectId& value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary), m_ownerXlated(isOwnerXlated) {}
  AcDbObjectId key() const { return m_key; }
  AcDbObjectId value() const { return m_value; }
  bool isCloned() const { return m_cloned; }
  bool isPrimary() const { return m_primary; }
  bool isOwnerXlated() const { return m_ownerXlated; }
  void setKey(const AcDbObjectId& id) { m_key = id; }
  void setValue(const AcDbObjectId& id) { m_value = id; }
  void setIsCloned(bool v) { m_cloned = v; }
  void setIsPrimary(bool v) { m_primary = v; }
  void setIsOwnerXlated(bool v) { m_ownerXlated = v; }

 private:
  AcDbObjectId m_key, m_value;
  bool m_cloned = false, m_primary = false, m_ownerXlated = true;
};

class AcDbIdMapping {
 public:
  AcDbIdMapping() {}
  // Adds the pair, or replaces the pair of the same key.
  Acad::ErrorStatus assign(const AcDbIdPair& pair);
  // Fills in the value of the pair whose key is given; false when the key is not mapped.
  bool compute(AcDbIdPair& pair) const;
  // Overwrites the whole stored pair, flags included, whose key matches; returns false and adds
  // nothing when the key is absent.
  bool change(const AcDbIdPair& pair);
  // Removes the pair with this key; returns false when there is none.
  bool del(const AcDbObjectId& key);
  Acad::ErrorStatus destDb(AcDbDatabase*& db) const {
    db = m_dest;
    return Acad::eOk;
  }
  // Any pointer is accepted, null included; destDb later hands it back with eOk either way.
  Acad::ErrorStatus setDestDb(AcDbDatabase* db) {
    m_dest = db;
    return Acad::eOk;
  }
  // Unlike destDb, this reports eNoDatabase while no original database is set, and db is then
  // null.
  Acad::ErrorStatus origDb(AcDbDatabase*& db) const {
    db = m_orig;
    return db ? Acad::eOk : Acad::eNoDatabase;
  }
  AcDb::DeepCloneType deepCloneContext() const { return m_context; }
  // Always kDrcIgnore, whatever the clone context.
  AcDb::DuplicateRecordCloning duplicateRecordCloning() const { return AcDb::kDrcIgnore; }
  const std::vector<AcDbIdPair>& pairs() const { return m_pairs; }

 private:
  // This class offers no setter for m_orig or m_context, so they keep nullptr and kDcCopy unless
  // DbAccess sets them.
  friend struct standin::DbAccess;
  std::vector<AcDbIdPair> m_pairs;
  AcDbDatabase* m_orig = nullptr;
  AcDbDatabase* m_dest = nullptr;
  AcDb::DeepCloneType m_context = AcDb::kDcCopy;
};

// Holds its own copy of the pairs, taken at construction or by iterateOn, so pairs assigned to the
// mapping later are seen only after iterateOn is called again.
class AcDbIdMappingIter {
 public:
  explicit AcDbIdMappingIter(const AcDbIdMapping& mapping) : m_pairs(mapping.pairs()) {}
  Acad::ErrorStatus iterateOn(const AcDbIdMapping& mapping) {
    m_pairs = mapping.pairs();
    m_pos = 0;
    return Acad::eOk;
  }
  void start() { m_pos = 0; }
  // Returns false once the end is reached; for an empty mapping it returns false at once.
  bool getMap(AcDbIdPair& pair) const {
    if (done()) return false;
    pair = m_pairs[m_pos];
    return true;
  }
  // Returns whether a pair remains after advancing; with two pairs, the first call gives true and
  // the second gives false.
  bool next() {
    ++m_pos;
    return !done();
  }
  bool done() const { return m_pos >= m_pairs.size(); }

 private:
  std::vector<AcDbIdPair> m_pairs;
  size_t m_pos = 0;
};

HOST_API_END
