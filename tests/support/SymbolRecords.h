// Layer and block records added to a drawing by a test, with the entities a block holds.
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
