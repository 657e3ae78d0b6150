// The workbooks manager: the order of its rows, the workbooks it accepts, the replacement in a
// field's code (a second one in the same row, a code that names the workbook zero times or
// twice), the walk over the field list's data, and the fields it collects from a drawing, also
// again after a replacement.
#include "HostDrawingFixture.h"
#include "PluginResources.h"
#include "ExcelCellFieldInfo.h"
#include "ExcelCellFieldsWorkbookDialog.h"
#include "HostText.h"
#include "TallyverGlobals.h"
#include "acutads.h"
#include "standin_wintables.h"
#include <gmock/gmock.h>
#include <cstdlib>
#include <cstring>
#include "standin_dbtext.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// ---- Row order ----

struct SortRow {
  const char* name;
  std::vector<const char*> inserted;  // "workbook|sheet|cell|value", in insertion order
  std::vector<const char*> expected;
};
void PrintTo(const SortRow& row, std::ostream* os) {
  *os << row.name;
}

CExcelCellFieldInfo infoOf(const char* text) {
  CString parts[4];
  CString rest = T(text);
  for (int i = 0; i < 4; ++i) {
    const int bar = rest.Find(_T('|'));
    parts[i] = bar < 0 ? rest : rest.Left(bar);
    rest = bar < 0 ? CString() : rest.Mid(bar + 1);
  }
  CExcelCellFieldInfo info;
  info.m_workbook = parts[0];
  info.m_worksheet = parts[1];
  info.m_cell = parts[2];
  info.m_value = parts[3];
  return info;
}

class ManagerSortOrder : public ::testing::TestWithParam<SortRow> {};

TEST_P(ManagerSortOrder, RowsFollowWorkbookSheetAndCellWithoutCase) {
  CExcelCellFieldInfoArray rows;
  for (const char* text : GetParam().inserted) insertExcelCellInfoSorted(rows, infoOf(text));
  std::vector<std::string> shown;
  for (INT_PTR i = 0; i < rows.GetSize(); ++i)
    shown.push_back(U(rows[i].m_workbook + _T("|") + rows[i].m_worksheet + _T("|") + rows[i].m_cell +
                      _T("|") + rows[i].m_value));
  EXPECT_THAT(shown, ElementsAreArray(GetParam().expected));
}

// clang-format off
const SortRow kSortRows[] = {
    {"CellsAsText", {"a.xlsx|S|$A$2|", "a.xlsx|S|$A$10|"}, {"a.xlsx|S|$A$10|", "a.xlsx|S|$A$2|"}},
    {"WorkbooksWithoutCase", {"C:/data/C.xlsx|S|A1|", "c:/Data/b.xlsx|S|A1|"},
     {"c:/Data/b.xlsx|S|A1|", "C:/data/C.xlsx|S|A1|"}},
    {"SheetBeforeCell", {"a.xlsx|Sales|$A$1|", "a.xlsx|costs|$Z$9|", "A.XLSX|Costs|$B$1|"},
     {"A.XLSX|Costs|$B$1|", "a.xlsx|costs|$Z$9|", "a.xlsx|Sales|$A$1|"}},
    {"WorkbookFirst", {"b.xlsx|A|A1|", "a.xlsx|Z|Z9|"}, {"a.xlsx|Z|Z9|", "b.xlsx|A|A1|"}},
    // An equal record goes before the rows it equals.
    {"EqualsNewestFirst", {"a.xlsx|S|A1|first", "a.xlsx|S|A1|second", "a.xlsx|S|a1|third"},
     {"a.xlsx|S|a1|third", "a.xlsx|S|A1|second", "a.xlsx|S|A1|first"}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Manager, ManagerSortOrder, ::testing::ValuesIn(kSortRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Workbooks accepted and codes replaced ----

struct ReplaceRow {
  const char* name;
  const char* code;
  const char* oldWorkbook;
  const char* newWorkbook;
  bool accepted;       // the new name is a workbook's
  bool replaced;       // the code names the old workbook exactly once
  const char* result;  // the code afterwards
};
void PrintTo(const ReplaceRow& row, std::ostream* os) {
  *os << row.name;
}

class ManagerReplace : public ::testing::TestWithParam<ReplaceRow> {};

TEST_P(ManagerReplace, ChangesACodeThatNamesTheWorkbookOnce) {
  const ReplaceRow& r = GetParam();
  EXPECT_EQ(isExcelWorkbookPath(T(r.newWorkbook)), r.accepted);
  CString changed;
  EXPECT_EQ(replaceWorkbookInCode(T(r.code), T(r.oldWorkbook), T(r.newWorkbook), changed), r.replaced);
  EXPECT_EQ(U(changed), r.result);
}

// clang-format off
const ReplaceRow kReplaceRows[] = {
    {"Once", "%<\\ExcelCell C:/a/costs.xlsx:S:$A$1>%", "C:/a/costs.xlsx", "D:/New/costs.xlsx", true, true,
     "%<\\ExcelCell D:/New/costs.xlsx:S:$A$1>%"},
    {"ExtensionInCapitals", "%<\\ExcelCell a.xlsx:S:$A$1>%", "a.xlsx", "D:/New/costs.XLSX", true, true,
     "%<\\ExcelCell D:/New/costs.XLSX:S:$A$1>%"},
    {"OldExcelFormat", "%<\\ExcelCell a.xlsx:S:$A$1>%", "a.xlsx", "b.Xls", true, true,
     "%<\\ExcelCell b.Xls:S:$A$1>%"},
    {"NotAWorkbook", "%<\\ExcelCell a.xlsx:S:$A$1>%", "a.xlsx", "D:/New/costs.csv", false, true,
     "%<\\ExcelCell D:/New/costs.csv:S:$A$1>%"},
    {"NoExtension", "%<\\ExcelCell a.xlsx:S:$A$1>%", "a.xlsx", "D:/New/xlsx", false, true,
     "%<\\ExcelCell D:/New/xlsx:S:$A$1>%"},
    // The code is compared with case: another spelling is not found.
    {"NotInCode", "%<\\ExcelCell a.xlsx:S:$A$1>%", "A.xlsx", "b.xlsx", true, false,
     "%<\\ExcelCell a.xlsx:S:$A$1>%"},
    {"TwiceInCode", "%<\\ExcelCell a.xlsx:a.xlsx:$A$1>%", "a.xlsx", "b.xlsx", true, false,
     "%<\\ExcelCell a.xlsx:a.xlsx:$A$1>%"},
    {"NewHoldsOld", "%<\\ExcelCell a.xlsx:S:$A$1>%", "a.xlsx", "old/a.xlsx", true, true,
     "%<\\ExcelCell old/a.xlsx:S:$A$1>%"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Manager, ManagerReplace, ::testing::ValuesIn(kReplaceRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The field list's data ----

// One entry of a data list: a text, a count, or the n-th test object's name (by group code).
struct Entry {
  int code;
  const char* text;
  int number;
};
struct ListRow {
  const char* name;
  std::vector<Entry> entries;
  std::vector<int> expected;  // indexes of the test objects found
};
void PrintTo(const ListRow& row, std::ostream* os) {
  *os << row.name;
}

class ManagerFieldListWalk : public HostDrawingTest, public ::testing::WithParamInterface<ListRow> {};

TEST_P(ManagerFieldListWalk, TakesTheCountedReferencesAfterTheMarker) {
  std::vector<AcDbObjectId> objects;
  for (int i = 0; i < 3; ++i) objects.push_back(add(new AcDbMText()));
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const Entry& e : GetParam().entries) {
    resbuf* rb = acutNewRb(e.code);
    if (e.code == 330)
      acdbGetAdsName(rb->resval.rlname, objects[static_cast<size_t>(e.number)]);
    else if (e.code == 90)
      rb->resval.rlong = e.number;
    else {
      const CString text = T(e.text);
      const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(TCHAR);
      rb->resval.rstring = static_cast<TCHAR*>(malloc(bytes));
      memcpy(rb->resval.rstring, text.GetString(), bytes);
    }
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
  }
  AcDbObjectIdArray ids;
  fieldListIds(head, ids);
  acutRelRb(head);
  std::vector<AcDbObjectId> expected, found;
  for (int i : GetParam().expected) expected.push_back(objects[static_cast<size_t>(i)]);
  for (int i = 0; i < ids.length(); ++i) found.push_back(ids.at(i));
  EXPECT_EQ(found, expected);
}

// clang-format off
const ListRow kListRows[] = {
    {"Whole", {{0, "FIELDLIST", 0}, {330, nullptr, 2}, {100, "AcDbIdSet", 0}, {90, nullptr, 2},
               {330, nullptr, 0}, {330, nullptr, 1}, {100, "AcDbFieldList", 0}}, {0, 1}},
    {"MarkerAndTypeWithoutCase", {{0, "fieldlist", 0}, {100, "acdbidset", 0}, {90, nullptr, 1},
                                  {330, nullptr, 1}}, {1}},
    {"CountBelowTheReferences", {{0, "FIELDLIST", 0}, {100, "AcDbIdSet", 0}, {90, nullptr, 1},
                                 {330, nullptr, 0}, {330, nullptr, 1}}, {0}},
    {"CountPastTheEnd", {{0, "FIELDLIST", 0}, {100, "AcDbIdSet", 0}, {90, nullptr, 9},
                         {330, nullptr, 2}}, {2}},
    // Other entries within the count are counted and skipped.
    {"OtherEntriesCounted", {{0, "FIELDLIST", 0}, {100, "AcDbIdSet", 0}, {90, nullptr, 2},
                             {5, "1A", 0}, {330, nullptr, 1}, {330, nullptr, 2}}, {1}},
    {"NoCountAfterMarker", {{0, "FIELDLIST", 0}, {100, "AcDbIdSet", 0}, {330, nullptr, 0}}, {}},
    {"NotAFieldList", {{0, "DICTIONARY", 0}, {100, "AcDbIdSet", 0}, {90, nullptr, 1},
                       {330, nullptr, 0}}, {}},
    {"NoMarker", {{0, "FIELDLIST", 0}, {90, nullptr, 1}, {330, nullptr, 0}}, {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Manager, ManagerFieldListWalk, ::testing::ValuesIn(kListRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The dialog's work on a drawing ----

// Compiles as the Excel cell evaluator does, keeping the code's arguments as the field's data,
// and gives every field the value "v" without reading a workbook.
class KeptDataEvaluator : public AcFdFieldEvaluator {
 public:
  const ACHAR* evaluatorId() const override { return _T("ExcelCell"); }
  Acad::ErrorStatus compile(AcDbField* field, AcDbDatabase*, AcFdFieldResult*) override {
    AcValue data(fieldCodeText(field, static_cast<AcDbField::FieldCodeFlag>(AcDbField::kEvaluatedChildren |
                                                                            AcDbField::kStripOptions))
                     .GetString());
    return field->setData(_T("ExcelCell Data"), &data);
  }
  Acad::ErrorStatus evaluate(AcDbField*, int, AcDbDatabase*, AcFdFieldResult* result) override {
    AcValue value(_T("v"));
    return result->setFieldValue(&value);
  }
};
class KeptDataLoader : public AcFdFieldEvaluatorLoader {
 public:
  AcFdFieldEvaluator* getEvaluator(const ACHAR* id) override {
    return _tcsicmp(id, _T("ExcelCell")) == 0 ? &evaluator : nullptr;
  }
  AcFdFieldEvaluator* findEvaluator(AcDbField*, const ACHAR*& id) override { return getEvaluator(id); }
  KeptDataEvaluator evaluator;
};

class WorkbooksManager : public HostDrawingTest {
 protected:
  void SetUp() override {
    HostDrawingTest::SetUp();
    m_previousModule = g_moduleInstance;
    g_moduleInstance = pluginResourceModule();
    acdbGetFieldEngine()->registerEvaluatorLoader(&m_loader);
    standin::setMessageBoxHandler([this](const standin::MessageBoxRecord& box) {
      boxes.push_back(box.text);
      return standin::defaultMessageBoxAnswer(box.type);
    });
  }
  void TearDown() override {
    standin::setMessageBoxHandler(nullptr);
    acdbGetFieldEngine()->unregisterEvaluatorLoader(&m_loader);
    g_moduleInstance = m_previousModule;
    HostDrawingTest::TearDown();
  }
  // A text whose codes become child fields, evaluated once: each Excel cell child keeps its
  // arguments as data, as a drawing shown to the user has them.
  AcDbObjectId addText(const ACHAR* contents) {
    auto* text = new AcDbMText();
    text->setContents(contents);
    const AcDbObjectId id = add(text);
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(contents, true);
    AcDbObjectId fieldId;
    EXPECT_EQ(entity->setField(_T("TEXT"), field, fieldId), Acad::eOk);
    for (int i = 0; i < field->childCount(); ++i) {
      AcDbField* child = nullptr;
      EXPECT_EQ(field->getChild(i, child, AcDb::kForWrite), Acad::eOk);
      childIds.push_back(child->objectId());
      child->close();
    }
    field->close();
    entity->close();
    regenerate(fieldId);
    return id;
  }
  // The host's regeneration of a text field: its children compile again where their codes changed.
  void regenerate(const AcDbObjectId& textFieldId) {
    AcDbField* field = nullptr;
    ASSERT_EQ(acdbOpenObject(field, textFieldId, AcDb::kForWrite), Acad::eOk);
    field->evaluate(AcDbField::kRegen, db());
    field->close();
  }
  std::string codeOf(const AcDbObjectId& id) {
    AcDbField* field = nullptr;
    // Open for write: the manager must have closed the field.
    EXPECT_EQ(acdbOpenObject(field, id, AcDb::kForWrite), Acad::eOk);
    if (!field) return std::string();
    const std::string code = U(fieldCodeText(field, kFieldCodeWithMarkers));
    field->close();
    return code;
  }
  std::vector<std::string> rows(const CExcelCellFieldsWorkbookDialog& dlg) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < dlg.Records().GetSize(); ++i) {
      const CExcelCellFieldInfo& r = dlg.Records()[i];
      out.push_back(U(r.m_workbook + _T("|") + r.m_worksheet + _T("|") + r.m_cell));
    }
    return out;
  }

  std::vector<AcDbObjectId> childIds;
  std::vector<std::string> boxes;
  HINSTANCE m_previousModule = nullptr;
  KeptDataLoader m_loader;
};

TEST_F(WorkbooksManager, CollectsTheLiveExcelCellFieldsOfTheFieldList) {
  addText(_T("%<\\ExcelCell b.xlsx:S:$A$2>% %<\\AcVar Date>% %<\\ExcelCell a.xlsx:S:$A$10>%"));
  const AcDbObjectId gone = addText(_T("%<\\ExcelCell gone.xlsx:S:$A$1>%"));
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, gone, AcDb::kForWrite), Acad::eOk);
  entity->removeField(_T("TEXT"));
  entity->close();
  CExcelCellFieldsWorkbookDialog dlg;
  dlg.CollectAllFields();
  EXPECT_THAT(rows(dlg), ElementsAre("a.xlsx|S|$A$10", "b.xlsx|S|$A$2"));
}

TEST_F(WorkbooksManager, ASecondReplacementInARowWorksOnWhatTheCodeNames) {
  addText(_T("Cost %<\\ExcelCell old/costs.xlsx:S:$B$2>%"));
  CExcelCellFieldsWorkbookDialog dlg;
  dlg.CollectAllFields();
  ASSERT_EQ(dlg.Records().GetSize(), 1);
  CExcelCellFieldInfo record = dlg.Records()[0];
  EXPECT_EQ(dlg.ReplaceWorkbook(record, nullptr, _T("new/costs.xlsx")), 1);
  EXPECT_EQ(U(record.m_workbook), "new/costs.xlsx");
  EXPECT_EQ(codeOf(childIds[0]), "%<\\ExcelCell new/costs.xlsx:S:$B$2>%");
  EXPECT_EQ(dlg.ReplaceWorkbook(record, nullptr, _T("final/costs.xlsx")), 1);
  EXPECT_EQ(codeOf(childIds[0]), "%<\\ExcelCell final/costs.xlsx:S:$B$2>%");
  // The same workbook again, in any case, changes nothing and says nothing.
  EXPECT_EQ(dlg.ReplaceWorkbook(record, nullptr, _T("FINAL/costs.xlsx")), 0);
  EXPECT_THAT(boxes, IsEmpty());
}

// The list collected again after a replacement, before the drawing regenerates and after: it
// shows what each code holds, and another replacement in that row finds it.
TEST_F(WorkbooksManager, ListsCollectedAgainShowWhatTheCodesHold) {
  const AcDbObjectId text = addText(_T("Cost %<\\ExcelCell old/costs.xlsx:S:$B$2>%"));
  CExcelCellFieldsWorkbookDialog dlg;
  dlg.CollectAllFields();
  ASSERT_EQ(dlg.Records().GetSize(), 1);
  CExcelCellFieldInfo record = dlg.Records()[0];
  ASSERT_EQ(dlg.ReplaceWorkbook(record, nullptr, _T("new/costs.xlsx")), 1);

  CExcelCellFieldsWorkbookDialog again;
  again.CollectAllFields();
  EXPECT_THAT(rows(again), ElementsAre("new/costs.xlsx|S|$B$2"));
  record = again.Records()[0];
  EXPECT_EQ(again.ReplaceWorkbook(record, nullptr, _T("final/costs.xlsx")), 1);

  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, text, AcDb::kForRead), Acad::eOk);
  AcDbObjectId textField;
  ASSERT_EQ(entity->getField(_T("TEXT"), textField), Acad::eOk);
  entity->close();
  regenerate(textField);
  CExcelCellFieldsWorkbookDialog regenerated;
  regenerated.CollectAllFields();
  EXPECT_THAT(rows(regenerated), ElementsAre("final/costs.xlsx|S|$B$2"));
  record = regenerated.Records()[0];
  EXPECT_EQ(regenerated.ReplaceWorkbook(record, nullptr, _T("old/costs.xlsx")), 1);
  EXPECT_EQ(codeOf(childIds[0]), "%<\\ExcelCell old/costs.xlsx:S:$B$2>%");
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(WorkbooksManager, ACodeWithoutTheWorkbookOnceIsLeftAsItWas) {
  addText(_T("%<\\ExcelCell a.xlsx:a.xlsx:$B$2>%"));
  CExcelCellFieldsWorkbookDialog dlg;
  dlg.CollectAllFields();
  ASSERT_EQ(dlg.Records().GetSize(), 1);
  CExcelCellFieldInfo record = dlg.Records()[0];
  EXPECT_EQ(dlg.ReplaceWorkbook(record, nullptr, _T("b.xlsx")), 0);
  EXPECT_EQ(U(record.m_workbook), "a.xlsx");
  EXPECT_EQ(codeOf(childIds[0]), "%<\\ExcelCell a.xlsx:a.xlsx:$B$2>%");
  EXPECT_THAT(boxes,
              ElementsAre("Failed to find a.xlsx in the field code %<\\ExcelCell a.xlsx:a.xlsx:$B$2>%."));
  EXPECT_FALSE(dlg.Changed());
}

}  // namespace
