// SdStrObjIdList: names with their object ids, kept sorted by name for listing and lookup.
#pragma once
#include "arxHeaders.h"
#include <vector>

class SdStrObjIdList {
 public:
  explicit SdStrObjIdList(bool caseSensitive = true) : m_caseSensitive(caseSensitive) {}

  // Adds the pair in name order (after equal names); returns its index.
  int addName(const TCHAR* name, const AcDbObjectId& objId);
  int length() const { return static_cast<int>(m_items.size()); }
  bool isEmpty() const { return m_items.empty(); }
  void removeAll() { m_items.clear(); }
  bool getAtIndex(int index, CString& name, AcDbObjectId& objId) const;
  // The index of the first entry with that name; false when there is none.
  bool getIndex(const TCHAR* name, int& index) const;
  bool getObjId(const TCHAR* name, AcDbObjectId& objId) const;

 private:
  struct Item {
    CString name;
    AcDbObjectId id;
  };
  int compare(const CString& a, const TCHAR* b) const {
    return m_caseSensitive ? a.Compare(b) : a.CompareNoCase(b);
  }
  bool m_caseSensitive;
  std::vector<Item> m_items;
};
