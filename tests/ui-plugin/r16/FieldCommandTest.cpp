// The release-16 Field command on a drawing: the Field dialog cancelled, a field with an empty
// value, a field placed by dragging its value text, the drag cancelled, paper space current,
// and a current space that cannot take the text. The dialog's field is deleted on every path.
#include "HostFixture.h"
#include "AcFdUi.h"
#include "r16/FieldCommand.h"
#include "resources/acadres.h"
#include "standin_dialogs.h"
#include "standin_dbtext.h"

namespace {

int g_fieldsMade = 0;
int g_fieldsDeleted = 0;
// What the test field shows; a later evaluation shows its new value.
CString g_value;

class CountedField : public AcDbField {
 public:
  explicit CountedField(const ACHAR* code) : AcDbField(code) { ++g_fieldsMade; }
  ~CountedField() override { ++g_fieldsDeleted; }
};

class ValueEvaluator : public AcFdFieldEvaluator {
 public:
  const ACHAR* evaluatorId() const override { return _T("TestValue"); }
  Acad::ErrorStatus evaluate(AcDbField*, int, AcDbDatabase*, AcFdFieldResult* result) override {
    AcValue value(g_value.GetString());
    return result->setFieldValue(&value);
  }
};

class ValueLoader : public AcFdFieldEvaluatorLoader {
 public:
  AcFdFieldEvaluator* getEvaluator(const ACHAR* id) override {
    return CString(id).CompareNoCase(_T("TestValue")) == 0 ? &m_evaluator : nullptr;
  }
  AcFdFieldEvaluator* findEvaluator(AcDbField*, const ACHAR*& id) override { return getEvaluator(id); }

 private:
  ValueEvaluator m_evaluator;
};

// One category with one field, made and evaluated on OK as a hook does.
class ValueHook : public CAcFdUiFieldDialogHook {
 public:
  int ListFieldCategories(int, CStringArray& names, CUIntArray& ids) override {
    names.Add(_T("Test"));
    ids.Add(1);
    return 1;
  }
  int ListFieldNames(int, int, CStringArray& names, CUIntArray& ids, BOOL& sort) override {
    names.Add(_T("Test Value"));
    ids.Add(7);
    sort = FALSE;
    return 1;
  }
  BOOL CreateField(UINT, AcDbField*& field) override {
    field = new CountedField(_T("%<\\TestValue>%"));
    field->evaluate(AcDbField::kDemand, GetDatabase());
    return TRUE;
  }
};

struct Row {
  const char* name;
  bool ok;                        // OK in the dialog, else Cancel
  const char* value;              // the field's value text
  bool paperSpace;                // TILEMODE 0
  bool spaceHeld;                 // the current space is open elsewhere: the text cannot be added
  std::vector<const char*> drag;  // answers to the insertion point prompt
  bool placed;                    // a text holding the field stands in the current space
};
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

class FieldCommand : public HostFixture, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    g_fieldsMade = g_fieldsDeleted = 0;
    acdbGetFieldEngine()->registerEvaluatorLoader(&m_loader);
    AcFdUiGetFieldManager()->RegisterFieldDialogHook(&m_hook);
  }
  void TearDown() override {
    AcFdUiGetFieldManager()->UnregisterFieldDialogHook(&m_hook);
    acdbGetFieldEngine()->unregisterEvaluatorLoader(&m_loader);
    standin::setDialogDriver(nullptr);
    HostFixture::TearDown();
  }
  void run(bool ok) {
    standin::setDialogDriver([ok](CDialog& d) {
      if (!ok) {
        standin::userClick(&d, IDCANCEL);
        return;
      }
      EXPECT_EQ(standin::userSelect(&d, IDC_FIELD_NAMES, _T("Test Value")), "");
      EXPECT_EQ(standin::userClick(&d, IDOK), "");
    });
    fieldCommand();
  }
  // The multiline texts of the block, erased ones left out.
  std::vector<AcDbObjectId> textsIn(AcDbObjectId blockId) {
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      if (AcDbMText::cast(e)) out.push_back(e->objectId());
      e->close();
    }
    delete it;
    block->close();
    return out;
  }
  static std::string contentsOf(AcDbObjectId id) {
    AcDbMText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) return "<not open>";
    ACHAR* c = text->contents();
    std::string out = U(c);
    acutDelString(c);
    text->close();
    return out;
  }

  ValueLoader m_loader;
  ValueHook m_hook;
};

TEST_P(FieldCommand, PlacesTheFieldOrNothingAndDeletesTheDialogsField) {
  const Row& row = GetParam();
  g_value = T(row.value);
  db->setTilemode(!row.paperSpace);
  for (const char* line : row.drag) input.push_back(T(line));
  AcDbBlockTableRecord* held = nullptr;
  if (row.spaceHeld) {
    ASSERT_EQ(acdbOpenObject(held, db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
  }

  run(row.ok);

  if (held) held->close();
  EXPECT_EQ(g_fieldsMade, row.ok ? 1 : 0);
  EXPECT_EQ(g_fieldsDeleted, g_fieldsMade) << "the dialog's field is deleted";
  EXPECT_TRUE(input.empty()) << "prompts read: every answer given and no more";
  const AcDbObjectId otherSpace = row.paperSpace ? db->modelSpaceId() : db->paperSpaceId();
  EXPECT_TRUE(textsIn(otherSpace).empty());
  std::vector<AcDbObjectId> texts = textsIn(db->currentSpaceId());
  if (!row.placed) {
    EXPECT_TRUE(texts.empty()) << "no text, visible or erased, is left";
    return;
  }
  ASSERT_EQ(texts.size(), 1u);
  AcDbMText* text = nullptr;
  ASSERT_EQ(acdbOpenObject(text, texts[0], AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(text->location().isEqualTo(AcGePoint3d(10, 5, 0)));
  AcDbObjectId fieldId;
  EXPECT_EQ(text->getField(_T("TEXT"), fieldId), Acad::eOk) << "the text holds the field, not its value";
  text->close();
  EXPECT_EQ(contentsOf(texts[0]), row.value);
  // The field stays live: a later evaluation shows the new value.
  g_value = _T("99");
  AcDbObjectIdArray ids;
  ids.append(texts[0]);
  acdbEvaluateFields(ids, AcDbField::kRegen, db);
  EXPECT_EQ(contentsOf(texts[0]), "99");
}

// clang-format off
const Row kRows[] = {
    {"Cancel",        false, "12.5", false, false, {},           false},
    {"EmptyValue",    true,  "",     false, false, {},           false},
    {"Placed",        true,  "12.5", false, false, {"10,5"},     true},
    {"DragCancelled", true,  "12.5", false, false, {"*CANCEL*"}, false},
    {"PaperSpace",    true,  "12.5", true,  false, {"10,5"},     true},   // TILEMODE 0
    {"SpaceHeld",     true,  "12.5", false, true,  {},           false},  // the append fails
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Release16, FieldCommand, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
