// Database helpers: the error line, system variables, block records, handles, symbol record
// names, layers and the current space.
#include "HostFixture.h"
#include "ArxUtils.h"
#include "SymbolRecords.h"
#include "standin_wintables.h"
#include "standin_dbtext.h"

namespace {

// Checks the database helpers against the fixture's working database db, reading whatever they
// print from the fixture's output string. Each test adds entities or symbol records through
// fixture helpers, calls one helper, then compares the returned status, the out parameter and the
// printed text. Several tests open an object or a table first so that the helper's own open fails.
// That shows the failure status, whether the failure is printed, and whether the helper closed
// what it had opened.
class ArxDatabaseHelpers : public HostFixture {};

TEST_F(ArxDatabaseHelpers, ErrorLineNamesStatusFileAndLine) {
  printArxError(Acad::eKeyNotFound, _T("src/ArxUtils.cpp"), 42);
  // The printed line starts with a newline and joins the status name, the file text and the line
  // number exactly as they were passed.
  EXPECT_EQ(output, "\nARX ERROR: eKeyNotFound. src/ArxUtils.cpp: 42");
  output.clear();
  // eOk counts as no error, so nothing is printed for it.
  printArxError(Acad::eOk, _T("src/ArxUtils.cpp"), 42);
  EXPECT_EQ(output, "");
  EXPECT_EQ(U(errorStatusText(Acad::eWasErased)), "eWasErased");
}

TEST_F(ArxDatabaseHelpers, IntegerSystemVariables) {
  int value = -1;
  EXPECT_EQ(setShortSysVar(_T("LUPREC"), 3), Acad::eOk);
  EXPECT_EQ(getIntSysVar(_T("LUPREC"), &value), Acad::eOk);
  EXPECT_EQ(value, 3);
  value = -1;
  // An unknown variable name fails with eInvalidInput and leaves the out value at its earlier -1.
  EXPECT_EQ(getIntSysVar(_T("NOSUCHVAR"), &value), Acad::eInvalidInput);
  EXPECT_EQ(value, -1);
  // Variables of other types read as whole numbers, a text as 0.
  EXPECT_EQ(getIntSysVar(_T("TEXTSIZE"), &value), Acad::eOk);
  // The expected 2 depends on the TEXTSIZE value that the fixture's database holds.
  EXPECT_EQ(value, 2);
  EXPECT_EQ(getIntSysVar(_T("LOCALE"), &value), Acad::eOk);
  EXPECT_EQ(value, 0);
}

TEST_F(ArxDatabaseHelpers, RefusedSystemVariableIsShownInAMessageBox) {
  standin::clearMessageBoxLog();
  // The value 99 is refused, so the setter returns eInvalidInput and reports the refusal in
  // exactly one message box.
  EXPECT_EQ(setShortSysVar(_T("LUPREC"), 99), Acad::eInvalidInput);
  ASSERT_EQ(standin::messageBoxLog().size(), 1u);
  const standin::MessageBoxRecord& box = standin::messageBoxLog()[0];
  EXPECT_EQ(box.text, "Could not set system variable \"LUPREC\".");
  EXPECT_EQ(box.caption, "Tallyver");
  // Only the icon bits of the box type are compared, so the button flags may be anything.
  EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  standin::clearMessageBoxLog();
}

TEST_F(ArxDatabaseHelpers, ObjectFromEntityName) {
  AcDbObjectId id = addToModelSpace(new AcDbMText());
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  AcDbObject* object = nullptr;
  EXPECT_EQ(openObjectFromEname(name, &object, AcDb::kForRead), Acad::eOk);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->objectId(), id);
  object->close();
  EXPECT_EQ(output, "");

  // A name that refers to no object makes the open fail, nulls the out pointer and prints an ARX
  // error line.
  ads_name bad = {0, 0};
  EXPECT_NE(openObjectFromEname(bad, &object, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(object, nullptr);
  EXPECT_NE(output.find("\nARX ERROR: "), std::string::npos);
}

TEST_F(ArxDatabaseHelpers, BlockRecordLookupPrintsOnlyRealErrors) {
  AcDbObjectId blockId = addBlockRecord(db, _T("Door"));
  AcDbBlockTableRecord* rec = nullptr;
  // The lookup ignores case, so "door" finds the record added as "Door".
  EXPECT_EQ(getBlockTableRecord(_T("door"), &rec, AcDb::kForRead, db), Acad::eOk);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->objectId(), blockId);
  // Already open for read: a write open fails and is printed; the table is closed again.
  AcDbBlockTableRecord* second = nullptr;
  // The record is still open for read, so this write open conflicts with it; that is a real error,
  // and it is printed together with the helper's source file.
  EXPECT_NE(getBlockTableRecord(_T("Door"), &second, AcDb::kForWrite, db), Acad::eOk);
  EXPECT_NE(output.find("\nARX ERROR: "), std::string::npos);
  EXPECT_NE(output.find("ArxUtils.cpp: "), std::string::npos);
  rec->close();

  output.clear();
  // A name that is absent returns eKeyNotFound, nulls the out pointer and prints nothing.
  EXPECT_EQ(getBlockTableRecord(_T("Window"), &rec, AcDb::kForRead, db), Acad::eKeyNotFound);
  EXPECT_EQ(rec, nullptr);
  EXPECT_EQ(output, "");
  AcDbBlockTable* table = nullptr;
  // Opening the block table for write only succeeds if the helper closed the table after its
  // failed lookup.
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk) << "the table was left open";
  table->close();
}

TEST_F(ArxDatabaseHelpers, HandleTexts) {
  AcDbObjectId id = addToModelSpace(new AcDbMText());
  CString text;
  // The handle text must match the handle's own text form, both as the return value and through
  // the out parameter.
  EXPECT_EQ(U(getHandleStringFromId(id, text)), U(standin::handleText(id.handle())));
  EXPECT_EQ(U(text), U(standin::handleText(id.handle())));
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
  CString again;
  EXPECT_EQ(U(getObjectHandleString(object, again)), U(text));
  // Open for write elsewhere: the id cannot be opened, the text is empty.
  text = _T("stale");
  // While the object is open for write the id cannot be opened, so the out text is cleared instead
  // of keeping "stale".
  EXPECT_EQ(U(getHandleStringFromId(id, text)), "");
  object->close();
  EXPECT_EQ(U(getHandleStringFromId(AcDbObjectId(), text)), "");
}

TEST_F(ArxDatabaseHelpers, SymbolRecordNames) {
  CString name = _T("x");
  // A null id returns eNullObjectId without printing anything, and the name is set to the literal
  // text shown.
  EXPECT_EQ(getSymbolRecordName(AcDbObjectId(), name), Acad::eNullObjectId);
  EXPECT_EQ(U(name), "AcDbObjectId::kNull");
  EXPECT_EQ(output, "");
  EXPECT_EQ(getSymbolRecordName(addLayerRecord(db, _T("Walls")), name), Acad::eOk);
  EXPECT_EQ(U(name), "Walls");
  AcDbObjectId text = addToModelSpace(new AcDbMText());
  // An MText is no symbol record, so the helper returns eInvalidInput while printing the
  // eNotThatKindOfClass status it met.
  EXPECT_EQ(getSymbolRecordName(text, name), Acad::eInvalidInput);
  EXPECT_NE(output.find("\nARX ERROR: eNotThatKindOfClass."), std::string::npos);
}

TEST_F(ArxDatabaseHelpers, LayerNamesInTableOrder) {
  addLayerRecord(db, _T("Walls"));
  addLayerRecord(db, _T("Doors"));
  CStringArray names;
  names.Add(_T("left over"));
  // The array is emptied first, so "left over" is gone, and the names follow layer 0 in the order
  // they were added.
  EXPECT_EQ(getLayerNames(&names, nullptr), 1) << "a null database is the working one";
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(U(names[0]), "0");
  EXPECT_EQ(U(names[1]), "Walls");
  EXPECT_EQ(U(names[2]), "Doors");

  AcDbDatabase other;
  // A fresh database holds only layer 0.
  EXPECT_EQ(getLayerNames(&names, &other), 1);
  EXPECT_EQ(names.GetSize(), 1);

  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  // With the layer table open for write the read fails and returns 0, yet the array is still
  // emptied.
  EXPECT_EQ(getLayerNames(&names, db), 0) << "a table open for write cannot be read";
  EXPECT_EQ(names.GetSize(), 0);
  table->close();
}

TEST_F(ArxDatabaseHelpers, AppendToCurrentSpace) {
  auto* text = new AcDbMText();
  // With the default tilemode the entity goes to model space.
  EXPECT_EQ(appendToCurrentSpace(text), Acad::eOk);
  EXPECT_EQ(text->ownerId(), db->modelSpaceId());
  text->close();

  // Turning tilemode off makes paper space the current space.
  db->setTilemode(false);
  auto* inPaper = new AcDbMText();
  EXPECT_EQ(addToCurrentSpace(inPaper, db), Acad::eOk);
  EXPECT_EQ(inPaper->ownerId(), db->paperSpaceId());
  // Adding the same entity again fails with eAlreadyInDb, and this failure prints a plain ERROR
  // line that names the status.
  EXPECT_EQ(addToCurrentSpace(inPaper, db), Acad::eAlreadyInDb);
  EXPECT_EQ(output, "\nERROR: could not add entity to current space (eAlreadyInDb)");
  inPaper->close();

  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* blocked = new AcDbMText();
  output.clear();
  // Paper space is open for write, so the helper cannot open it: it returns eInvalidInput and
  // prints nothing. The entity was never added, so the test deletes it.
  EXPECT_EQ(addToCurrentSpace(blocked, db), Acad::eInvalidInput);
  EXPECT_EQ(output, "") << "an unopenable space is not printed";
  space->close();
  delete blocked;
}

}  // namespace
