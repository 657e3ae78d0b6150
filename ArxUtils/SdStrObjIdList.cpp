// The sorted name-id list: a vector kept in order by binary search.
#include "SdStrObjIdList.h"
#include <algorithm>

int SdStrObjIdList::addName(const TCHAR* name, const AcDbObjectId& objId) {
  CString n = name ? name : _T("");
  // Finds the first item whose name sorts after n, so an equal name goes after its equals: adding
  // B to A, B, C inserts at index 2.
  auto at = std::upper_bound(m_items.begin(), m_items.end(), n, [this](const CString& key, const Item& item) {
    return compare(item.name, key) > 0;
  });
  at = m_items.insert(at, Item{n, objId});
  return static_cast<int>(at - m_items.begin());
}

bool SdStrObjIdList::getAtIndex(int index, CString& name, AcDbObjectId& objId) const {
  // Out of range, name and objId are left unchanged.
  if (index < 0 || index >= length()) return false;
  name = m_items[static_cast<size_t>(index)].name;
  objId = m_items[static_cast<size_t>(index)].id;
  return true;
}

bool SdStrObjIdList::getIndex(const TCHAR* name, int& index) const {
  if (!name) return false;
  // Finds the first item not sorting before name, so among duplicates the earliest is found.
  auto at =
      std::lower_bound(m_items.begin(), m_items.end(), name,
                       [this](const Item& item, const TCHAR* key) { return compare(item.name, key) < 0; });
  // Past the end or at a greater name means the name is absent; index stays unchanged.
  if (at == m_items.end() || compare(at->name, name) != 0) return false;
  index = static_cast<int>(at - m_items.begin());
  return true;
}

bool SdStrObjIdList::getObjId(const TCHAR* name, AcDbObjectId& objId) const {
  int index = 0;
  if (!getIndex(name, index)) return false;
  objId = m_items[static_cast<size_t>(index)].id;
  return true;
}
