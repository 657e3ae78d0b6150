// Symbol tables reached by record class, layers made by name, and a drawing holding every kind
// of table record, groups and dictionaries saved and reopened unchanged.
#include "HostFixture.h"
#include "ScopedState.h"
#include "TempPath.h"
#include "r16/SymbolTableUtils.h"
#include "r16/DictionaryUtils.h"
#include <fstream>
#include <sstream>

namespace {

using SymbolTables = HostFixture;

// The table fields are functions because desc() looks up the class object at run time. tableClass
// is the exact class that openSymbolTable should return for recordClass.
struct TableRow {
  const char* name;
  AcRxClass* (*recordClass)();
  AcRxClass* (*tableClass)();
};
void PrintTo(const TableRow& row, std::ostream* os) {
  *os << row.name;
}
class TableByRecordClass : public HostFixture, public ::testing::WithParamInterface<TableRow> {};

TEST_P(TableByRecordClass, OpensTheTableOfThatClass) {
  // A null database is passed here, and the table is still found.
  AcDbSymbolTable* table = openSymbolTable(GetParam().recordClass(), AcDb::kForRead, nullptr);
  ASSERT_NE(table, nullptr);
  // isA() compares the exact class, so a table of a base or related class would fail.
  EXPECT_EQ(table->isA(), GetParam().tableClass());
  table->close();
}

// clang-format off
const TableRow kTables[] = {
    {"block", AcDbBlockTableRecord::desc, AcDbBlockTable::desc},
    {"dimension style", AcDbDimStyleTableRecord::desc, AcDbDimStyleTable::desc},
    {"layer", AcDbLayerTableRecord::desc, AcDbLayerTable::desc},
    {"linetype", AcDbLinetypeTableRecord::desc, AcDbLinetypeTable::desc},
    {"text style", AcDbTextStyleTableRecord::desc, AcDbTextStyleTable::desc},
    {"application", AcDbRegAppTableRecord::desc, AcDbRegAppTable::desc},
    {"UCS", AcDbUCSTableRecord::desc, AcDbUCSTable::desc},
    {"view", AcDbViewTableRecord::desc, AcDbViewTable::desc},
    {"viewport", AcDbViewportTableRecord::desc, AcDbViewportTable::desc},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Kinds, TableByRecordClass, ::testing::ValuesIn(kTables));

TEST_F(SymbolTables, OtherClassHasNoTable) {
  // A class with no symbol table of its own gives nullptr and prints an ARX ERROR with an ArxUtils
  // message carrying 4060.
  EXPECT_EQ(openSymbolTable(AcDbLine::desc(), AcDb::kForRead, db), nullptr);
  EXPECT_NE(output.find("\nARX ERROR: "), std::string::npos);
  EXPECT_NE(output.find(". ArxUtils: 4060"), std::string::npos);
}

TEST_F(SymbolTables, MakeLayerGivesContinuousForADeadLinetype) {
  // Names that differ only in case reach the same layer, and the second call succeeds without
  // making another. A comma or an empty name is refused with no record made. With a null linetype
  // id the layer takes Continuous. getSymbolRecordIds returns ids in table order: the current
  // layer, then Walls. Its count of two confirms that "walls" added nothing.
  EXPECT_EQ(makeLayer(_T("Walls"), AcDbObjectId(), db), Acad::eOk);
  EXPECT_EQ(makeLayer(_T("walls"), AcDbObjectId(), db), Acad::eOk) << "an existing layer is fine";
  EXPECT_EQ(makeLayer(_T("a,b"), AcDbObjectId(), db), Acad::eInvalidInput);
  EXPECT_EQ(makeLayer(_T(""), AcDbObjectId(), db), Acad::eInvalidInput);
  AcDbObjectId id;
  ASSERT_EQ(getSymbolRecordId(AcDbLayerTableRecord::desc(), _T("WALLS"), id, db), Acad::eOk);
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(layer->linetypeObjectId(), db->continuousLinetype());
  layer->close();
  EXPECT_FALSE(hasSymbolRecord(AcDbLayerTableRecord::desc(), _T("a,b"), db));
  AcDbObjectIdArray ids;
  EXPECT_EQ(getSymbolRecordIds(AcDbLayerTableRecord::desc(), ids, db), Acad::eOk);
  ASSERT_EQ(ids.length(), 2);
  EXPECT_EQ(ids[0], db->clayer());
  EXPECT_EQ(ids[1], id);
}

TEST_F(SymbolTables, RecordRefusedByTheTableIsDeleted) {
  AcDbSymbolTable* table = openSymbolTable(AcDbTextStyleTableRecord::desc(), AcDb::kForWrite, db);
  ASSERT_NE(table, nullptr);
  auto* style = new AcDbTextStyleTableRecord();
  style->setName(_T("standard"));
  // "standard" clashes with the existing Standard style regardless of case, and the refused record
  // is deleted (see AddRecordFailure), so style is not touched again.
  EXPECT_EQ(addSymbolTableRecord(table, style), Acad::eDuplicateRecordName);
  auto* notes = new AcDbTextStyleTableRecord();
  notes->setName(_T("Notes"));
  EXPECT_EQ(addSymbolTableRecord(table, notes), Acad::eOk);
  // A record that is added is also closed by addSymbolTableRecord.
  EXPECT_FALSE(notes->isWriteEnabled()) << "closed once added";
  table->close();
  CStringArray names;
  // getTextStyleNames returns 1 here, not the number of names. Names come in table order, and
  // Standard keeps its stored case.
  EXPECT_EQ(getTextStyleNames(names, db), 1);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[0], CString(_T("Standard")));
  EXPECT_EQ(names[1], CString(_T("Notes")));
}

// A record whose deletion the test can see.
class CountedLayer : public AcDbLayerTableRecord {
 public:
  // The referenced flag is set from the destructor, so it must outlive the record.
  explicit CountedLayer(bool& deleted) : m_deleted(deleted) {}
  ~CountedLayer() override { m_deleted = true; }

 private:
  bool& m_deleted;
};

// Every failure of addSymbolTableRecord deletes the new record it was handed.
struct AddFailureRow {
  const char* name;
  // When false, a null table is passed.
  bool withTable;
  const TCHAR* recordName;
  Acad::ErrorStatus expected;
};
void PrintTo(const AddFailureRow& r, std::ostream* os) {
  *os << r.name;
}
class AddRecordFailure : public HostFixture, public testing::WithParamInterface<AddFailureRow> {};

TEST_P(AddRecordFailure, DeletesTheRecord) {
  AcDbSymbolTable* table =
      GetParam().withTable ? openSymbolTable(AcDbLayerTableRecord::desc(), AcDb::kForWrite, db) : nullptr;
  bool deleted = false;
  auto* layer = new CountedLayer(deleted);
  layer->setName(GetParam().recordName);
  // Both the null table and the taken name "0" must end in the record's deletion.
  EXPECT_EQ(addSymbolTableRecord(table, layer), GetParam().expected);
  EXPECT_TRUE(deleted);
  if (table) table->close();
}

// clang-format off
const AddFailureRow kAddFailures[] = {
    {"NoTable", false, _T("Walls"), Acad::eInvalidInput},
    {"NameTaken", true, _T("0"), Acad::eDuplicateRecordName},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Records, AddRecordFailure, testing::ValuesIn(kAddFailures),
                         [](const testing::TestParamInfo<AddFailureRow>& i) {
                           // The row name becomes the test name, so it may hold only letters,
                           // digits and underscores.
                           return std::string(i.param.name);
                         });

// The linetype id handed to makeLayer: a linetype is stored, none (null or dead) stands for
// Continuous, and a live object that is no linetype is refused with no layer made.
struct LinetypeRow {
  const char* name;
  // Called with the fixture's drawing, so each row builds its id in the drawing under test.
  AcDbObjectId (*linetype)(AcDbDatabase* db);
  Acad::ErrorStatus expected;
  bool continuous;  // the layer made takes Continuous rather than the id
};
void PrintTo(const LinetypeRow& r, std::ostream* os) {
  *os << r.name;
}
class MakeLayerLinetype : public HostFixture, public testing::WithParamInterface<LinetypeRow> {};

// Adds a "Dashed" linetype and returns its id. When erased is set the record is erased before
// closing, so the id stays non-null but refers to an erased object. EXPECT is used rather than
// ASSERT because ASSERT cannot return from a function that returns a value.
AcDbObjectId dashedLinetype(AcDbDatabase* db, bool erased) {
  AcDbLinetypeTable* table = nullptr;
  EXPECT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
  auto* dashed = new AcDbLinetypeTableRecord();
  dashed->setName(_T("Dashed"));
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, dashed), Acad::eOk);
  if (erased) dashed->erase();
  dashed->close();
  table->close();
  return id;
}

TEST_P(MakeLayerLinetype, IsStoredReplacedOrRefused) {
  const AcDbObjectId linetype = GetParam().linetype(db);
  EXPECT_EQ(makeLayer(_T("Walls"), linetype, db), GetParam().expected);
  AcDbObjectId layerId;
  Acad::ErrorStatus found = getSymbolRecordId(AcDbLayerTableRecord::desc(), _T("Walls"), layerId, db);
  // For a refused id the lookup must fail with eKeyNotFound, which proves makeLayer left no layer
  // behind.
  if (GetParam().expected != Acad::eOk) {
    EXPECT_EQ(found, Acad::eKeyNotFound) << "no layer is made";
    return;
  }
  ASSERT_EQ(found, Acad::eOk);
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, layerId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(layer->linetypeObjectId(), GetParam().continuous ? db->continuousLinetype() : linetype);
  layer->close();
}

// clang-format off
const LinetypeRow kLinetypes[] = {
    {"Linetype", [](AcDbDatabase* db) { return dashedLinetype(db, false); }, Acad::eOk, false},
    {"Null", [](AcDbDatabase*) { return AcDbObjectId(); }, Acad::eOk, true},
    {"Erased", [](AcDbDatabase* db) { return dashedLinetype(db, true); }, Acad::eOk, true},
    {"ModelSpace", [](AcDbDatabase* db) { return db->modelSpaceId(); }, Acad::eInvalidInput, false},
    {"Layer", [](AcDbDatabase* db) { return db->clayer(); }, Acad::eInvalidInput, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Ids, MakeLayerLinetype, testing::ValuesIn(kLinetypes),
                         [](const testing::TestParamInfo<LinetypeRow>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(SymbolTables, DocumentsAndTheirDatabases) {
  AcDbVoidPtrArray databases;
  getActiveDatabases(databases);
  ASSERT_EQ(databases.length(), 1);
  // The session has exactly one document, and the fixture's db is its database.
  EXPECT_EQ(databases[0], db);
  AcArray<AcApDocument*> documents;
  getOpenDocuments(documents);
  ASSERT_EQ(documents.length(), 1);
  EXPECT_EQ(documents[0], doc);
}

std::string fileText(const std::string& path) {
  // Reads in binary so the two files compare byte for byte, with no newline translation.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every kind of table record, a group, dictionaries and an extension dictionary: saved, reopened
// and saved again, the two files are the same bytes, and what was written reads back.
TEST_F(SymbolTables, DrawingOfEveryKindSavesAndReopensUnchanged) {
  ScopedTempDir dir("symboltables");
  // The first file is saved from the fixture's drawing, the second from the drawing read back from
  // it.
  const CString first = T((dir.path() + "/first.dwg").c_str()),
                second = T((dir.path() + "/second.dwg").c_str());
  ASSERT_EQ(makeLayer(_T("Walls"), AcDbObjectId(), db), Acad::eOk);
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  auto* style = new AcDbTextStyleTableRecord();
  style->setName(_T("Notes"));
  style->setFileName(_T("romans.shx"));
  style->setTextSize(3.5);
  style->setXScale(0.8);
  style->setObliquingAngle(0.25);
  EXPECT_EQ(addSymbolTableRecord(styles, style), Acad::eOk);
  styles->close();
  AcDbUCSTable* ucsTable = nullptr;
  ASSERT_EQ(db->getUCSTable(ucsTable, AcDb::kForWrite), Acad::eOk);
  auto* ucs = new AcDbUCSTableRecord();
  ucs->setName(_T("Tilted"));
  ucs->setOrigin(AcGePoint3d(1, 2, 3));
  ucs->setXAxis(AcGeVector3d(0, 1, 0));
  ucs->setYAxis(AcGeVector3d(-1, 0, 0));
  EXPECT_EQ(addSymbolTableRecord(ucsTable, ucs), Acad::eOk);
  ucsTable->close();
  AcDbViewTable* views = nullptr;
  ASSERT_EQ(db->getViewTable(views, AcDb::kForWrite), Acad::eOk);
  auto* view = new AcDbViewTableRecord();
  view->setName(_T("Plan"));
  view->setCenterPoint(AcGePoint2d(5, 6));
  view->setHeight(20);
  EXPECT_EQ(addSymbolTableRecord(views, view), Acad::eOk);
  views->close();
  AcDbObjectId line = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  AcDbObjectId groupId;
  ASSERT_EQ(createAnonymousGroup(groupId, false), Acad::eOk);
  AcDbGroup* group = nullptr;
  ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(group->append(line), Acad::eOk);
  group->close();
  AcDbDictionary* mine = openOrCreateNamedDictionary(_T("TV_SETTINGS"), true, db);
  ASSERT_NE(mine, nullptr);
  mine->close();
  AcDbObject* lineObject = nullptr;
  ASSERT_EQ(acdbOpenObject(lineObject, line, AcDb::kForWrite), Acad::eOk);
  AcDbDictionary* ext = openOrCreateExtensionDictionary(lineObject, true);
  ASSERT_NE(ext, nullptr);
  AcDbDictionary* inner = openOrCreateDictionaryEntry(_T("NOTES"), true, ext);
  ASSERT_NE(inner, nullptr);
  inner->close();
  ext->close();
  lineObject->close();
  ASSERT_EQ(db->setTextsize(4.5), Acad::eOk);

  ASSERT_EQ(db->saveAs(first), Acad::eOk);
  // Built with no default drawing, so readDwgFile fills an empty database, and with no document
  // attached.
  AcDbDatabase reopened(false, true);
  ASSERT_EQ(reopened.readDwgFile(first), Acad::eOk);
  ASSERT_EQ(reopened.saveAs(second), Acad::eOk);
  // Equal bytes mean that one read and one write lost or reordered nothing.
  EXPECT_EQ(fileText(U(first)), fileText(U(second)));

  CString font;
  double height = 0, width = 0, oblique = 0;
  {
    // The style is read with reopened as the working drawing. The values are copied out so that
    // the checks run after the block ends.
    ScopedWorkingDatabase working(&reopened);
    AcDbTextStyleTable* readStyles = nullptr;
    ASSERT_EQ(reopened.getTextStyleTable(readStyles, AcDb::kForRead), Acad::eOk);
    AcDbTextStyleTableRecord* notes = nullptr;
    ASSERT_EQ(readStyles->getAt(_T("Notes"), notes, AcDb::kForRead), Acad::eOk);
    const ACHAR* file = nullptr;
    notes->fileName(file);
    // The font name is copied before the record is closed, since it is compared only later.
    font = file;
    height = notes->textSize();
    width = notes->xScale();
    oblique = notes->obliquingAngle();
    notes->close();
    readStyles->close();
  }
  EXPECT_EQ(font, CString(_T("romans.shx")));
  EXPECT_DOUBLE_EQ(height, 3.5);
  EXPECT_DOUBLE_EQ(width, 0.8);
  EXPECT_DOUBLE_EQ(oblique, 0.25);
  EXPECT_DOUBLE_EQ(reopened.textsize(), 4.5);
  EXPECT_TRUE(hasSymbolRecord(AcDbUCSTableRecord::desc(), _T("Tilted"), &reopened));
  EXPECT_TRUE(hasSymbolRecord(AcDbViewTableRecord::desc(), _T("Plan"), &reopened));
  AcDbObjectIdArray groups;
  EXPECT_EQ(collectDictionaryEntries(reopened.groupDictionaryId(), groups, AcDbGroup::desc()), Acad::eOk);
  ASSERT_EQ(groups.length(), 1);
  CString key;
  EXPECT_TRUE(getDictionaryKey(groups[0], key));
  // The one anonymous group made in this drawing has the key "*A1".
  EXPECT_EQ(key, CString(_T("*A1")));
}

// A drawing saved before the other tables existed gets them on opening, at handles of its own
// that leave the drawing's objects where they were.
TEST_F(SymbolTables, OlderDrawingGetsTheStandardTables) {
  ScopedTempDir dir("oldtables");
  const std::string path = dir.path() + "/old.dwg";
  {
    // The stream is closed when the block ends, so the file is complete before readDwgFile opens
    // it. Handles in the file are hex, objects sit at 1 to 7 and 100, and handseed is 101.
    std::ofstream out(path);
    out << R"({"format":"cadhost-drawing","version":1,"handseed":"101","header":{},
      "tables":{"blockTable":"1","layerTable":"2","regAppTable":"3","namedObjects":"4","modelSpace":"5",
                "paperSpace":"6","clayer":"7"},
      "objects":[{"handle":"1","class":"AcDbBlockTable","records":["5","6"]},
                 {"handle":"2","class":"AcDbLayerTable","records":["7"]},
                 {"handle":"3","class":"AcDbRegAppTable","records":[]},
                 {"handle":"4","class":"AcDbDictionary"},
                 {"handle":"5","class":"AcDbBlockTableRecord","owner":"1","name":"*Model_Space","entities":["100"]},
                 {"handle":"6","class":"AcDbBlockTableRecord","owner":"1","name":"*Paper_Space"},
                 {"handle":"7","class":"AcDbLayerTableRecord","owner":"2","name":"0"},
                 {"handle":"100","class":"AcDbLine","owner":"5"}]})";
  }
  AcDbDatabase old(false, true);
  ASSERT_EQ(old.readDwgFile(T(path.c_str())), Acad::eOk) << output;
  EXPECT_FALSE(old.textStyleTableId().isNull());
  EXPECT_FALSE(old.continuousLinetype().isNull());
  EXPECT_FALSE(old.groupDictionaryId().isNull());
  // The tables added on reading land below the line at 100 (hex), in the unused gap, and the
  // handseed stays at 101.
  EXPECT_LT(old.textStyleTableId().handle().value(), 0x100u);
  EXPECT_EQ(old.handseed().value(), 0x101u) << "no handle of the drawing's own range was taken";
}

}  // namespace
