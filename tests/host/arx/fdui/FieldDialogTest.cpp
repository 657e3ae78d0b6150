// The host's Field dialog with a test hook: categories and names from the hook, the option page
// shown for a selected field, the code box and its dirty flag, OK creating the field through the
// hook (or staying open), editing a field, and the texts in both languages.
#include "SampleResources.h"
#include "standin_dialogs.h"
#include "standin_fielddialog.h"
#include "resources/acadres.h"
#include "tchar_test.h"
#include <gmock/gmock.h>
#include "standin_dbtext.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace standin;

namespace {

// Beta gets the lower id and is added first, so the test can see the list put Alpha first by name.
const int kCategory = 900;
const UINT kBeta = 901, kAlpha = 902;

// An option page built from the sample module's IDD_NUMBERS template. It records the ids it is
// told about and writes the code AcTestB 1 into the dialog.
class TestPage : public CAcFdUiFieldOptionDialog {
 public:
  TestPage(CAcFdUiFieldDialogHook* hook, CAcFdUiFieldDialog* dlg)
      : CAcFdUiFieldOptionDialog(hook, dlg, IDD_NUMBERS, sampleModule()) {}
  std::vector<UINT> selected;
  // Runs the base Create(parent) first, then creates the window from IDD_NUMBERS and returns only
  // that second result.
  BOOL Create(CWnd* parent) override {
    CAcFdUiFieldOptionDialog::Create(parent);
    return CAcFdUiFieldOptionDialog::Create(IDD_NUMBERS, parent);
  }
  void OnFieldSelected(UINT id) override {
    selected.push_back(id);
    GetFieldDialog()->SetFieldCode(_T("%<\\AcTestB 1>%"));
  }
};

// Records each hook call in order in calls. The page exists only between BeginFieldDialog and
// EndFieldDialog.
class TestHook : public CAcFdUiFieldDialogHook {
 public:
  std::vector<std::string> calls;
  std::unique_ptr<TestPage> page;
  bool refuseOk = false;

  // Offers one evaluator id, AcTestB, which is the kind the editing test expects to be taken.
  int ListEvaluatorIds(CStringArray& ids) override {
    ids.Add(_T("AcTestB"));
    return static_cast<int>(ids.GetSize());
  }
  // Calls the base first, then makes a fresh page bound to this dialog for the session.
  BOOL BeginFieldDialog(CAcFdUiFieldDialog* dlg, AcDbDatabase* db, int ctx) override {
    CAcFdUiFieldDialogHook::BeginFieldDialog(dlg, db, ctx);
    calls.push_back("begin");
    page.reset(new TestPage(this, dlg));
    return TRUE;
  }
  // The tests show result 1 for OK and 2 for cancel. The page is dropped here and recreated on the
  // next begin.
  BOOL EndFieldDialog(int result) override {
    CAcFdUiFieldDialogHook::EndFieldDialog(result);
    calls.push_back("end " + std::to_string(result));
    page.reset();
    return TRUE;
  }
  // Beta is selected only when the base accepts the field; the editing test shows that it accepts
  // AcTestB in any case and refuses AcOther.
  BOOL SetFieldToEdit(AcDbField* field) override {
    if (!CAcFdUiFieldDialogHook::SetFieldToEdit(field)) return FALSE;
    calls.push_back("edit");
    GetFieldDialog()->SelectField(kBeta, kCategory);
    return TRUE;
  }
  using CAcFdUiFieldDialogHook::ListFieldCategories;
  using CAcFdUiFieldDialogHook::ListFieldNames;
  int ListFieldCategories(CStringArray& names, CUIntArray& ids) override {
    names.Add(_T("Test"));
    ids.Add(kCategory);
    return 1;
  }
  // Category -1 stands for the *All entry. Names are added unsorted with sort set to TRUE, and the
  // list shows Alpha before Beta.
  int ListFieldNames(int cat, CStringArray& names, CUIntArray& ids, BOOL& sort) override {
    if (cat != kCategory && cat != -1) return 1;
    names.Add(_T("Beta"));
    ids.Add(kBeta);
    names.Add(_T("Alpha"));
    ids.Add(kAlpha);
    sort = TRUE;
    return 1;
  }
  // Only Beta has a page. For any other id, out is left unchanged and the dialog shows no page.
  BOOL GetOptionDialogForField(UINT id, CAcFdUiFieldOptionDialog*& out) override {
    if (id == kBeta) out = page.get();
    return TRUE;
  }
  // Passes Beta's selection on to the page, which is what puts AcTestB 1 into the code box.
  BOOL NotifyFieldSelected(UINT id) override {
    calls.push_back("selected " + std::to_string(id));
    if (id == kBeta && page) page->OnFieldSelected(id);
    return TRUE;
  }
  // When refuseOk is set this returns FALSE and leaves the field unset. Otherwise the new field
  // goes to the caller, who must delete it.
  BOOL CreateField(UINT id, AcDbField*& field) override {
    CAcFdUiFieldDialogHook::CreateField(id, field);
    calls.push_back("create " + std::to_string(id));
    if (refuseOk) return FALSE;
    field = new AcDbField(_T("%<\\AcTestB 2>%"));
    return TRUE;
  }
};

class FieldDialogTest : public ::testing::Test {
 protected:
  // The hook is registered for each test and unregistered in TearDown. Clearing the driver there
  // stops a later dialog from running this test's lambda.
  void SetUp() override { AcFdUiGetFieldManager()->RegisterFieldDialogHook(&hook); }
  void TearDown() override {
    AcFdUiGetFieldManager()->UnregisterFieldDialogHook(&hook);
    setDialogDriver(nullptr);
  }
  // Installs drive to run against the modal dialog and then opens the Field dialog. field is both
  // input, when editing, and output.
  INT_PTR run(std::function<void(CAcFdUiFieldDialog&)> drive, AcDbField*& field, BOOL edit = FALSE) {
    setDialogDriver([drive](CDialog& d) { drive(static_cast<CAcFdUiFieldDialog&>(d)); });
    return AcFdUiInvokeFieldDialog(field, edit, nullptr);
  }
  TestHook hook;
};

TEST_F(FieldDialogTest, ListsTheHooksCategoriesAndSortedNames) {
  std::string shown;
  AcDbField* field = nullptr;
  // The driver returns without pressing OK, so the dialog ends cancelled with 2 and no field.
  run([&](CAcFdUiFieldDialog& d) { shown = describeDialog(&d); }, field);
  EXPECT_THAT(shown, HasSubstr("IDC_FIELD_CATEGORY combo {*All, Test}"));
  EXPECT_THAT(shown, HasSubstr("IDC_FIELD_NAMES list {Alpha, Beta}"));
  EXPECT_THAT(hook.calls, ElementsAre("begin", "end 2"));
  EXPECT_EQ(field, nullptr);
}

TEST_F(FieldDialogTest, PickingANameShowsItsPageAndCode) {
  AcDbField* field = nullptr;
  std::string shown;
  UINT current = 0;
  int category = 0;
  run(
      [&](CAcFdUiFieldDialog& d) {
        EXPECT_EQ(userSelect(&d, IDC_FIELD_CATEGORY, _T("Test")), "");
        EXPECT_EQ(userSelect(&d, IDC_FIELD_NAMES, _T("Beta")), "");
        shown = describeDialog(&d);
        d.GetCurrentField(&current, &category);
        EXPECT_EQ(d.GetOptionDialog(), hook.page.get());
        EXPECT_EQ(U(d.GetFieldCode()), "%<\\AcTestB 1>%");
        EXPECT_FALSE(d.IsFieldCodeDirty());
        // Typing into the code box marks it dirty. Picking another name replaces the code and
        // clears the flag.
        userSetText(&d, IDC_FIELD_CODE, _T(" typed "));
        EXPECT_TRUE(d.IsFieldCodeDirty());
        EXPECT_EQ(userSelect(&d, IDC_FIELD_NAMES, _T("Alpha")), "");
        EXPECT_EQ(d.GetOptionDialog(), nullptr);  // Alpha has no page
        EXPECT_FALSE(d.IsFieldCodeDirty());
      },
      field);
  EXPECT_EQ(current, kBeta);
  EXPECT_EQ(category, kCategory);
  // Beta's page is embedded in the dialog, so its controls appear in the dump.
  EXPECT_THAT(shown, HasSubstr("[Numbers]\n    IDC_COUNT edit"));
  EXPECT_THAT(hook.calls, ElementsAre("begin", "selected 901", "selected 902", "end 2"));
}

TEST_F(FieldDialogTest, OkCreatesTheFieldThroughTheHook) {
  AcDbField* field = nullptr;
  INT_PTR result = run(
      [&](CAcFdUiFieldDialog& d) {
        // SelectField also notifies the hook, as the selected 901 entry in calls shows.
        d.SelectField(kBeta, kCategory);
        userClick(&d, IDOK);
      },
      field);
  EXPECT_EQ(result, IDOK);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(U(standin::fieldCode(field, AcDbField::kAddMarkers)), "%<\\AcTestB 2>%");
  delete field;
  EXPECT_THAT(hook.calls, ElementsAre("begin", "selected 901", "create 901", "end 1"));
}

TEST_F(FieldDialogTest, RefusedCreationKeepsTheDialogOpen) {
  hook.refuseOk = true;
  AcDbField* field = nullptr;
  bool open = false;
  INT_PTR result = run(
      [&](CAcFdUiFieldDialog& d) {
        // Alpha is picked under category -1. Because creation is refused, the dialog stays on top;
        // when the driver returns it ends cancelled.
        d.SelectField(kAlpha, -1);
        userClick(&d, IDOK);
        open = topDialog() == &d;
      },
      field);
  EXPECT_TRUE(open);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(field, nullptr);
}

TEST_F(FieldDialogTest, EditingSelectsTheFieldOfTheHooksEvaluator) {
  struct Row {
    const char* code;
    bool edited;
  };
  // Matching the hook's evaluator ignores case. A code of another kind selects nothing, which
  // leaves the current field at -1.
  for (Row r : {Row{"%<\\AcTestB 5>%", true}, Row{"%<\\actestb 5>%", true}, Row{"%<\\AcOther 5>%", false}}) {
    SCOPED_TRACE(r.code);
    hook.calls.clear();
    AcDbField existing(T(r.code));
    AcDbField* field = &existing;
    UINT current = 0;
    run([&](CAcFdUiFieldDialog& d) { d.GetCurrentField(&current); }, field, TRUE);
    // The run ends cancelled, so the caller's field pointer is left as it was.
    EXPECT_EQ(field, &existing);  // cancelled: left as it was
    EXPECT_EQ(current, r.edited ? kBeta : static_cast<UINT>(-1));
  }
}

// BeginEditorCommand hides both the dialog and its page, and CompleteEditorCommand shows the page
// again.
TEST_F(FieldDialogTest, PagePicksHideTheFieldDialog) {
  AcDbField* field = nullptr;
  std::vector<BOOL> visible;
  run(
      [&](CAcFdUiFieldDialog& d) {
        d.SelectField(kBeta, kCategory);
        d.BeginEditorCommand();
        visible.push_back(d.IsWindowVisible());
        visible.push_back(hook.page->IsWindowVisible());
        d.CompleteEditorCommand();
        visible.push_back(hook.page->IsWindowVisible());
      },
      field);
  EXPECT_THAT(visible, ElementsAre(FALSE, FALSE, TRUE));
}

TEST_F(FieldDialogTest, JapaneseTexts) {
  // Switches the resource language to 1041, Japanese, for the rest of this test.
  ScopedLanguage ja(1041);
  std::string shown;
  AcDbField* field = nullptr;
  run([&](CAcFdUiFieldDialog& d) { shown = describeDialog(&d); }, field);
  EXPECT_THAT(shown, HasSubstr("Dialog \"フィールド\""));
  EXPECT_THAT(shown, HasSubstr("{*すべて, Test}"));
  EXPECT_THAT(shown, HasSubstr("IDCANCEL button キャンセル"));
}

}  // namespace
