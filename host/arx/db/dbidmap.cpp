// Id mappings of deep clones.
#include "dbidmap.h"
#include <algorithm>

// Keeps the id pairs of a deep clone in one vector that is searched linearly by key. assign adds a
// pair only when change finds no pair with the same key, so each key appears at most once. compute
// copies a matching pair out, and del removes the first match.
Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair) {
  // A null key is refused before any search, so assign never adds a pair with a null key.
  if (pair.key().isNull()) return Acad::eNullObjectId;
  if (!change(pair)) m_pairs.push_back(pair);
  return Acad::eOk;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const {
  for (const AcDbIdPair& p : m_pairs)
    if (p.key() == pair.key()) {
      pair = p;
      return true;
    }
  return false;
}

bool AcDbIdMapping::change(const AcDbIdPair& pair) {
  for (AcDbIdPair& p : m_pairs)
    if (p.key() == pair.key()) {
      p = pair;
      return true;
    }
  return false;
}

bool AcDbIdMapping::del(const AcDbObjectId& key) {
  auto it = std::find_if(m_pairs.begin(), m_pairs.end(), [&](const AcDbIdPair& p) { return p.key() == key; });
  if (it == m_pairs.end()) return false;
  m_pairs.erase(it);
  return true;
}
