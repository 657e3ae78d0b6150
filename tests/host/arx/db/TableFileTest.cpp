// Tables in drawing files: a table with texts and fields survives save and reopen (its cell
// fields still lead to it), and a damaged table record refuses the whole file.
#include "TempPath.h"
#include "standin_dbaccess.h"
#include "tchar_test.h"
#include "TableBuilder.h"
#include "dbents.h"
#include "dbfield.h"
#include "dbsymtb.h"
#include "AcFdEval.h"
#include "standin_host.h"
#include <nlohmann/json.hpp>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include "standin_dbtext.h"
#include "standin_array.h"

namespace {
using nlohmann::json;

// Each test builds a table with sized rows and columns, formatted text, a block cell, a plain
// field and a text field. The fields are evaluated before any save, and printed output is captured
// for the damage tests.
class TableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Printed output is gathered so that tests can look for the refusal message.
    standin::setPrintSink([this](const std::string& s) { printed += s; });
    // One file per process: both releases' tests may run at once.
    path = CString(CStringA(testTempPath("table_file_test.dwg").c_str()));
    // The non-ASCII text checks that wide characters survive the file.
    textId = append(db, new AcDbText(AcGePoint3d(), T("Größe")));
    AcDbTable* t = newTable(3, 2, AcGePoint3d(5, 6, 0));
    t->setColumnWidth(1, 33);
    t->setRowHeight(2, 11);
    t->setTextString(0, 0, _T("Item"));
    // MTEXT formatting is stored; read back with kIgnoreMtextFormat, it gives just "Qty".
    t->setTextString(0, 1, _T("{\\fArial;Qty}"));
    t->setCellType(1, 0, AcDb::kBlockCell);
    tableId = append(db, t);
    AcDbTable* w = nullptr;
    // append closed the table, so it is opened again; fields are set only once the table is in the
    // database.
    acdbOpenObject(w, tableId, AcDb::kForWrite);
    auto* plain = new AcDbField(objProp(_T("TextString")));
    w->setField(2, 1, 0, plain, plainField);
    plain->close();
    // The text field reads the table's own Rows property, so after reopen it shows "Rows: 3".
    auto* text = new AcDbField(CString(_T("Rows: ")) + objProp(_T("Rows"), tableId), true);
    w->setField(2, 0, 0, text, textField);
    text->close();
    // A sub-selection is set, but the reopened table reports none, so it is not kept in the file.
    w->setSubSelection(0, 0, 0, 0);
    w->close();
    AcDbObjectIdArray ids;
    ids.append(plainField);
    ids.append(textField);
    acdbEvaluateFields(ids, AcDbField::kDemand, &db);
  }
  // The sink is cleared before the fixture, whose printed member the lambda captures, goes away.
  void TearDown() override {
    standin::setPrintSink(nullptr);
    std::remove(CStringA(path).GetString());
  }

  static AcDbObjectId append(AcDbDatabase& d, AcDbEntity* e) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, d.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, e), Acad::eOk);
    space->close();
    e->close();
    return id;
  }
  // A null of means the fixture's text.
  CString objProp(const ACHAR* property, const AcDbObjectId& of = AcDbObjectId()) const {
    return CString(_T("%<\\AcObjProp Object(%<\\_ObjHandle ")) +
           standin::handleText((of.isNull() ? textId : of).handle()) + _T(">%).") + property + _T(">%");
  }

  // Saves the drawing, lets the test change the file's table record, and reads it into a
  // drawing that already holds one text.
  Acad::ErrorStatus reopen(AcDbDatabase& into, const std::function<void(json& table)>& damage = nullptr) {
    // The saved file is read as JSON with an "objects" array, and every record whose class is
    // AcDbTable is passed to damage.
    EXPECT_EQ(db.saveAs(path), Acad::eOk);
    if (damage) {
      json root;
      {
        std::ifstream in(CStringA(path).GetString());
        in >> root;
      }
      for (json& o : root["objects"])
        if (o["class"] == "AcDbTable") damage(o);
      // The temporary stream overwrites the saved file and is flushed when the statement ends.
      std::ofstream(CStringA(path).GetString()) << root.dump();
    }
    return into.readDwgFile(path);
  }

  AcDbDatabase db;
  AcDbObjectId textId, tableId, plainField, textField;
  CString path;
  std::string printed;
};

TEST_F(TableFileTest, TableWithTextsAndFieldsSurvivesSaveAndReopen) {
  // false builds no default drawing, so every object comes from the file.
  AcDbDatabase back(false);
  ASSERT_EQ(reopen(back), Acad::eOk);
  AcDbObjectId id;
  // Handles survive the save, so the table is found by its original handle.
  ASSERT_EQ(back.getAcDbObjectId(id, false, tableId.handle()), Acad::eOk);
  AcDbTable* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(t->numRows(), 3u);
  EXPECT_EQ(t->numColumns(), 2u);
  EXPECT_TRUE(t->position().isEqualTo(AcGePoint3d(5, 6, 0)));
  // Column 0 was never set and keeps the default width.
  EXPECT_DOUBLE_EQ(t->columnWidth(0), AcDbTable::kDefaultColumnWidth);
  EXPECT_DOUBLE_EQ(t->columnWidth(1), 33);
  EXPECT_DOUBLE_EQ(t->rowHeight(2), 11);
  EXPECT_EQ(t->cellType(1, 0), AcDb::kBlockCell);
  EXPECT_FALSE(t->hasSubSelection());
  AcString s;
  t->textString(0, 0, s);
  EXPECT_EQ(s, _T("Item"));
  t->textString(0, 1, AcValue::kIgnoreMtextFormat, s);
  EXPECT_EQ(s, _T("Qty"));
  t->textString(2, 1, s);
  EXPECT_EQ(s, T("Größe").GetString());
  t->textString(2, 0, s);
  EXPECT_EQ(s, _T("Rows: 3"));
  AcDbObjectId cellField = t->fieldId(2, 1);
  AcDbObjectId block = t->blockTableRecord();
  t->close();

  EXPECT_EQ(cellField.handle(), plainField.handle());
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForRead), Acad::eOk);
  // The table's block is the first anonymous *T record, and its only reference is the table.
  EXPECT_EQ(CString(standin::recordName(rec)), _T("*T1"));
  AcDbObjectIdArray refs;
  rec->getBlockReferenceIds(refs);
  rec->close();
  ASSERT_EQ(refs.length(), 1);
  EXPECT_EQ(refs[0], id);

  // The reopened fields evaluate against the reopened drawing.
  AcDbText* text = nullptr;
  AcDbObjectId textBack;
  back.getAcDbObjectId(textBack, false, textId.handle());
  ASSERT_EQ(acdbOpenObject(text, textBack, AcDb::kForWrite), Acad::eOk);
  text->setTextString(_T("Width"));
  text->close();
  // An empty id list with the regen context evaluates the reopened drawing's fields, so the plain
  // field now shows the new text.
  acdbEvaluateFields(AcDbObjectIdArray(), AcDbField::kRegen, &back);
  ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
  t->textString(2, 1, s);
  t->close();
  EXPECT_EQ(s, _T("Width"));

  // A new table in the reopened drawing takes the next block name.
  AcDbObjectId second = append(back, new AcDbTable());
  ASSERT_EQ(acdbOpenObject(t, second, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(rec, t->blockTableRecord(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(CString(standin::recordName(rec)), _T("*T2"));
  rec->close();
  t->close();
}

// name labels the case: PrintTo prints it and the name generator makes it the test's name.
struct DamageRow {
  const char* name;
  std::function<void(json&)> damage;
};
void PrintTo(const DamageRow& r, std::ostream* os) {
  *os << r.name;
}

class TableDamageTest : public TableFileTest, public ::testing::WithParamInterface<DamageRow> {};

TEST_P(TableDamageTest, DamagedTableRecordRefusesTheWholeFile) {
  // target already holds a text, so the test can check that a refused read leaves it in place.
  AcDbDatabase target;
  AcDbObjectId kept = append(target, new AcDbText(AcGePoint3d(), _T("kept")));
  // Every damage gives eBadDwgHeader and a printed message. No stub is left for the table's
  // handle, so nothing from the file is partly loaded.
  EXPECT_EQ(reopen(target, GetParam().damage), Acad::eBadDwgHeader);
  EXPECT_NE(printed.find("cannot be read"), std::string::npos);
  EXPECT_TRUE(kept.isValid());
  EXPECT_EQ(standin::DbAccess::stubFor(&target, tableId.handle()), nullptr);
}

// clang-format off
const DamageRow kDamage[] = {
    {"CellMissing", [](json& t) { t["cells"].erase(t["cells"].size() - 1); }},
    {"CellTooMany", [](json& t) { t["cells"].push_back(t["cells"][0]); }},
    {"RowHeightZero", [](json& t) { t["rowHeights"][0]["height"] = 0.0; }},
    {"RowHeightMissing", [](json& t) { t["rowHeights"][1].erase("height"); }},
    {"NoColumnWidths", [](json& t) { t.erase("columnWidths"); }},
    {"NoRows", [](json& t) { t["rowHeights"] = json::array(); t["cells"] = json::array(); }},
    {"CellTypeUnknown", [](json& t) { t["cells"][0]["type"] = 7; }},
    {"CellTextNotText", [](json& t) { t["cells"][0]["text"] = 12; }},
    {"FieldNamesNothing", [](json& t) { t["cells"][0]["field"] = "FFFFF"; }},
    {"BlockNotAHandle", [](json& t) { t["block"] = "xyz"; }},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(File, TableDamageTest, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<DamageRow>& i) {
                           // The row names become test names, so each must be unique and usable as
                           // an identifier.
                           return std::string(i.param.name);
                         });

}  // namespace
