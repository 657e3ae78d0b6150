// The editor reactor: which table a table-editing command is noted to edit (a cell selected
// before the command, or the first table modified while it runs), the formula fields of that
// table evaluated when it ends, the state cleared after every command, and table cell codes of a
// copy pointing at the copied table.
#include "HostFixture.h"
#include "Handles.h"
#include "AsdkEditorReactor.h"
#include "TableEditState.h"
#include "AcFdEval.h"
#include "dbfield.h"
#include "TableBuilder.h"
#include <algorithm>
#include <memory>
#include "standin_dbtext.h"
#include "standin_dbaccess.h"
#include "standin_array.h"

namespace {

// Stands in for the formula evaluator: notes which fields were evaluated.
class NotingFormulaEvaluator : public AcFdFieldEvaluator {
 public:
  const ACHAR* evaluatorId() const override { return _T("TvExpr"); }
  Acad::ErrorStatus evaluate(AcDbField* field, int context, AcDbDatabase*, AcFdFieldResult* result) override {
    evaluated.push_back(field->objectId());
    contexts.push_back(context);
    AcValue value(_T("1"));
    result->setFieldValue(&value);
    result->setEvaluationStatus(AcDbField::kSuccess);
    return Acad::eOk;
  }
  std::vector<AcDbObjectId> evaluated;
  std::vector<int> contexts;
};

class NotingLoader : public AcFdFieldEvaluatorLoader {
 public:
  AcFdFieldEvaluator* getEvaluator(const ACHAR* id) override {
    return id && _tcsicmp(id, _T("TvExpr")) == 0 ? &evaluator : nullptr;
  }
  AcFdFieldEvaluator* findEvaluator(AcDbField*, const ACHAR*& id) override { return getEvaluator(id); }
  NotingFormulaEvaluator evaluator;
};

// A 2 x 3 table with cells 20 wide and 8 high, top-left at (0, top): a text field with one
// formula, a text field with two, a formula of its own, a text field with another kind; the
// third column is free for editing.
struct FormulaTable {
  AcDbObjectId id;
  std::vector<AcDbObjectId> formulasToEvaluate;  // the one child of (0,0) and the field of (1,0)
  std::vector<AcDbObjectId> formulasLeftAlone;   // the two children of (0,1)
};

class EditorReactorTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    acdbGetFieldEngine()->registerEvaluatorLoader(&loader);
    reactor = std::make_unique<AsdkEditorReactor>(true);
  }
  void TearDown() override {
    reactor.reset();
    acdbGetFieldEngine()->unregisterEvaluatorLoader(&loader);
    g_currentTableId = 0;
    g_tableEditTracking = 0;
    HostFixture::TearDown();
  }

  AcDbObjectId placeField(AcDbTable* table, int row, int column, const ACHAR* code, bool textField) {
    auto* field = new AcDbField(code, textField);
    AcDbObjectId id;
    EXPECT_EQ(table->setField(row, column, 0, field, id), Acad::eOk);
    field->close();
    return id;
  }
  std::vector<AcDbObjectId> childrenOf(const AcDbObjectId& fieldId) {
    std::vector<AcDbObjectId> ids;
    AcDbField* field = nullptr;
    if (acdbOpenObject(field, fieldId, AcDb::kForRead) != Acad::eOk) return ids;
    for (int i = 0; i < field->childCount(); ++i) {
      AcDbField* child = nullptr;
      if (field->getChild(i, child, AcDb::kForRead) != Acad::eOk) continue;
      ids.push_back(child->objectId());
      child->close();
    }
    field->close();
    return ids;
  }
  FormulaTable addFormulaTable(double top) {
    FormulaTable made;
    made.id = addToModelSpace(newTable(2, 3, AcGePoint3d(0, top, 0)));
    AcDbTable* table = nullptr;
    EXPECT_EQ(acdbOpenObject(table, made.id, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId one = placeField(table, 0, 0, _T("Sum: %<\\TvExpr (A2+1)>%"), true);
    AcDbObjectId two = placeField(table, 0, 1, _T("%<\\TvExpr (1)>% and %<\\TvExpr (2)>%"), true);
    AcDbObjectId own = placeField(table, 1, 0, _T("%<\\TvExpr (B1*2)>%"), false);
    placeField(table, 1, 1, _T("%<\\AcObjProp Object(%<\\_ObjHandle 1>%).Rows>%"), true);
    table->close();
    made.formulasToEvaluate = childrenOf(one);
    made.formulasToEvaluate.push_back(own);
    made.formulasLeftAlone = childrenOf(two);
    return made;
  }
  void run(const CString& line, std::vector<CString> answers = {}) {
    input.assign(answers.begin(), answers.end());
    standin::runCommandLine(line);
  }
  std::vector<AcDbObjectId>& evaluated() { return loader.evaluator.evaluated; }
  static std::vector<AcDbObjectId> sorted(std::vector<AcDbObjectId> ids) {
    std::sort(ids.begin(), ids.end(), [](const AcDbObjectId& a, const AcDbObjectId& b) {
      return standin::handleText(a.handle()).Compare(standin::handleText(b.handle())) < 0;
    });
    return ids;
  }

  NotingLoader loader;
  std::unique_ptr<AsdkEditorReactor> reactor;
};

struct TableEditCase {
  const char* name;
  const char* click;  // typed at the command prompt before the command; "" for none
  const char* command;
  std::vector<const char*> answers;  // {T} stands for "#" and the edited table's handle
  bool reevaluated;
};
void PrintTo(const TableEditCase& c, std::ostream* os) {
  *os << c.name;
}

class TableEditTest : public EditorReactorTest, public ::testing::WithParamInterface<TableEditCase> {};

// The edited table is at y 100 (its free cell (1,2) under 45,90); the other at y 50.
TEST_P(TableEditTest, OnlyTheEditedTablesFormulasAreEvaluatedWhenTheCommandEnds) {
  const TableEditCase& c = GetParam();
  FormulaTable other = addFormulaTable(50);
  FormulaTable edited = addFormulaTable(100);
  std::vector<CString> answers;
  for (const char* a : c.answers) {
    CString s = T(a);
    s.Replace(_T("{T}"), pickOf(edited.id));
    answers.push_back(s);
  }
  if (*c.click) run(T(c.click));
  evaluated().clear();
  loader.evaluator.contexts.clear();
  run(T(c.command), answers);

  if (c.reevaluated) {
    EXPECT_EQ(sorted(evaluated()), sorted(edited.formulasToEvaluate));
    for (int context : loader.evaluator.contexts) EXPECT_EQ(context, AcDbField::kDemand);
  } else {
    EXPECT_TRUE(evaluated().empty());
  }
  EXPECT_EQ(g_currentTableId, 0);
  EXPECT_EQ(g_tableEditTracking, 0);
}

// clang-format off
const TableEditCase kTableEdits[] = {
    {"CellSelectedBeforeTabledit", "45,90", "TABLEDIT", {"5"}, true},
    {"CellSelectedBeforeEdittablecell", "45,90", "EDITTABLECELL", {"5"}, true},
    {"CommandNameInAnyCase", "45,90", "_tabledit", {"5"}, true},
    // No selection when the command starts: the first table modified is the edited one.
    {"CellPickedByPoint", "", "TABLEDIT", {"45,90", "5"}, true},
    {"CellPickedByHandle", "", "TABLEDIT", {"{T}", "2", "3", "5"}, true},
    {"PickBesideEveryTable", "", "TABLEDIT", {"200,200"}, false},
    {"CancelledAtTheText", "", "TABLEDIT", {"45,90", "*CANCEL*"}, false},
    {"OtherCommand", "", "TABLELIST", {"{T}"}, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Edit, TableEditTest, ::testing::ValuesIn(kTableEdits),
                         [](const ::testing::TestParamInfo<TableEditCase>& i) {
                           return std::string(i.param.name);
                         });

// The database reactor of the document notes a modified object while tracking.
struct ModifiedCase {
  const char* name;
  int tracking;
  bool presetId;     // a table id is known already
  bool modifyTable;  // else a line is modified
  bool noted;        // the modified table becomes the table id
};
void PrintTo(const ModifiedCase& c, std::ostream* os) {
  *os << c.name;
}
class ModifiedWhileTrackingTest : public EditorReactorTest,
                                  public ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(ModifiedWhileTrackingTest, FirstModifiedTableIsNoted) {
  const ModifiedCase& c = GetParam();
  FormulaTable table = addFormulaTable(100);
  AcDbObjectId line = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  const long preset = 4242;
  g_currentTableId = c.presetId ? preset : 0;
  g_tableEditTracking = c.tracking;
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, c.modifyTable ? table.id : line, AcDb::kForWrite), Acad::eOk);
  entity->close();
  const long tableId = static_cast<long>(table.id.asOldId());
  EXPECT_EQ(g_currentTableId, c.noted ? tableId : (c.presetId ? preset : 0));
}

// clang-format off
const ModifiedCase kModified[] = {
    {"TableWhileTracking", 1, false, true, true},
    {"TableNotTracking", 0, false, true, false},
    {"TableWithIdKnown", 1, true, true, false},
    {"LineWhileTracking", 1, false, false, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Modified, ModifiedWhileTrackingTest, ::testing::ValuesIn(kModified),
                         [](const ::testing::TestParamInfo<ModifiedCase>& i) {
                           return std::string(i.param.name);
                         });

// Whatever way a command leaves, a table id set by the formula page is cleared.
struct ResetCase {
  const char* name;
  const char* command;
  std::vector<const char*> answers;
};
void PrintTo(const ResetCase& c, std::ostream* os) {
  *os << c.name;
}
class StateResetTest : public EditorReactorTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(StateResetTest, EveryCommandClearsTheState) {
  standin::registerHostCommand(_T("FAILINGCOMMAND"), [] { throw std::runtime_error("failed"); });
  FormulaTable table = addFormulaTable(100);
  g_currentTableId = static_cast<long>(table.id.asOldId());
  g_tableEditTracking = 1;
  evaluated().clear();
  std::vector<CString> answers;
  for (const char* a : GetParam().answers) answers.push_back(T(a));
  run(T(GetParam().command), answers);
  EXPECT_EQ(g_currentTableId, 0);
  EXPECT_EQ(g_tableEditTracking, 0);
  EXPECT_TRUE(evaluated().empty()) << "only table-editing commands evaluate formulas";
}

// clang-format off
const ResetCase kResets[] = {
    {"Ended", "TABLELIST", {"5,95"}},
    {"Cancelled", "-TABLE", {"*CANCEL*"}},
    {"Failed", "FAILINGCOMMAND", {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Reset, StateResetTest, ::testing::ValuesIn(kResets),
                         [](const ::testing::TestParamInfo<ResetCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(EditorReactorTest, ErasedTableIsNotEvaluated) {
  FormulaTable table = addFormulaTable(100);
  run(_T("45,90"));
  input.assign({_T("5")});
  // The table goes before the command's end reaches the product: another reactor erases it.
  class Eraser : public AcEditorReactor {
   public:
    explicit Eraser(AcDbObjectId id) : m_id(id) {}
    void commandEnded(const ACHAR*) override {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, m_id, AcDb::kForWrite) != Acad::eOk) return;
      e->erase();
      e->close();
    }
    AcDbObjectId m_id;
  } eraser(table.id);
  // Heard before the product's reactor, as a reactor added earlier would be.
  reactor->Detach();
  acedEditor->addReactor(&eraser);
  reactor->Attach();
  evaluated().clear();
  standin::runCommandLine(_T("TABLEDIT"));
  acedEditor->removeReactor(&eraser);
  EXPECT_TRUE(evaluated().empty());
  EXPECT_EQ(g_currentTableId, 0);
}

TEST_F(EditorReactorTest, DetachedReactorHearsNothing) {
  FormulaTable table = addFormulaTable(100);
  reactor->Detach();
  EXPECT_FALSE(reactor->IsAttached());
  evaluated().clear();
  run(_T("TABLEDIT"), {_T("45,90"), _T("5")});
  EXPECT_TRUE(evaluated().empty());
  reactor->Attach();
  EXPECT_TRUE(reactor->IsAttached());
  EXPECT_EQ(reactor->Subject(), acedEditor);
  run(_T("TABLEDIT"), {_T("45,90"), _T("6")});
  EXPECT_EQ(sorted(evaluated()), sorted(table.formulasToEvaluate));
}

// Copies: a table cell code follows the table only when the table was copied with it.
struct CopyCase {
  const char* name;
  const char* code;      // {S} stands for the source table's handle (as written: {s} lower case)
  bool inTable;          // the code is in a cell of the table; else in a text
  bool copyTable;        // the table is in the selection
  bool copyText;         // the text is in the selection
  const char* expected;  // the copied code; {C} stands for the copied table's handle
};
void PrintTo(const CopyCase& c, std::ostream* os) {
  *os << c.name;
}
class TableCopyTest : public EditorReactorTest, public ::testing::WithParamInterface<CopyCase> {
 protected:
  static CString fieldCode(const AcDbObjectId& id) {
    AcDbField* f = nullptr;
    if (acdbOpenObject(f, id, AcDb::kForRead) != Acad::eOk) return _T("<none>");
    CString code = standin::fieldCode(f, AcDbField::kFieldCode | AcDbField::kAddMarkers);
    f->close();
    return code;
  }
  static CString cellFieldCode(const AcDbObjectId& tableId) {
    AcDbTable* t = nullptr;
    if (acdbOpenObject(t, tableId, AcDb::kForRead) != Acad::eOk) return _T("<none>");
    AcDbObjectId id = t->fieldId(0, 2);
    t->close();
    return fieldCode(id);
  }
  static CString textFieldCode(const AcDbObjectId& textId) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, textId, AcDb::kForRead) != Acad::eOk) return _T("<none>");
    AcDbObjectId id;
    o->getField(_T("TEXT"), id);
    o->close();
    return fieldCode(id);
  }
  // Model space entities of a class added after the given count.
  std::vector<AcDbObjectId> entities(AcRxClass* cls) {
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead);
    AcDbObjectIdArray ids = standin::DbAccess::entities(space);
    space->close();
    std::vector<AcDbObjectId> found;
    for (const AcDbObjectId& id : standin::items(ids))
      if (id.objectClass() == cls) found.push_back(id);
    return found;
  }
};

TEST_P(TableCopyTest, CopiedCodePointsAtTheCopiedTableOnlyWhenBothAreCopied) {
  const CopyCase& c = GetParam();
  FormulaTable table = addFormulaTable(100);
  CString source = standin::handleText(table.id.handle());
  CString lower = source;
  lower.MakeLower();
  CString code = T(c.code);
  code.Replace(_T("{S}"), source);
  code.Replace(_T("{s}"), lower);
  auto* text = new AcDbText(AcGePoint3d(100, 0, 0), _T("x"));
  AcDbObjectId textId = addToModelSpace(text);
  if (c.inTable) {
    AcDbTable* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, table.id, AcDb::kForWrite), Acad::eOk);
    placeField(t, 0, 2, code, true);
    t->close();
  } else {
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, textId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId fieldId;
    auto* field = new AcDbField(code);
    ASSERT_EQ(o->setField(_T("TEXT"), field, fieldId), Acad::eOk);
    field->close();
    o->close();
  }
  CString selection;
  if (c.copyTable) selection += pickOf(table.id) + _T(" ");
  if (c.copyText) selection += pickOf(textId);
  run(_T("COPY"), {selection, _T(""), _T("0,0"), _T("0,-50"), _T("")});

  std::vector<AcDbObjectId> tables = entities(AcDbTable::desc());
  std::vector<AcDbObjectId> texts = entities(AcDbText::desc());
  ASSERT_EQ(tables.size(), c.copyTable ? 2u : 1u);
  ASSERT_EQ(texts.size(), c.copyText ? 2u : 1u);
  CString expected = T(c.expected);
  expected.Replace(_T("{S}"), source);
  expected.Replace(_T("{s}"), lower);
  expected.Replace(_T("{C}"), standin::handleText(tables.back().handle()));
  CString copied = c.inTable ? cellFieldCode(tables.back()) : textFieldCode(texts.back());
  EXPECT_EQ(copied, expected);
  EXPECT_EQ(c.inTable ? cellFieldCode(table.id) : textFieldCode(textId), code) << "the source is untouched";
  EXPECT_TRUE(output.find("Cannot") == std::string::npos) << output;
}

// clang-format off
const CopyCase kCopies[] = {
    {"CellOfTheCopiedTable", "%<\\TableCell Table(<{S}>).$A$1>%", true, true, false,
     "%<\\TableCell Table(<{C}>).$A$1>%"},
    {"TextCopiedWithTheTable", "%<\\TableCell Table(<{S}>).$B$2>%", false, true, true,
     "%<\\TableCell Table(<{C}>).$B$2>%"},
    {"TextCopiedAlone", "%<\\TableCell Table(<{S}>).$B$2>%", false, false, true,
     "%<\\TableCell Table(<{S}>).$B$2>%"},
    // Only the handle changes: letters and the format keep their case.
    {"LowerCaseHandleAndFormat", "%<\\TableCell table(<{s}>).$b$2 \\f \"%lu2\">%", false, true, true,
     "%<\\TableCell table(<{C}>).$b$2 \\f \"%lu2\">%"},
    {"HandleWithoutBrackets", "%<\\TableCell Table({S}).$A$1>%", true, true, false,
     "%<\\TableCell Table({S}).$A$1>%"},
    {"OtherKindNamingTheTable", "%<\\AcObjProp Object(%<\\_ObjHandle {S}>%).Rows>%", true, true, false,
     "%<\\AcObjProp Object(%<\\_ObjHandle {S}>%).Rows>%"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Copy, TableCopyTest, ::testing::ValuesIn(kCopies),
                         [](const ::testing::TestParamInfo<CopyCase>& i) {
                           return std::string(i.param.name);
                         });

TEST(RepointTableHandleTest, ReplacesEveryBracketedHandleInAnyCase) {
  CString result;
  EXPECT_TRUE(repointTableHandle(_T("Table(<1f>).$A$1 + table(<1F>).b2"), _T("1F"), _T("2A"), result));
  EXPECT_EQ(result, _T("Table(<2A>).$A$1 + table(<2A>).b2"));
  EXPECT_FALSE(repointTableHandle(_T("Table(<1F0>).$A$1"), _T("1F"), _T("2A"), result));
  EXPECT_EQ(result, _T("Table(<1F0>).$A$1"));
}

}  // namespace
