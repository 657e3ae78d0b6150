// AcDbTable: fields in cells and the table's anonymous "*T" block record. A cell's field lives
// in the field dictionary of that block record, so its owners lead to the record, and the
// record's one reference is the table.
#include "dbtable.h"
#include "dbdict.h"
#include "dbfield.h"
#include "dbsymtb.h"
#include "standin_dbtext.h"

namespace {
// A free key of the block's field dictionary.
CString freeFieldKey(const AcDbObject* holder) {
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, holder->getFieldDictionary(), AcDb::kForRead) != Acad::eOk) return _T("CELL1");
  CString key;
  for (int n = 1;; ++n) {
    key.Format(_T("CELL%d"), n);
    if (!dict->has(key)) break;
  }
  dict->close();
  return key;
}
}  // namespace

AcDbObjectId AcDbTable::fieldId(int row, int column) const {
  if (!inside(row, column)) return AcDbObjectId::kNull;
  const AcDbObjectId& id = cell(row, column).field;
  return id.isValid() && !id.isErased() ? id : AcDbObjectId::kNull;
}

Acad::ErrorStatus AcDbTable::getFieldId(int row, int column, AcDbObjectId& id) const {
  id = fieldId(row, column);
  if (!inside(row, column)) return Acad::eInvalidIndex;
  return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

// The record is named "*T<n>" with the first number no record (erased ones included) has.
Acad::ErrorStatus AcDbTable::ensureBlock() {
  const AcDbObjectId current = blockTableRecord();
  if (current.isValid() && !current.isErased()) return Acad::eOk;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNoDatabase;
  AcDbBlockTable* blocks = nullptr;
  Acad::ErrorStatus es = db->getBlockTable(blocks, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  CString name;
  AcDbObjectId existing;
  for (int n = 1;; ++n) {
    name.Format(_T("*T%d"), n);
    if (blocks->getAt(name, existing, true) != Acad::eOk) break;
  }
  auto* record = new AcDbBlockTableRecord();
  record->setName(name);
  AcDbObjectId id;
  es = blocks->add(id, record);
  blocks->close();
  if (es != Acad::eOk) {
    delete record;
    return es;
  }
  record->close();
  return setBlockTableRecord(id);
}

// Puts a field (new, or one of this drawing) under a free key of the block's field dictionary.
Acad::ErrorStatus AcDbTable::placeField(Cell& c, AcDbField* field, AcDbObjectId& fieldId) {
  Acad::ErrorStatus es = ensureBlock();
  if (es == Acad::eOk) es = removeCellField(c);
  if (es != Acad::eOk) return es;
  AcDbBlockTableRecord* record = nullptr;
  es = acdbOpenObject(record, blockTableRecord(), AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  es = record->setField(freeFieldKey(record), field, fieldId);
  record->close();
  if (es != Acad::eOk) return es;
  c.field = fieldId;
  c.text = standin::fieldCode(field, AcDbField::kFieldCode | AcDbField::kAddMarkers);
  recordModified();
  return Acad::eOk;
}

// The cell's field leaves the drawing: removed from the block's dictionary and erased.
Acad::ErrorStatus AcDbTable::removeCellField(Cell& c) {
  delete c.pending;
  c.pending = nullptr;
  if (c.field.isNull()) return Acad::eOk;
  AcDbObjectId id = c.field;
  c.field.setNull();
  recordModified();
  if (!id.isValid() || id.isErased()) return Acad::eOk;
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, blockTableRecord(), AcDb::kForWrite) == Acad::eOk) {
    AcDbDictionary* dict = nullptr;
    CString key;
    if (acdbOpenObject(dict, record->getFieldDictionary(), AcDb::kForRead) == Acad::eOk) {
      bool known = dict->nameAt(id, key) == Acad::eOk;
      dict->close();
      // removeField erases the field too.
      if (known && record->removeField(key) == Acad::eOk) {
        record->close();
        return Acad::eOk;
      }
    }
    record->close();
  }
  AcDbObject* field = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(field, id, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  field->erase();
  field->close();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::setField(int row, int column, int content, AcDbField* field,
                                      AcDbObjectId& fieldId) {
  fieldId.setNull();
  if (!field) return Acad::eNullObjectPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!inside(row, column)) return Acad::eInvalidIndex;
  if (content != 0) return Acad::eInvalidIndex;
  if (!field->objectId().isNull()) return Acad::eAlreadyInDb;
  return placeField(cell(row, column), field, fieldId);
}

Acad::ErrorStatus AcDbTable::setFieldId(int row, int column, const AcDbObjectId& id) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!inside(row, column)) return Acad::eInvalidIndex;
  Cell& c = cell(row, column);
  if (id.isNull()) return removeCellField(c);
  if (id == c.field) return Acad::eOk;
  if (!database()) return Acad::eNoDatabase;
  if (id.database() != database()) return Acad::eWrongDatabase;
  AcDbField* field = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(field, id, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  // A field that another cell or dictionary holds leaves it first.
  for (Cell& other : m_cells)
    if (other.field == id) other.field.setNull();
  AcDbDictionary* previous = nullptr;
  if (acdbOpenObject(previous, field->ownerId(), AcDb::kForWrite) == Acad::eOk) {
    CString key;
    if (previous->nameAt(id, key) == Acad::eOk) previous->remove(key);
    previous->close();
  }
  AcDbObjectId placed;
  es = placeField(c, field, placed);
  field->close();
  return es;
}

// The block record is made once the table is in a drawing; copied fields move into it.
Acad::ErrorStatus AcDbTable::recomputeTableBlock(bool) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!database()) return Acad::eNoDatabase;
  Acad::ErrorStatus es = ensureBlock();
  if (es != Acad::eOk) return es;
  for (Cell& c : m_cells) {
    if (!c.pending) continue;
    AcDbField* field = c.pending;
    c.pending = nullptr;
    AcDbObjectId id;
    es = placeField(c, field, id);
    if (es != Acad::eOk) {
      c.pending = field;
      return es;
    }
    field->close();
  }
  return Acad::eOk;
}

// The block record follows the table when it is erased or brought back.
Acad::ErrorStatus AcDbTable::subClose() {
  if (!isWriteEnabled() || objectId().isNull()) return Acad::eOk;
  const AcDbObjectId block = blockTableRecord();
  if (isErased()) {
    AcDbObject* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForWrite) == Acad::eOk) {
      record->erase();
      record->close();
    }
    return Acad::eOk;
  }
  if (block.isErased()) {
    AcDbObject* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForWrite, true) == Acad::eOk) {
      record->erase(false);
      record->close();
    }
  }
  return recomputeTableBlock(false);
}
