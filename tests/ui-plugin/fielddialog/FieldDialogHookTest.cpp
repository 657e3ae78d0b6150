// The Field dialog hook inside the host's Field dialog: the names it lists per category and
// language, the pages it owns while a dialog is open, editing a field of each kind, the code it
// hands back on a refresh, the field it creates on OK and what it forgets when the dialog ends.
#include "FieldDialogFixture.h"
#include "FieldKinds.h"
#include "resource.h"
#include "TableEditState.h"
#include "dbtable.h"
#include "standin_dbtext.h"

namespace {

using FieldDialogHook = FieldDialogTestBase;

struct NamesRow {
  LANGID lang;
  int category;
  std::vector<const char*> names;  // empty: nothing listed
  bool r19Only;
};

// clang-format off
const std::vector<const char*> kEnglish = {
  "TV Objects Length", "TV Objects Area", "TV Block Count", "TV Text File", "TV Excel Cell",
  "TV Table Cell", "TV Formula", "TV Defined Object"};
const std::vector<const char*> kJapanese = {
  "TV オブジェクトの長さ", "TV オブジェクトの面積", "TV ブロックの数", "TV テキストファイル",
  "TV Excelのセル", "TV 表のセル", "TV 計算式", "TV 定義されたオブジェクト"};
const UINT kIds[] = {72344, 72343, 72342, 72341, 72340, 72339, 72346, 72347};
// clang-format on

TEST_F(FieldDialogHook, ListsItsNamesPerCategoryAndLanguage) {
  // clang-format off
  const NamesRow rows[] = {
    {1033, 72345, kEnglish,  false},
    {1033, -1,    kEnglish,  false},
    {1033, 72339, {},        false},  // a field id is no category
    {1033, 0,     {},        false},
    {1041, 72345, kJapanese, true},   // release 16 ships English only
    {1041, -1,    kJapanese, true},
  };
  // clang-format on
  for (const NamesRow& r : rows) {
#ifdef TALLYVER_R16
    if (r.r19Only) continue;
#endif
    SCOPED_TRACE(testing::Message() << "language " << r.lang << " category " << r.category);
    ScopedLanguage lang(r.lang);
    CStringArray names;
    CUIntArray ids;
    names.Add(_T("earlier"));
    ids.Add(1);
    BOOL sort = FALSE;
    EXPECT_EQ(hook.ListFieldNames(r.category, 0, names, ids, sort), 1);
    const size_t served = r.names.empty() ? 0 : static_cast<size_t>(kFieldKindCount);
    ASSERT_EQ(static_cast<size_t>(names.GetSize()), served + 1);
    ASSERT_EQ(static_cast<size_t>(ids.GetSize()), served + 1);
    for (size_t i = 0; i < served; ++i) {
      EXPECT_EQ(U(names[static_cast<INT_PTR>(i) + 1]), r.names[i]);
      EXPECT_EQ(ids[static_cast<INT_PTR>(i) + 1], kIds[i]);
    }
    EXPECT_EQ(sort, served ? TRUE : FALSE);

    CStringArray categories;
    CUIntArray categoryIds;
    EXPECT_EQ(hook.ListFieldCategories(0, categories, categoryIds), 1);
    ASSERT_EQ(categories.GetSize(), 1);
    EXPECT_EQ(U(categories[0]), "Tallyver");
    EXPECT_EQ(categoryIds[0], 72345u);
  }
}

TEST_F(FieldDialogHook, ListsItsEvaluatorsAfterWhatTheArrayHeld) {
  CStringArray ids;
  ids.Add(_T("AcVar"));
  const int count = hook.ListEvaluatorIds(ids);
  EXPECT_EQ(count, static_cast<int>(ids.GetSize()));
  std::vector<std::string> got;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) got.push_back(U(ids[i]));
#ifdef TALLYVER_R16
  EXPECT_EQ(got, (std::vector<std::string>{"AcVar", "AcArea", "AcLength", "AcBlockCount", "TextField",
                                           "ExcelCell", "TableCell"}));
#else
  EXPECT_EQ(got, (std::vector<std::string>{"AcVar", "AcArea", "AcLength", "AcBlockCount", "TextField",
                                           "ExcelCell", "TableCell", "TvExpr", "AcDefinedObj"}));
#endif
}

TEST_F(FieldDialogHook, OwnsOnePagePerKindOnlyWhileTheDialogIsOpen) {
  std::vector<UINT> templates;
  std::vector<bool> shownAsItsPage;
  g_currentTableId = 77;
  run([&](CAcFdUiFieldDialog& d) {
    for (int i = 0; i < kFieldKindCount; ++i) {
      AsdkFieldOptionDialog* page = hook.PageOf(kFieldKinds[i].fieldId);
      ASSERT_NE(page, nullptr);
      CAcFdUiFieldOptionDialog* out = nullptr;
      hook.GetOptionDialogForField(kFieldKinds[i].fieldId, out);
      EXPECT_EQ(out, page);
      EXPECT_EQ(page->GetFieldDialog(), &d);
      EXPECT_EQ(page->GetFieldDialogHook(), &hook);
      // Each name shows its own page, a child of the dialog even when its template is a pop-up.
      ASSERT_TRUE(d.SelectField(kFieldKinds[i].fieldId, 72345));
      shownAsItsPage.push_back(d.GetOptionDialog() == page && page->GetParent() == &d &&
                               (page->GetStyle() & WS_CHILD) && !(page->GetStyle() & WS_POPUP));
      templates.push_back(templateIdOf(page));
    }
    CAcFdUiFieldOptionDialog* out = hook.PageOf(72344);
    EXPECT_EQ(hook.GetOptionDialogForField(72345, out), TRUE);  // the category is no field
    EXPECT_EQ(out, nullptr);
  });
  for (int i = 0; i < kFieldKindCount; ++i) {
    SCOPED_TRACE(kFieldKinds[i].fieldId);
    EXPECT_TRUE(shownAsItsPage[static_cast<size_t>(i)]);
    EXPECT_EQ(templates[static_cast<size_t>(i)], kFieldKinds[i].templateId);
    EXPECT_EQ(hook.PageOf(kFieldKinds[i].fieldId), nullptr);
  }
#ifdef TALLYVER_R16
  EXPECT_EQ(g_currentTableId, 77);  // that build keeps no table-edit state in the dialog
#else
  EXPECT_EQ(g_currentTableId, 0);
#endif
  g_currentTableId = 0;
  // The ended dialog is forgotten: a late refresh does not reach it.
  EXPECT_EQ(hook.RefreshFieldCode(), FALSE);
}

TEST_F(FieldDialogHook, EachNameShowsThePageOfItsOwnTemplate) {
  struct Row {
    UINT fieldId;
    UINT templateId;
    bool r19Only;
  };
  // clang-format off
  const Row rows[] = {
    {72344, IDD_LENGTH_OPTIONS,         false},
    {72343, IDD_AREA_OPTIONS,           false},
    {72342, IDD_BLOCKCOUNT_OPTIONS,     false},
    {72341, IDD_TEXT_FILE_OPTIONS,      false},  // a pop-up template
    {72340, IDD_EXCEL_CELL_OPTIONS,     false},  // a pop-up template
    {72339, IDD_TABLE_CELL_OPTIONS,     false},  // a pop-up template
    {72346, IDD_FORMULA_OPTIONS,        true},
    {72347, IDD_DEFINED_OBJECT_OPTIONS, true},   // a pop-up template
  };
  // clang-format on
  std::vector<UINT> shown;
  run([&](CAcFdUiFieldDialog& d) {
    for (const Row& r : rows) {
      if (!d.SelectField(r.fieldId, 72345)) {
        shown.push_back(0);
        continue;
      }
      CAcFdUiFieldOptionDialog* page = d.GetOptionDialog();
      shown.push_back(page ? templateIdOf(page) : 0);
    }
  });
  ASSERT_EQ(shown.size(), std::size(rows));
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(rows[i].fieldId);
#ifdef TALLYVER_R16
    if (rows[i].r19Only) {
      EXPECT_EQ(shown[i], 0u);  // no such name, no page
      continue;
    }
#endif
    EXPECT_EQ(shown[i], rows[i].templateId);
  }
}

TEST_F(FieldDialogHook, EditingAFieldSelectsItsKindInAnyCase) {
  struct Row {
    const char* evaluatorId;
    UINT fieldId;  // 0: not the hook's
    bool r19Only;
  };
  // clang-format off
  const Row rows[] = {
    {"AcLength",     72344, false},
    {"acarea",       72343, false},
    {"ACBLOCKCOUNT", 72342, false},
    {"textField",    72341, false},
    {"excelcell",    72340, false},
    {"TABLECELL",    72339, false},
    {"tvexpr",       72346, true},
    {"AcDefinedOBJ", 72347, true},
    {"AcVar",        0,     false},
    {"AcAreaX",      0,     false},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.evaluatorId);
#ifdef TALLYVER_R16
    const UINT expected = r.r19Only ? 0 : r.fieldId;
#else
    const UINT expected = r.fieldId;
#endif
    AcDbField field;
    field.setFieldCode(T((std::string("%<\\") + r.evaluatorId + ">%").c_str()));
    UINT selected = 0;
    CAcFdUiFieldOptionDialog* shown = nullptr;
    AsdkFieldOptionDialog* own = nullptr;
    BOOL again = FALSE;
    run(
        [&](CAcFdUiFieldDialog& d) {
          selected = currentField(d);
          shown = d.GetOptionDialog();
          own = expected ? hook.PageOf(expected) : nullptr;
          again = hook.SetFieldToEdit(&field);
        },
        &field);
    EXPECT_EQ(again, expected ? TRUE : FALSE);
    EXPECT_EQ(selected, expected ? expected : static_cast<UINT>(-1));
    EXPECT_EQ(shown, own);
  }
}

TEST_F(FieldDialogHook, RefreshKeepsATypedCodeThatIsNotBlank) {
  struct Row {
    const char* name;
    const char* typed;  // null: the user typed nothing
    const char* code;
  };
  // clang-format off
  const Row rows[] = {
    {"typed",        "  %<\\AcVar Date>% ", "%<\\AcVar Date>%"},
    {"blank typed",  "   ",                 "%<\\TableCell >%"},  // the page's code
    {"nothing typed", nullptr,              "%<\\TableCell >%"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BOOL refreshed = FALSE;
    std::string code;
    run([&](CAcFdUiFieldDialog& d) {
      ASSERT_EQ(userSelect(&d, IDC_FIELD_NAMES, _T("TV Table Cell")), "");
      if (r.typed) {
        ASSERT_EQ(userSetText(&d, IDC_FIELD_CODE, T(r.typed)), "");
      }
      refreshed = hook.RefreshFieldCode();
      code = U(d.GetFieldCode());
    });
    EXPECT_EQ(refreshed, TRUE);
    EXPECT_EQ(code, r.code);
  }
  // Without a selected field there is nothing to refresh.
  BOOL refreshed = TRUE;
  run([&](CAcFdUiFieldDialog& d) {
    userSetText(&d, IDC_FIELD_CODE, _T("typed"));
    refreshed = hook.RefreshFieldCode();
    EXPECT_EQ(U(d.GetFieldCode()), "typed");
  });
  EXPECT_EQ(refreshed, FALSE);
}

// OK on the area page's code as it opens: no evaluator loaded, one that refuses
// the code, one that takes it. A typed code never replaces the page's. The messages are
// built in code and read in English on a Japanese system too.
TEST_F(FieldDialogHook, OkCreatesTheFieldFromThePageOrSaysWhyNot) {
  struct Row {
    LANGID lang;
    bool loaded;
    int status;           // what the evaluator reports; 0: a value
    const char* message;  // empty: the field is created
  };
  // clang-format off
  const Row rows[] = {
    {1033, false, 0,                        "Evaluator is not found to evaluate the field"},
    {1041, false, 0,                        "Evaluator is not found to evaluate the field"},
    {1033, true,  AcDbField::kInvalidCode,  "Invalid field code"},
    {1041, true,  AcDbField::kSyntaxError,  "Invalid field code"},
    {1033, true,  0,                        ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.lang << " " << r.message);
    ScopedLanguage lang(r.lang);
    AreaEvaluator::status = r.status;
    ScopedAreaEvaluator evaluator(r.loaded);
    clearMessageBoxLog();
    bool stillOpen = false, focusInCode = false;
    AcDbField* out = reinterpret_cast<AcDbField*>(&hook);  // whatever the caller held
    BOOL created = FALSE;
    INT_PTR result = run([&](CAcFdUiFieldDialog& d) {
      ASSERT_TRUE(d.SelectField(72343, 72345));
      ASSERT_EQ(userSetText(&d, IDC_FIELD_CODE, _T("%<\\AcVar Date>%")), "");
      created = hook.CreateField(72343, out);
      stillOpen = !dialogEnded(d);
      focusInCode = CWnd::GetFocus() == d.GetFieldCodeEditCtrl();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stillOpen);
    if (*r.message) {
      EXPECT_TRUE(focusInCode);
      EXPECT_EQ(created, FALSE);
      EXPECT_EQ(out, nullptr);
      ASSERT_EQ(messageBoxLog().size(), 1u);
      EXPECT_EQ(messageBoxLog()[0].text, r.message);
      EXPECT_EQ(messageBoxLog()[0].type & 0xF, static_cast<UINT>(MB_OK));
    } else {
      EXPECT_EQ(created, TRUE);
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(U(standin::fieldCode(out, AcDbField::kFieldCode | AcDbField::kAddMarkers)), kEmptyAreaCode);
      EXPECT_EQ(out->evaluationOption(), AcDbField::kAutomatic);
      EXPECT_TRUE(messageBoxLog().empty());
      delete out;
    }
  }
}

}  // namespace

#ifndef TALLYVER_R16
namespace {

// The table whose cells are sub-selected becomes the table being edited; without one the state
// stays as it was.
TEST_F(FieldDialogHook, FindsTheTableWhoseCellsAreSubSelected) {
  auto table = [this](bool subSelected) {
    auto* t = new AcDbTable();
    t->setSize(2, 2);
    if (subSelected) t->setSubSelection(0, 1, 0, 0);
    return add(t);
  };
  table(false);
  g_currentTableId = 5;
  EXPECT_EQ(findSubSelectedTable(), 1);
  EXPECT_EQ(g_currentTableId, 5);
  AcDbObjectId picked = table(true);
  EXPECT_EQ(findSubSelectedTable(), 1);
  EXPECT_EQ(g_currentTableId, picked.asOldId());
  g_currentTableId = 0;
}

}  // namespace
#endif
