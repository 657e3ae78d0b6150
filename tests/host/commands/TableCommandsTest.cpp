// The table commands: -TABLE with its answers, TABLEDIT as editor and database reactors see it
// (command name, the table modified with its edited cell sub-selected), field codes in cells,
// bad picks and a cancelled edit, TABLELIST.
#include "HostDrawingFixture.h"
#include "Handles.h"
#include "aced.h"
#include "dbapserv.h"
#include "dbfield.h"
#include "dbsymtb.h"
#include "TableBuilder.h"
#include "standin_editor.h"
#include "standin_host.h"
#include <deque>
#include "standin_dbtext.h"
#include "standin_dbaccess.h"

namespace {

class EditorLog : public AcEditorReactor {
 public:
  // Appends "start", "end" or "cancel" plus the command name to the shared log, in the order the
  // editor calls it.
  explicit EditorLog(std::vector<std::string>& log) : m_log(log) {}
  void commandWillStart(const ACHAR* name) override { m_log.push_back("start " + U(name)); }
  void commandEnded(const ACHAR* name) override { m_log.push_back("end " + U(name)); }
  void commandCancelled(const ACHAR* name) override { m_log.push_back("cancel " + U(name)); }
  std::vector<std::string>& m_log;
};

// Notes each modification of a table with the sub-selection it has at that moment.
class DatabaseLog : public AcDbDatabaseReactor {
 public:
  explicit DatabaseLog(std::vector<std::string>& log) : m_log(log) {}
  // Only tables are logged; the sub-selection is given 0-based as first row, last row, first
  // column, last column, so row 2, column 1 shows as "1,1,0,0", and "none" is logged when
  // getSubSelection fails.
  void objectModified(const AcDbDatabase*, const AcDbObject* obj) override {
    const AcDbTable* t = AcDbTable::cast(obj);
    if (!t) return;
    int r0, r1, c0, c1;
    std::string sel = t->getSubSelection(r0, r1, c0, c1) == Acad::eOk
                          ? std::to_string(r0) + "," + std::to_string(r1) + "," + std::to_string(c0) + "," +
                                std::to_string(c1)
                          : "none";
    // The handle text is used so that tests can rebuild the expected entry from the table's id.
    m_log.push_back("modified " + U(standin::handleText(obj->objectId().handle())) + " " + sel);
  }
  std::vector<std::string>& m_log;
};

// Both reactors write into one log, so editor and database entries interleave in the order they
// occur; the input provider hands out one queued answer per prompt and returns false once the
// queue is empty.
class TableCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::setPrintSink([this](const std::string& s) { printed += s; });
    standin::setInputProvider([this](CString& line) {
      if (input.empty()) return false;
      line = input.front();
      input.pop_front();
      return true;
    });
    standin::newDocument();
    db = acdbHostApplicationServices()->workingDatabase();
    // The text sits at (200,0), away from any table; its handle serves the field in TABLELIST and
    // the "not a table" pick.
    textId = appendTo(db->modelSpaceId(), new AcDbText(AcGePoint3d(200, 0, 0), _T("Hello")));
    acedEditor->addReactor(&editorLog);
    db->addReactor(&databaseLog);
  }
  void TearDown() override {
    acedEditor->removeReactor(&editorLog);
    db->removeReactor(&databaseLog);
    standin::setInputProvider(nullptr);
    standin::closeAllDocuments();
    standin::setPrintSink(nullptr);
  }

  // A 2 x 3 table with cells 20 wide and 8 high, its top-left corner at (0, 100).
  AcDbObjectId addTable(const AcDbObjectId& spaceId) {
    // Rows go downward from y = 100, so the table spans x 0 to 60 and y 100 to 84: (1,99) is row
    // 1, column 1, and (45,90) is row 2, column 3.
    return appendTo(spaceId, newTable(2, 3, AcGePoint3d(0, 100, 0)));
  }
  // Pending answers, the log and the printed text are all replaced, so every check sees only this
  // one command.
  void run(const CString& command, std::vector<CString> answers) {
    input.assign(answers.begin(), answers.end());
    log.clear();
    printed.clear();
    standin::runCommandLine(command);
  }
  CString cell(const AcDbObjectId& id, int row, int column) {
    AcDbTable* t = nullptr;
    // The table is closed again before returning, so a later command can open it for write.
    EXPECT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
    AcString s;
    t->textString(row, column, s);
    t->close();
    return s.kACharPtr();
  }
  AcDbTable* openTable(const AcDbObjectId& id) {
    AcDbTable* t = nullptr;
    EXPECT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
    return t;
  }
  // The last table of model space.
  AcDbObjectId lastTable() {
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead);
    AcDbObjectIdArray ids = standin::DbAccess::entities(space);
    space->close();
    // Scans from the end so the newest table is returned; a null id means model space holds none.
    for (int i = ids.length(); i-- > 0;)
      if (ids[i].objectClass() == AcDbTable::desc()) return ids[i];
    return AcDbObjectId();
  }

  std::deque<CString> input;
  std::vector<std::string> log;
  std::string printed;
  // Both logs bind to log, which is declared earlier and is therefore constructed before them.
  EditorLog editorLog{log};
  DatabaseLog databaseLog{log};
  AcDbDatabase* db = nullptr;
  AcDbObjectId textId;
};

// Answers are given in prompt order, columns before rows; width and height are those of the last
// column and the last row.
struct CreateRow {
  const char* name;
  std::vector<const char*> answers;
  unsigned rows, columns;
  double width, height;
  AcGePoint3d at;
  const char* message;  // printed for a bad answer that is asked again
};
void PrintTo(const CreateRow& r, std::ostream* os) {
  *os << r.name;
}

class TableCreateTest : public TableCommandsTest, public ::testing::WithParamInterface<CreateRow> {};

// In SizesByKeyword, 3 and 2 give 3 columns and 2 rows, "H 6" sets height 6, "Width 15" sets width
// 15, and 10,20,1 places the table there.
TEST_P(TableCreateTest, AnswersMakeTheTable) {
  const CreateRow& r = GetParam();
  std::vector<CString> answers;
  for (const char* a : r.answers) answers.push_back(T(a));
  run(_T("-TABLE"), answers);
  AcDbObjectId id = lastTable();
  ASSERT_FALSE(id.isNull());
  AcDbTable* t = openTable(id);
  EXPECT_EQ(t->numRows(), r.rows);
  EXPECT_EQ(t->numColumns(), r.columns);
  EXPECT_DOUBLE_EQ(t->columnWidth(static_cast<int>(r.columns) - 1), r.width);
  EXPECT_DOUBLE_EQ(t->rowHeight(static_cast<int>(r.rows) - 1), r.height);
  EXPECT_TRUE(t->position().isEqualTo(r.at));
  EXPECT_EQ(CString(standin::layerName(t)), _T("0"));
  EXPECT_FALSE(t->blockTableRecord().isNull());
  t->close();
  // An empty message means no answer in the row should be rejected.
  if (*r.message) {
    EXPECT_NE(printed.find(r.message), std::string::npos) << printed;
  }
  EXPECT_NE(printed.find("Specify insertion point or [Width/Height]: "), std::string::npos);
}

// clang-format off
const CreateRow kCreate[] = {
    {"Defaults", {"", "", "0,0"}, 1, 5, 20, 8, {0, 0, 0}, ""},
    {"SizesByKeyword", {"3", "2", "H", "6", "Width", "15", "10,20,1"}, 2, 3, 15, 6, {10, 20, 1}, ""},
    {"EnterKeepsSize", {"2", "2", "w", "", "5,5"}, 2, 2, 20, 8, {5, 5, 0}, ""},
    {"ZeroColumnsAskedAgain", {"0", "2", "1", "0,0"}, 1, 2, 20, 8, {0, 0, 0}, "Requires an integer between 1 and 1000."},
    {"TooManyRowsAskedAgain", {"2", "10001", "4", "0,0"}, 4, 2, 20, 8, {0, 0, 0}, "Requires an integer between 1 and 10000."},
    {"BadPointAskedAgain", {"2", "2", "here", "1,2", }, 2, 2, 20, 8, {1, 2, 0}, "Invalid point or option keyword."},
    {"BadSizeAskedAgain", {"2", "2", "H", "-3", "4", "0,0"}, 2, 2, 20, 4, {0, 0, 0}, "Requires a positive number."},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Create, TableCreateTest, ::testing::ValuesIn(kCreate),
                         [](const ::testing::TestParamInfo<CreateRow>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(TableCommandsTest, CancelledCreationAddsNothing) {
  // Cancelling at the insertion prompt logs start and cancel but no end, and leaves no table
  // behind.
  run(_T("-TABLE"), {_T("2"), _T("2"), _T("*CANCEL*")});
  EXPECT_TRUE(lastTable().isNull());
  EXPECT_EQ(log, std::vector<std::string>({"start -TABLE", "cancel -TABLE"}));
}

TEST_F(TableCommandsTest, TableditRunsAsTheHostCommandWithTheEditedCellSubSelected) {
  AcDbObjectId id = addTable(db->modelSpaceId());
  std::string h = U(standin::handleText(id.handle()));
  // Row 2, column 1 are 1-based answers and are logged 0-based as 1,1,0,0; the selection is logged
  // twice and is cleared ("none") before the command ends.
  run(_T("TABLEDIT"), {pickOf(id), _T("2"), _T("1"), _T("Total")});
  EXPECT_EQ(log, std::vector<std::string>({"start TABLEDIT", "modified " + h + " 1,1,0,0",
                                           "modified " + h + " 1,1,0,0", "modified " + h + " none",
                                           "end TABLEDIT"}));
  EXPECT_EQ(cell(id, 1, 0), _T("Total"));
  AcDbTable* t = openTable(id);
  EXPECT_FALSE(t->hasSubSelection());
  t->close();
}

TEST_F(TableCommandsTest, FieldCodeMakesTheCellsFieldEvaluatedWithTheTableClosed) {
  AcDbObjectId id = addTable(db->modelSpaceId());
  // The nested code reads the Rows property of this very table, so a cell showing "Rows: 2" proves
  // the field was evaluated against it.
  CString code = CString(_T("%<\\AcObjProp Object(%<\\_ObjHandle ")) + standin::handleText(id.handle()) +
                 _T(">%).Rows>%");
  // (45, 90) is in the third column of the second row.
  run(_T("TABLEDIT"), {_T("45,90"), CString(_T("Rows: ")) + code});
  EXPECT_EQ(cell(id, 1, 2), _T("Rows: 2"));
  AcDbTable* t = openTable(id);
  AcDbObjectId fieldId = t->fieldId(1, 2);
  t->close();
  AcDbField* f = nullptr;
  ASSERT_EQ(acdbOpenObject(f, fieldId, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(f->isTextField());
  // The cell's field is a text field whose single child is the AcObjProp field.
  EXPECT_EQ(f->childCount(), 1);
  EXPECT_EQ(f->evaluationStatus(), AcDbField::kSuccess);
  f->close();

  // Plain text afterwards replaces the field.
  run(_T("TABLEDIT"), {_T("45,90"), _T("none")});
  // Writing plain text erases the cell's old field object.
  EXPECT_TRUE(fieldId.isErased());
  EXPECT_EQ(cell(id, 1, 2), _T("none"));
}

TEST_F(TableCommandsTest, CancelledEditLeavesTheCellAndClearsTheSelection) {
  AcDbObjectId id = addTable(db->modelSpaceId());
  // (1,99) selects cell A1, and cancelling at the text prompt must leave it empty and drop the
  // selection.
  run(_T("TABLEDIT"), {_T("1,99"), _T("*CANCEL*")});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "cancel TABLEDIT");
  EXPECT_EQ(cell(id, 0, 0), _T(""));
  AcDbTable* t = openTable(id);
  EXPECT_FALSE(t->hasSubSelection());
  t->close();
}

struct PickRow {
  const char* name;
  std::vector<const char*> answers;  // {table} and {text} stand for "#" and the handle
  const char* message;
};
void PrintTo(const PickRow& r, std::ostream* os) {
  *os << r.name;
}

class TablePickTest : public TableCommandsTest, public ::testing::WithParamInterface<PickRow> {};

TEST_P(TablePickTest, BadPickChangesNothing) {
  AcDbObjectId id = addTable(db->modelSpaceId());
  std::vector<CString> answers;
  for (const char* a : GetParam().answers) {
    CString s = T(a);
    // The placeholders become pick answers for the table and for the text.
    s.Replace(_T("{table}"), pickOf(id));
    s.Replace(_T("{text}"), pickOf(textId));
    answers.push_back(s);
  }
  run(_T("TABLEDIT"), answers);
  // The message must appear, no table must be modified, and every answer must be used up.
  EXPECT_NE(printed.find(GetParam().message), std::string::npos) << printed;
  EXPECT_EQ(log.front(), "start TABLEDIT");
  for (const std::string& entry : log) EXPECT_EQ(entry.find("modified"), std::string::npos);
  EXPECT_TRUE(input.empty());
}

// clang-format off
const PickRow kPicks[] = {
    {"HandleOfNothing", {"#FFFF"}, "#FFFF is not a table."},
    {"HandleOfText", {"{text}"}, " is not a table."},
    {"PointBesideTable", {"61,99"}, "No table cell at that point."},
    {"NotAPoint", {"A1"}, "Invalid point."},
    {"RowOutside", {"{table}", "3"}, "Requires an integer between 1 and 2."},
    {"ColumnOutside", {"{table}", "1", "4"}, "Requires an integer between 1 and 3."},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Pick, TablePickTest, ::testing::ValuesIn(kPicks),
                         [](const ::testing::TestParamInfo<PickRow>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(TableCommandsTest, PointPicksOnlyTablesOfTheCurrentSpace) {
  // A paper space table at the same place must not be hit while model space is current; in the
  // second run only the model table is edited.
  AcDbObjectId paper = addTable(db->paperSpaceId());
  run(_T("TABLEDIT"), {_T("1,99"), _T("x")});
  EXPECT_NE(printed.find("No table cell at that point."), std::string::npos);
  AcDbObjectId model = addTable(db->modelSpaceId());
  run(_T("TABLEDIT"), {_T("1,99"), _T("x")});
  EXPECT_EQ(cell(model, 0, 0), _T("x"));
  EXPECT_EQ(cell(paper, 0, 0), _T(""));
}

// A point typed at the command prompt on a cell selects it, as a click does; the next table
// command edits the selected cell without a pick, and the selection ends with the edit.
struct ClickCase {
  const char* name;
  std::vector<const char*> clicks;
  const char* command;
  // Each click runs as a command line with no answers; printed is cleared per run, so the output
  // is gathered in clicked.
  int row, column;      // the cell edited; -1 when no cell was selected
  const char* printed;  // part of what the clicks print
};
void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}
class TableClickTest : public TableCommandsTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(TableClickTest, ClickedCellIsEditedWithoutAPick) {
  const ClickCase& c = GetParam();
  AcDbObjectId model = addTable(db->modelSpaceId());
  AcDbObjectId paper = addTable(db->paperSpaceId());
  std::string clicked;
  for (const char* click : c.clicks) {
    run(T(click), {});
    clicked += printed;
  }
  EXPECT_NE(clicked.find(c.printed), std::string::npos) << clicked;
  // With no cell clicked, the only check is that neither table kept a sub-selection.
  if (c.row < 0) {
    for (const AcDbObjectId& id : {model, paper}) {
      AcDbTable* t = openTable(id);
      EXPECT_FALSE(t->hasSubSelection());
      t->close();
    }
    return;
  }
  // The command gets only the text answer, so it has to use the clicked cell and never print the
  // pick prompt.
  run(T(c.command), {_T("Total")});
  EXPECT_EQ(log.front(), "start " + std::string(c.command));
  EXPECT_EQ(printed.find("Pick a table cell"), std::string::npos) << printed;
  EXPECT_EQ(cell(model, c.row, c.column), _T("Total"));
  // The paper table has the same corner and cell layout, so it would show any mistake in the hit
  // test.
  EXPECT_EQ(cell(paper, c.row, c.column), _T(""));
  AcDbTable* t = openTable(model);
  EXPECT_FALSE(t->hasSubSelection());
  t->close();
}

// clang-format off
const ClickCase kClicks[] = {
    {"Tabledit", {"45,90"}, "TABLEDIT", 1, 2, "Command: 45,90"},
    {"Edittablecell", {"1,99"}, "EDITTABLECELL", 0, 0, "Command: 1,99"},
    {"LastClickWins", {"1,99", "21,91"}, "TABLEDIT", 1, 1, "Command: 21,91"},
    // Off the table a point is no command; the table keeps no selection.
    {"BesideTheTable", {"61,99"}, "", -1, -1, "Unknown command \"61,99\""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Click, TableClickTest, ::testing::ValuesIn(kClicks),
                         [](const ::testing::TestParamInfo<ClickCase>& i) {
                           return std::string(i.param.name);
                         });

// Points are typed in the UCS: the hit test takes them in world coordinates.
TEST_F(TableCommandsTest, PickedPointIsTurnedFromTheUcs) {
  AcDbObjectId id = addTable(db->modelSpaceId());
  // The UCS is shifted 100 along x, so the typed (-55,90) is (45,90) in the world.
  ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0))), Acad::eOk);
  // (-55, 90) in this UCS is (45, 90) in the world: row 2, column 3.
  run(_T("TABLEDIT"), {_T("-55,90"), _T("moved")});
  // In the world (-99,99) is (1,99), so this click selects A1, which the following TABLEDIT edits.
  run(_T("-99,99"), {});
  run(_T("TABLEDIT"), {_T("clicked")});
  acedSetCurrentUCS(AcGeMatrix3d());
  EXPECT_EQ(cell(id, 1, 2), _T("moved"));
  EXPECT_EQ(cell(id, 0, 0), _T("clicked"));
}

TEST_F(TableCommandsTest, TablelistPrintsTheCellsThatHoldSomething) {
  AcDbObjectId id = addTable(db->modelSpaceId());
  // Row 1, column 3 is listed as C1; the field in row 2, column 1 reads the text's string, so A2
  // shows "Hello" marked "(field)".
  run(_T("TABLEDIT"), {pickOf(id), _T("1"), _T("3"), _T("Qty")});
  run(_T("TABLEDIT"), {pickOf(id), _T("2"), _T("1"),
                       CString(_T("%<\\AcObjProp Object(%<\\_ObjHandle ")) +
                           standin::handleText(textId.handle()) + _T(">%).TextString>%")});
  // TABLELIST lists only the cells that hold something, naming each by column letter and 1-based
  // row.
  run(_T("TABLELIST"), {_T("5,95")});
  std::string h = U(standin::handleText(id.handle()));
  EXPECT_EQ(printed, "\nCommand: TABLELIST\nSelect table: 5,95\nTable " + h +
                         ": 2 rows, 3 columns at 0,100,0.\n  C1 = \"Qty\"\n  A2 = \"Hello\" (field)");
}

}  // namespace
