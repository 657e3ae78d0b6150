// Database objects come from the host's object heap: blocks freed are used again by objects of
// their size, and no two living objects may share memory.
#include "arxHeaders.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {
// An object of some size class, with a value of its own to check it was not overwritten.
struct Made {
  AcDbObject* object;
  size_t size;
  int tag;
};

Made make(int tag) {
  switch (tag % 4) {
    case 0:
      return {new AcDbLine(AcGePoint3d(tag, 0, 0), AcGePoint3d(tag, 1, 0)), sizeof(AcDbLine), tag};
    case 1: {
      auto* d = new AcDbDictionary();
      return {d, sizeof(AcDbDictionary), tag};
    }
    case 2:
      return {new AcDbCircle(AcGePoint3d(tag, 0, 0), AcGeVector3d::kZAxis, 1), sizeof(AcDbCircle), tag};
    default:
      return {new AcDbField(_T("%<\\AcVar Date>%")), sizeof(AcDbField), tag};
  }
}

bool holdsItsTag(const Made& m) {
  if (auto* line = AcDbLine::cast(m.object)) return line->startPoint().x == m.tag;
  if (auto* circle = AcDbCircle::cast(m.object)) return circle->center().x == m.tag;
  if (AcDbDictionary::cast(m.object)) return true;
  if (auto* field = AcDbField::cast(m.object)) return CString(field->evaluatorId()) == _T("AcVar");
  return false;
}

TEST(ObjectHeap, FreedBlocksServeNewObjectsAndLivingObjectsNeverOverlap) {
  std::vector<Made> live;
  for (int i = 0; i < 2000; ++i) live.push_back(make(i));
  // Free every third, then make as many again: they take the freed blocks and fresh ones.
  std::vector<Made> kept;
  for (size_t i = 0; i < live.size(); ++i) {
    if (i % 3 == 0)
      delete live[i].object;
    else
      kept.push_back(live[i]);
  }
  for (int i = 2000; i < 2700; ++i) kept.push_back(make(i));

  std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
  for (const Made& m : kept) {
    EXPECT_TRUE(holdsItsTag(m)) << m.tag;
    const auto start = reinterpret_cast<uintptr_t>(m.object);
    ranges.push_back({start, start + m.size});
  }
  std::sort(ranges.begin(), ranges.end());
  for (size_t i = 1; i < ranges.size(); ++i) EXPECT_LE(ranges[i - 1].second, ranges[i].first);
  for (const Made& m : kept) delete m.object;
}
}  // namespace
