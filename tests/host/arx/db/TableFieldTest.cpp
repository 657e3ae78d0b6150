// Fields in table cells: the value a cell shows, the owners that lead from a cell's field to
// its table (also for a child of a text field, and while the parent is being evaluated),
// moving and removing fields, and copies of a table.
#include "tchar_test.h"
#include "TableBuilder.h"
#include "dbents.h"
#include "dbfield.h"
#include "dbdict.h"
#include "dbsymtb.h"
#include "AcFdEval.h"
#include "standin_copy.h"
#include "standin_dbtext.h"
#include "standin_array.h"

namespace {

// The table a field's owners lead to, walked as the formula evaluator walks them: the first
// anonymous block record met must have exactly one reference, and that must be a table.
AcDbObjectId tableFromOwners(const AcDbField* field) {
  // The walk climbs one owner at a time until an id is no longer valid. A cell field's chain ends
  // at the table's anonymous block record, and a text field's child passes through its parent on
  // the way. When it reaches the top with a null id, the function returns an empty id.
  for (AcDbObjectId id = field->ownerId(); id.isValid();) {
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) == Acad::eOk) {
      // Layout records are left out even if anonymous, so a field in model space climbs past that
      // record instead of stopping there.
      bool anonymous = rec->isAnonymous() && !rec->isLayout();
      AcDbObjectIdArray refs;
      // The references are read while the record is still open; after close only the copied array
      // can be used.
      if (anonymous) rec->getBlockReferenceIds(refs);
      rec->close();
      // The first qualifying record ends the walk either way: it yields the table or an empty id,
      // and nothing above it is tried.
      if (anonymous) {
        AcDbTable* t = nullptr;
        // No reference, several references, or one that does not open as an AcDbTable all give an
        // empty id.
        if (refs.length() != 1 || acdbOpenObject(t, refs[0], AcDb::kForRead) != Acad::eOk)
          return AcDbObjectId();
        t->close();
        return refs[0];
      }
    }
    // Every object, including a block record that did not qualify, is reopened generically just to
    // read its owner. An object that fails to open ends the walk with an empty id.
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    // The owner is copied before close, because the pointer must not be used afterwards.
    AcDbObjectId next = o->ownerId();
    o->close();
    id = next;
  }
  return AcDbObjectId();
}

// An evaluator that notes, while it runs, which table its field's owners lead to.
class OwnerProbe : public AcFdFieldEvaluator {
 public:
  // This runs inside field evaluation, so found records where the owners lead at that moment,
  // while a parent text field is still being evaluated. The fixed value with success status is
  // what the cell later shows as "probed".
  Acad::ErrorStatus evaluate(AcDbField* field, int, AcDbDatabase*, AcFdFieldResult* result) override {
    found = tableFromOwners(field);
    AcValue v(_T("probed"));
    result->setFieldValue(&v);
    result->setEvaluationStatus(AcDbField::kSuccess);
    return Acad::eOk;
  }
  // Stays null until evaluate runs; the test reads it after unregistering the loader.
  AcDbObjectId found;
};
class ProbeLoader : public AcFdFieldEvaluatorLoader {
 public:
  // The evaluator id matches "OwnerProbe" in any case; a null or different id gets no evaluator
  // from this loader.
  AcFdFieldEvaluator* getEvaluator(const ACHAR* id) override {
    return id && _tcsicmp(id, _T("OwnerProbe")) == 0 ? &probe : nullptr;
  }
  // The field itself is ignored, and the lookup goes by id alone.
  AcFdFieldEvaluator* findEvaluator(AcDbField*, const ACHAR*& id) override { return getEvaluator(id); }
  // One probe is owned by the loader and returned for every match, so the test reads the result
  // through loader.probe.
  OwnerProbe probe;
};

// Each test gets its own database holding a "Hello" text and a 3-row, 2-column table in model
// space. Cell fields reach the text through its handle.
class TableFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text is appended first because textCode needs its handle.
    textId = append(new AcDbText(AcGePoint3d(), _T("Hello")));
    tableId = append(newTable(3, 2));
  }

  // The entity is closed here, so callers keep only the returned id and must not use the pointer
  // again.
  AcDbObjectId append(AcDbEntity* e) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, e), Acad::eOk);
    space->close();
    e->close();
    return id;
  }

  // The outer property field holds a nested _ObjHandle field, so each field built from this code
  // has one child.
  CString textCode() const {
    return CString(_T("%<\\AcObjProp Object(%<\\_ObjHandle ")) + standin::handleText(textId.handle()) +
           _T(">%).TextString>%");
  }

  // Gives the cell a new field made from the code and evaluates it.
  AcDbObjectId setCellField(int row, int column, const CString& code, bool textField) {
    // Content index 0 is the only one the tests accept; index 1 gives eInvalidIndex. The field is
    // evaluated by id only after both the field and the table are closed.
    AcDbTable* t = nullptr;
    EXPECT_EQ(acdbOpenObject(t, tableId, AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(code, textField);
    AcDbObjectId id;
    EXPECT_EQ(t->setField(row, column, 0, field, id), Acad::eOk);
    field->close();
    t->close();
    evaluate(id);
    return id;
  }

  // Demand evaluation of this single id against the fixture's database.
  void evaluate(const AcDbObjectId& id) {
    AcDbObjectIdArray ids;
    ids.append(id);
    acdbEvaluateFields(ids, AcDbField::kDemand, &db);
  }

  // A null table means the fixture's table. With kForEditing the cell returns its field code
  // instead of the value.
  CString cellText(int row, int column, AcValue::FormatOption option = AcValue::kFormatOptionNone,
                   const AcDbObjectId& table = AcDbObjectId()) {
    AcDbTable* t = nullptr;
    EXPECT_EQ(acdbOpenObject(t, table.isNull() ? tableId : table, AcDb::kForRead), Acad::eOk);
    AcString s;
    t->textString(row, column, option, s);
    t->close();
    return s.kACharPtr();
  }

  // Returns a null id when the cell has no field.
  AcDbObjectId cellField(int row, int column, const AcDbObjectId& table = AcDbObjectId()) {
    AcDbTable* t = nullptr;
    EXPECT_EQ(acdbOpenObject(t, table.isNull() ? tableId : table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id = t->fieldId(row, column);
    t->close();
    return id;
  }

  // Cells that show this text keep their old value until their field is evaluated again.
  void setText(const CString& text) {
    AcDbText* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, textId, AcDb::kForWrite), Acad::eOk);
    e->setTextString(text);
    e->close();
  }

  // If the open fails, the expectation records it and the function returns an empty id instead of
  // walking.
  AcDbObjectId ownersOf(const AcDbObjectId& fieldId) {
    AcDbField* f = nullptr;
    EXPECT_EQ(acdbOpenObject(f, fieldId, AcDb::kForRead), Acad::eOk);
    AcDbObjectId found = f ? tableFromOwners(f) : AcDbObjectId();
    if (f) f->close();
    return found;
  }

  // Default construction gives the database its model space, which append needs.
  AcDbDatabase db;
  AcDbObjectId textId, tableId;
};

TEST_F(TableFieldTest, CellShowsItsFieldsValueAndItsCodeForEditing) {
  AcDbObjectId id = setCellField(1, 1, textCode(), false);
  EXPECT_EQ(cellField(1, 1), id);
  EXPECT_EQ(cellText(1, 1), _T("Hello"));
  EXPECT_EQ(cellText(1, 1, AcValue::kIgnoreMtextFormat), _T("Hello"));
  EXPECT_EQ(cellText(1, 1, AcValue::kForEditing), textCode());
  setText(_T("Bye"));
  EXPECT_EQ(cellText(1, 1), _T("Hello"));  // until the field is evaluated again
  evaluate(id);
  EXPECT_EQ(cellText(1, 1), _T("Bye"));
}

TEST_F(TableFieldTest, PickingTheTableEvaluatesItsCellFields) {
  setCellField(0, 0, textCode(), false);
  setCellField(2, 1, textCode(), false);
  setText(_T("Bye"));
  int found = 0, evaluated = 0;
  AcDbObjectIdArray ids;
  ids.append(tableId);
  // The table id makes the engine look inside its cells; found and evaluated come back through the
  // pointers.
  acdbEvaluateFields(ids, AcDbField::kDemand, &db, &found, &evaluated);
  EXPECT_EQ(found, 4);  // each with its handle child
  EXPECT_EQ(cellText(0, 0), _T("Bye"));
  EXPECT_EQ(cellText(2, 1), _T("Bye"));
}

TEST_F(TableFieldTest, TextFieldCellShowsAChildEvaluatedOnItsOwn) {
  // A text field splits into literal text plus the property field as its child.
  AcDbObjectId id = setCellField(0, 0, CString(_T("Name: ")) + textCode(), true);
  EXPECT_EQ(cellText(0, 0), _T("Name: Hello"));
  setText(_T("Bye"));
  AcDbField* parent = nullptr;
  ASSERT_EQ(acdbOpenObject(parent, id, AcDb::kForRead), Acad::eOk);
  AcDbField* child = nullptr;
  ASSERT_EQ(parent->getChild(0, child, AcDb::kForRead), Acad::eOk);
  // getChild opens the child for read, so it is upgraded before evaluating. The parent's shown
  // text follows the child without the parent being evaluated.
  child->upgradeOpen();
  child->evaluate(AcDbField::kDemand);
  child->close();
  parent->close();
  EXPECT_EQ(cellText(0, 0), _T("Name: Bye"));
}

TEST_F(TableFieldTest, OwnersOfACellFieldAndOfItsChildrenLeadToTheTable) {
  AcDbObjectId plain = setCellField(0, 1, textCode(), false);
  AcDbObjectId text = setCellField(2, 0, CString(_T("x ")) + textCode(), true);
  EXPECT_EQ(ownersOf(plain), tableId);
  EXPECT_EQ(ownersOf(text), tableId);
  AcDbField* parent = nullptr;
  ASSERT_EQ(acdbOpenObject(parent, text, AcDb::kForRead), Acad::eOk);
  // A child's chain goes through its parent field to the same table.
  EXPECT_EQ(tableFromOwners(standin::fieldChild(parent, 0)), tableId);
  parent->close();

  // The same code in a multiline text of model space leads to no table.
  auto* m = new AcDbMText();
  // The same code in model space climbs through the layout record to the top and returns empty.
  m->setContents(textCode());
  AcDbObjectId mtextId = append(m);
  AcDbMText* mt = nullptr;
  ASSERT_EQ(acdbOpenObject(mt, mtextId, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId onText;
  auto* onTextField = new AcDbField(textCode(), true);
  ASSERT_EQ(mt->setField(_T("TEXT"), onTextField, onText), Acad::eOk);
  onTextField->close();
  mt->close();
  EXPECT_TRUE(ownersOf(onText).isNull());
}

TEST_F(TableFieldTest, ChildFindsTheTableWhileItsParentIsBeingEvaluated) {
  ProbeLoader loader;
  // The loader must be registered before setCellField, because that call evaluates. It is
  // unregistered before the local loader is destroyed.
  acdbGetFieldEngine()->registerEvaluatorLoader(&loader);
  setCellField(1, 0, _T("cell %<\\OwnerProbe>%"), true);
  acdbGetFieldEngine()->unregisterEvaluatorLoader(&loader);
  EXPECT_EQ(loader.probe.found, tableId);
  EXPECT_EQ(cellText(1, 0), _T("cell probed"));
}

TEST_F(TableFieldTest, PlainTextErasesTheCellsField) {
  AcDbObjectId id = setCellField(0, 0, textCode(), false);
  AcDbTable* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, tableId, AcDb::kForWrite), Acad::eOk);
  // The block id is taken before the change so that it can be checked afterwards for leftover
  // fields.
  AcDbObjectId block = t->blockTableRecord();
  // Plain text replaces the cell content: the old field is erased, and the block record keeps no
  // fields.
  ASSERT_EQ(t->setTextString(0, 0, _T("plain")), Acad::eOk);
  t->close();
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(cellField(0, 0).isNull());
  EXPECT_EQ(cellText(0, 0), _T("plain"));
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(rec->hasFields());
  rec->close();
}

TEST_F(TableFieldTest, FieldOfTheDrawingMovesIntoACellAndBetweenCells) {
  auto* m = new AcDbMText();
  AcDbObjectId mtextId = append(m);
  AcDbMText* mt = nullptr;
  ASSERT_EQ(acdbOpenObject(mt, mtextId, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId fieldId;
  auto* field = new AcDbField(textCode(), false);
  ASSERT_EQ(mt->setField(_T("TEXT"), field, fieldId), Acad::eOk);
  field->close();
  mt->close();

  AcDbTable* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, tableId, AcDb::kForWrite), Acad::eOk);
  // The field leaves the mtext, which then reports no fields, but the field is not erased.
  ASSERT_EQ(t->setFieldId(2, 1, fieldId), Acad::eOk);
  EXPECT_EQ(t->setFieldId(2, 1, fieldId), Acad::eOk);  // already there
  // Moving the field to another cell clears the old cell.
  ASSERT_EQ(t->setFieldId(0, 0, fieldId), Acad::eOk);
  EXPECT_TRUE(t->fieldId(2, 1).isNull());
  EXPECT_EQ(t->fieldId(0, 0), fieldId);
  t->close();
  ASSERT_EQ(acdbOpenObject(mt, mtextId, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(mt->hasFields());
  mt->close();
  EXPECT_FALSE(fieldId.isErased());
  EXPECT_EQ(ownersOf(fieldId), tableId);
  evaluate(fieldId);
  EXPECT_EQ(cellText(0, 0), _T("Hello"));

  ASSERT_EQ(acdbOpenObject(t, tableId, AcDb::kForWrite), Acad::eOk);
  // A null id removes the cell's field and erases it.
  ASSERT_EQ(t->setFieldId(0, 0, AcDbObjectId()), Acad::eOk);
  t->close();
  EXPECT_TRUE(fieldId.isErased());
}

TEST_F(TableFieldTest, FieldsAreRefusedWhereTheyCannotBelong) {
  AcDbDatabase other;
  AcDbDictionary* nod = nullptr;
  other.getNamedObjectsDictionary(nod, AcDb::kForWrite);
  AcDbObjectId foreign;
  // The field is added to another database's named objects dictionary, so its id belongs to that
  // database.
  auto* f = new AcDbField(_T("%<\\_ObjId 1>%"));
  nod->setAt(_T("F"), f, foreign);
  f->close();
  nod->close();

  AcDbTable* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, tableId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(t->setFieldId(0, 0, foreign), Acad::eWrongDatabase);
  // A text entity's id is refused because it is not a field.
  EXPECT_EQ(t->setFieldId(0, 0, textId), Acad::eNotThatKindOfClass);
  // Row 5 is past the three rows; the index error wins over the wrong class of textId.
  EXPECT_EQ(t->setFieldId(5, 0, textId), Acad::eInvalidIndex);
  AcDbField fresh(_T("%<\\_ObjId 1>%"));
  AcDbObjectId id;
  // Content index 1 is refused where 0 works.
  EXPECT_EQ(t->setField(0, 0, 1, &fresh, id), Acad::eInvalidIndex);
  EXPECT_EQ(t->setField(0, 0, 0, nullptr, id), Acad::eNullObjectPointer);
  AcDbField* resident = nullptr;
  // The table is closed first, because setCellField opens it for write itself.
  t->close();
  AcDbObjectId textFieldId = setCellField(1, 1, textCode(), false);
  ASSERT_EQ(acdbOpenObject(t, tableId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(resident, textFieldId, AcDb::kForRead), Acad::eOk);
  // A field that is already in the database and owned by another cell cannot be given again.
  EXPECT_EQ(t->setField(0, 0, 0, resident, id), Acad::eAlreadyInDb);
  resident->close();
  // Column 2 is past the two columns.
  EXPECT_EQ(t->getFieldId(2, 2, id), Acad::eInvalidIndex);
  // Cell 0,0 got no field from the refused calls above.
  EXPECT_EQ(t->getFieldId(0, 0, id), Acad::eKeyNotFound);
  t->close();

  AcDbTable loose;
  // A table never appended has no database, so both kinds of setting are refused.
  EXPECT_EQ(loose.setField(0, 0, 0, &fresh, id), Acad::eNoDatabase);
  EXPECT_EQ(loose.setFieldId(0, 0, textFieldId), Acad::eNoDatabase);
}

TEST_F(TableFieldTest, ShrinkingTheTableErasesTheFieldsOfCellsThatGo) {
  AcDbObjectId kept = setCellField(0, 0, textCode(), false);
  AcDbObjectId gone = setCellField(2, 1, textCode(), false);
  AcDbTable* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, tableId, AcDb::kForWrite), Acad::eOk);
  // Row 2 goes away, and its field is erased; row 0 keeps its field.
  ASSERT_EQ(t->setSize(2, 2), Acad::eOk);
  t->close();
  EXPECT_FALSE(kept.isErased());
  EXPECT_TRUE(gone.isErased());
}

TEST_F(TableFieldTest, CopyGetsItsOwnBlockAndItsOwnFields) {
  AcDbObjectId source = setCellField(1, 1, textCode(), false);
  AcDbTable* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, tableId, AcDb::kForRead), Acad::eOk);
  // cloneData gives an object outside the database.
  auto* copy = static_cast<AcDbTable*>(t->cloneData());
  AcDbObjectId sourceBlock = t->blockTableRecord();
  t->close();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->numRows(), 3u);
  // Before it is in the drawing the copy shows the copied field's value, but has no field id.
  AcString before;
  EXPECT_EQ(copy->textString(1, 1, before), Acad::eOk);
  EXPECT_EQ(before, _T("Hello"));
  EXPECT_TRUE(copy->fieldId(1, 1).isNull());
  // append closes copy; from here on only copyId is used.
  AcDbObjectId copyId = append(copy);

  AcDbObjectId copied = cellField(1, 1, copyId);
  ASSERT_FALSE(copied.isNull());
  // The copy owns a new field whose owners lead to the copy, while the source field still leads to
  // the source table.
  EXPECT_NE(copied, source);
  EXPECT_EQ(cellText(1, 1, AcValue::kFormatOptionNone, copyId), _T("Hello"));
  EXPECT_EQ(ownersOf(copied), copyId);
  EXPECT_EQ(ownersOf(source), tableId);
  AcDbTable* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, copyId, AcDb::kForRead), Acad::eOk);
  // The copy also gets its own non-null anonymous block record.
  EXPECT_NE(c->blockTableRecord(), sourceBlock);
  EXPECT_FALSE(c->blockTableRecord().isNull());
  c->close();
}

// The way COPY clones: the copy is appended to the space, its own objects follow, and it is
// closed, which gives it its block and fields before the editor hears the clone end.
TEST_F(TableFieldTest, DeepCloneMakesAWorkingCopy) {
  AcDbObjectId source = setCellField(0, 1, CString(_T("x ")) + textCode(), true);
  AcDbIdMapping mapping;
  AcDbObjectIdArray ids;
  ids.append(tableId);
  ASSERT_EQ(standin::deepCloneObjects(ids, db.modelSpaceId(), mapping), Acad::eOk);
  // The key is the source id; compute fills in the value from the mapping.
  AcDbIdPair pair(tableId, AcDbObjectId(), false);
  ASSERT_TRUE(mapping.compute(pair));
  AcDbObjectId copyId = pair.value();
  AcDbObjectId copied = cellField(0, 1, copyId);
  ASSERT_FALSE(copied.isNull());
  EXPECT_NE(copied, source);
  EXPECT_EQ(ownersOf(copied), copyId);
  EXPECT_EQ(cellText(0, 1, AcValue::kFormatOptionNone, copyId), _T("x Hello"));
  // The cell's field and its child pair with their copies, so reactors of the clone see them.
  AcDbIdPair fieldPair(source, AcDbObjectId(), false);
  ASSERT_TRUE(mapping.compute(fieldPair));
  EXPECT_EQ(fieldPair.value(), copied);
  // isCloned shows the copy came from cloning the source field, not from a mapping to an existing
  // object.
  EXPECT_TRUE(fieldPair.isCloned());
  AcDbField* from = nullptr;
  AcDbField* to = nullptr;
  ASSERT_EQ(acdbOpenObject(from, source, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(to, copied, AcDb::kForRead), Acad::eOk);
  AcDbField* fromChild = nullptr;
  AcDbField* toChild = nullptr;
  ASSERT_EQ(from->getChild(0, fromChild, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(to->getChild(0, toChild, AcDb::kForRead), Acad::eOk);
  // The child field of the text field is also in the mapping, paired with the copy's child.
  AcDbIdPair childPair(fromChild->objectId(), AcDbObjectId(), false);
  EXPECT_TRUE(mapping.compute(childPair));
  EXPECT_EQ(childPair.value(), toChild->objectId());
  toChild->close();
  fromChild->close();
  to->close();
  from->close();
}

}  // namespace
