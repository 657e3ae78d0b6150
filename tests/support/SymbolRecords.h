// Layer and block records added to a drawing by a test, with the entities a block holds, and
// how many a block holds.
#pragma once
#include <gtest/gtest.h>
#include "dbents.h"
#include "dbsymtb.h"
#include <vector>

// A new layer record named name; returns its id (closed).
inline AcDbObjectId addLayerRecord(AcDbDatabase* db, const ACHAR* name) {
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbLayerTableRecord();
  rec->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, rec), Acad::eOk);
  rec->close();
  table->close();
  return id;
}

// A new block record named name holding the entities (each closed); returns its id (closed).
inline AcDbObjectId addBlockRecord(AcDbDatabase* db, const ACHAR* name,
                                   const std::vector<AcDbEntity*>& entities = {}) {
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbBlockTableRecord();
  rec->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, rec), Acad::eOk);
  table->close();
  for (AcDbEntity* e : entities) {
    EXPECT_EQ(rec->appendAcDbEntity(e), Acad::eOk);
    e->close();
  }
  rec->close();
  return id;
}

// How many entities the block record holds; -1 when it cannot be opened.
inline int entityCount(AcDbObjectId blockId) {
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, blockId, AcDb::kForRead) != Acad::eOk) return -1;
  AcDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it);
  int n = 0;
  for (; !it->done(); it->step()) ++n;
  delete it;
  record->close();
  return n;
}
