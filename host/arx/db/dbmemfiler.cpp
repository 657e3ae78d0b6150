// An in-memory filer: an object's fields written by dwgOutFields and read back by another
// object's dwgInFields, which is how objects are copied.
#include "dbfiler.h"
#include "standin_copy.h"
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace {
// Declared first because a Value may hold a List of Records.
struct Record;
using List = std::vector<Record>;
using Value =
    std::variant<CString, double, int64_t, bool, AcGePoint3d, AcDbObjectId, AcDbObjectIdArray, List>;
// One object's fields, or one list item's fields, keyed by field name.
struct Record {
  std::map<std::string, Value> fields;
};

// When writing, each value is stored under its key in the current record. When reading, a value is
// found by key and type. m_stack tracks the record being filled inside list items, and m_lists
// tracks the open lists.
class MemoryFiler : public AcDbDwgFiler {
 public:
  explicit MemoryFiler(bool reading, Record& root) : m_reading(reading) { m_stack.push_back(&root); }
  bool isReading() const override { return m_reading; }
  // A null string is stored as the empty string.
  void writeString(const char* k, const ACHAR* v) override { top()[k] = CString(v ? v : _T("")); }
  void writeDouble(const char* k, double v) override { top()[k] = v; }
  void writeInt64(const char* k, int64_t v) override { top()[k] = v; }
  void writeBool(const char* k, bool v) override { top()[k] = v; }
  void writePoint3d(const char* k, const AcGePoint3d& v) override { top()[k] = v; }
  void writeHardId(const char* k, const AcDbObjectId& v) override { top()[k] = v; }
  void writeIdList(const char* k, const AcDbObjectIdArray& v) override { top()[k] = v; }
  bool readString(const char* k, CString& v) override { return read(k, v); }
  bool readDouble(const char* k, double& v) override { return read(k, v); }
  bool readInt64(const char* k, int64_t& v) override { return read(k, v); }
  bool readBool(const char* k, bool& v) override { return read(k, v); }
  bool readPoint3d(const char* k, AcGePoint3d& v) override { return read(k, v); }
  bool readHardId(const char* k, AcDbObjectId& v) override { return read(k, v); }
  bool readIdList(const char* k, AcDbObjectIdArray& v) override { return read(k, v); }
  // Writing creates count empty records and returns count. Reading returns the stored list's size,
  // or 0 when the key is missing or holds another type; m_empty stands in for the list in that
  // case.
  int beginList(const char* k, int count) override {
    if (!m_reading) {
      top()[k] = List(static_cast<size_t>(count));
      // The pointer stays valid because std::map does not move its values when other keys are
      // inserted.
      m_lists.push_back(&std::get<List>(top()[k]));
      return count;
    }
    auto it = top().find(k);
    m_lists.push_back(it != top().end() && std::holds_alternative<List>(it->second)
                          ? &std::get<List>(it->second)
                          : &m_empty);
    return static_cast<int>(m_lists.back()->size());
  }
  // An index past the end grows the list, so items written out of order still get a record.
  void beginItem(int index) override {
    List& list = *m_lists.back();
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1);
    m_stack.push_back(&list[static_cast<size_t>(index)]);
  }
  void endItem() override { m_stack.pop_back(); }
  void endList() override { m_lists.pop_back(); }

 private:
  // The fields of the innermost record, meaning the list item open at the time, or the root record
  // otherwise.
  std::map<std::string, Value>& top() { return m_stack.back()->fields; }
  template <typename T>
  bool read(const char* k, T& v) {
    auto it = top().find(k);
    // A missing key or a different stored type returns false and leaves v unchanged; a field
    // written as int64 and read as double fails this way.
    if (it == top().end() || !std::holds_alternative<T>(it->second)) return false;
    v = std::get<T>(it->second);
    return true;
  }
  bool m_reading;
  std::vector<Record*> m_stack;
  std::vector<List*> m_lists;
  List m_empty;
};
}  // namespace

namespace standin {
// Makes a new object of the source's own runtime class and fills it by a write-then-read round
// trip through one Record. The copy has no id or owner of its own. Returns null for a null source
// or when the class does not create an AcDbObject.
AcDbObject* copyObjectData(const AcDbObject* source) {
  if (!source) return nullptr;
  AcRxObject* made = source->isA()->create();
  AcDbObject* copy = AcDbObject::cast(made);
  if (!copy) {
    delete made;
    return nullptr;
  }
  Record fields;
  MemoryFiler out(false, fields);
  source->dwgOutFields(&out);
  MemoryFiler in(true, fields);
  copy->dwgInFields(&in);
  return copy;
}
}  // namespace standin
