// A table entity made for a test: rows x columns with its top-left corner at a point, and its
// cells' texts given row by row (fewer texts leave the last cells empty). Not yet in a drawing:
// the caller appends it.
#pragma once
#include "tchar_test.h"
#include "dbtable.h"
#include <vector>

inline AcDbTable* newTable(int rows, int columns, const AcGePoint3d& at = AcGePoint3d(),
                           const std::vector<const char*>& texts = {}) {
  auto* table = new AcDbTable();
  EXPECT_EQ(table->setSize(rows, columns), Acad::eOk);
  table->setPosition(at);
  for (size_t i = 0; i < texts.size(); ++i)
    table->setTextString(static_cast<int>(i) / columns, static_cast<int>(i) % columns, T(texts[i]));
  return table;
}
