// Lookups the host answers without walking the drawing: the references of each block record and
// the representations of each dynamic block. An object is noted under its key when it is added
// or changes key; a lookup reads the notes of one key only, so its cost follows what it finds.
#pragma once
#include "dbid.h"
#include <unordered_map>
#include <vector>

namespace standin {

// Objects noted under a key (a block record). An object may be noted more than once, and a note
// of an object that went to another key stays until a lookup of its old key drops it.
class NoteIndex {
 public:
  // Whether the item still belongs under the key.
  using Holds = bool (*)(const AcDbStub* key, const AcDbStub* item);

  void note(AcDbStub* key, AcDbStub* item);
  // The item left the key: the next lookup of the key tidies its notes.
  void left(AcDbStub* key);
  // The items noted under the key that still belong there, each once, in handle order.
  const std::vector<AcDbStub*>& items(AcDbStub* key, Holds holds);
  // Whether anything was ever noted under the key.
  bool has(AcDbStub* key) const { return m_lists.count(key) != 0; }
  void clear() { m_lists.clear(); }

 private:
  struct List {
    std::vector<AcDbStub*> items;
    bool sorted = true;  // in handle order, each once
    bool tidy = true;    // no item has left since the last lookup
  };
  std::unordered_map<AcDbStub*, List> m_lists;
};

// The representations of each dynamic block by a hash of their values, so that a reference's
// values find theirs without comparing every representation; made on the first lookup, kept up
// as representations are added, and dropped when a block's properties change.
using ValueIndex = std::unordered_map<AcDbStub*, std::unordered_multimap<std::size_t, AcDbStub*>>;

}  // namespace standin
