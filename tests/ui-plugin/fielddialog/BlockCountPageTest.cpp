// The block count page in the Field dialog over one drawing of blocks: the list and its source
// (the whole drawing or a window picked in it), the block filter dialog's OK and Cancel, the
// code the page builds and loads back, and what a cancelled pick or a loaded window leaves.
#include "FieldDialogFixture.h"
#include "AsdkBlockCntOptionDialog.h"
#include "BlockDrawing.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "TempPath.h"
#include "resource.h"
#include "registry_fixture.h"
#include "standin_registry.h"
#include "standin_dbtext.h"

namespace {

// Names the block count field to the dialog: show selects it by this id, and the hook finds its
// page and creates its field by it.
constexpr UINT kBlockCountId = 72342;

// Counts the names of the code and keeps its argument text as the evaluator does; a code without
// names is invalid.
class NameCountEvaluator : public AcFdFieldEvaluator {
 public:
  const ACHAR* evaluatorId() const override { return _T("AcBlockCount"); }
  // Stores the stripped code text as the field's data before any check, so even an empty code
  // leaves data the page can load back. The count is the number of names between the opening quote
  // and the next one, found as semicolons plus one: "BOX;DOOR" in quotes has one semicolon, a
  // count of 2. Only names matter, so layers, tag and window never change the count.
  Acad::ErrorStatus evaluate(AcDbField* field, int, AcDbDatabase*, AcFdFieldResult* result) override {
    CString text = standin::fieldCode(field, AcDbField::kEvaluatedChildren | AcDbField::kStripOptions);
    AcValue data(text.GetString());
    field->setData(_T("AcBlockCount Data"), &data);
    text.Trim();
    if (text.IsEmpty()) return result->setEvaluationStatus(16);
    const int end = text.Find(_T('"'), 1);
    const CString names = text.Mid(1, end - 1);
    Adesk::Int32 count = 1;
    for (int i = 0; i < names.GetLength(); ++i)
      if (names[i] == _T(';')) ++count;
    AcValue value(count);
    return result->setFieldValue(&value);
  }
};

// Hands out its one evaluator for "AcBlockCount" in any letter case and nothing for any other id;
// findEvaluator goes by the id alone and ignores the field.
class NameCountLoader : public AcFdFieldEvaluatorLoader {
 public:
  AcFdFieldEvaluator* getEvaluator(const ACHAR* id) override {
    return CString(id).CompareNoCase(_T("AcBlockCount")) == 0 ? &evaluator : nullptr;
  }
  AcFdFieldEvaluator* findEvaluator(AcDbField*, const ACHAR*& id) override { return getEvaluator(id); }
  // Owned by the loader, which the fixture registers in SetUp and unregisters in TearDown, so the
  // evaluator lives as long as the engine can reach it.
  NameCountEvaluator evaluator;
};

// Reads the check list in its shown order as "[x] NAME" or "[ ] NAME", so one vector comparison
// checks names, order and check marks together; the control at id is taken to be a CCheckListBox.
std::vector<std::string> checkList(CWnd* page, int id) {
  auto* list = static_cast<CCheckListBox*>(page->GetDlgItem(id));
  std::vector<std::string> items;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    items.push_back((list->GetCheck(i) ? "[x] " : "[ ] ") + U(text));
  }
  return items;
}

// The blocks the page lists for the whole drawing, all unchecked. Layer2 and Window1 begin like
// the layer and Window options, which the round-trip rows use to check that names are not read as
// options.
const std::vector<std::string> kDrawingBlocks = {"[ ] BOX",  "[ ] CHAIR",    "[ ] DOOR",    "[ ] Layer2",
                                                 "[ ] ROOM", "[ ] TABLEBLK", "[ ] Window1", "[ ] XR"};

// Each test gets its own registry file in a temporary folder, a registry root, a block drawing on
// the fixture's database and the name-count evaluator; TearDown undoes these in reverse order
// before the base class's own.
class BlockCountPage : public FieldDialogTestBase {
 protected:
  void SetUp() override {
    FieldDialogTestBase::SetUp();
    // Stored choices such as the nested box and the source go to this file, so no test sees
    // another's; TearDown points back to the session's file.
    setRegistryFile(m_temp.path() + "/registry.json");
    CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
    drawing = std::make_unique<CBlockDrawing>(db());
    // Registered so the page's evaluations reach NameCountEvaluator.
    acdbGetFieldEngine()->registerEvaluatorLoader(&m_loader);
  }
  void TearDown() override {
    acdbGetFieldEngine()->unregisterEvaluatorLoader(&m_loader);
    CRegistry::SetRoot(nullptr, _T(""));
    setRegistryFile(sessionRegistryFile());
    FieldDialogTestBase::TearDown();
  }
  // Selecting the field makes the dialog show the page; the hook hands it back, cast to the block
  // count page.
  AsdkBlockCntOptionDialog* show(CAcFdUiFieldDialog& d) {
    EXPECT_TRUE(d.SelectField(kBlockCountId, 72345));
    return static_cast<AsdkBlockCntOptionDialog*>(hook.PageOf(kBlockCountId));
  }
  // The page the dialog opened on for an edited field.
  AsdkBlockCntOptionDialog* edited(CAcFdUiFieldDialog& d) {
    // A dialog opened on an existing field shows the page without SelectField, so this only checks
    // that the dialog's current option page is the hook's one.
    auto* page = static_cast<AsdkBlockCntOptionDialog*>(hook.PageOf(kBlockCountId));
    EXPECT_EQ(d.GetOptionDialog(), page);
    return page;
  }
  // Checks the blocks and selects the last, which refreshes the code.
  static void checkBlocks(CWnd* page, std::vector<const ACHAR*> names) {
    for (const ACHAR* name : names) EXPECT_EQ(userCheckItem(page, IDC_BLOCK_LIST, name, true), "");
    // names.back() needs at least one name.
    EXPECT_EQ(userSelect(page, IDC_BLOCK_LIST, names.back()), "");
  }
  // Picks a window with these two corner answers (fewer cancel the pick).
  void pickWindow(CWnd* page, std::vector<const char*> corners) {
    // The answers are queued before the click because the pick reads them while the click is being
    // handled.
    answer(corners);
    EXPECT_EQ(userClick(page, IDC_PICK_WINDOW), "");
  }
  static bool enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // The model space handle as text, as the code writes it in \Space(...).
  std::string modelSpace() const { return U(standin::handleText(db()->modelSpaceId().handle())); }
  // The filter dialog: these layers unticked, the attribute box and its three texts, then OK or
  // Cancel; what it showed is kept.
  void filterWith(std::vector<const ACHAR*> offLayers, int attribute, const char* tag, const char* op,
                  const char* value, int button = IDOK) {
    // The handler runs later, when a click on the page opens the filter dialog, so it copies its
    // arguments; the char pointers must outlive that call, which the rows' string literals do.
    // attribute 1 ticks the box, 0 clears it, below 0 leaves it; a null text is left as the dialog
    // showed it.
    nested = [=](CDialog& dlg) {
      // ASSERT_EQ returns only from the handler, so a wrong dialog fails the test and nothing more
      // is done to it.
      ASSERT_EQ(templateIdOf(&dlg), IDD_BLOCK_FILTER);
      filterShown = describeDialog(&dlg);
      for (const ACHAR* layer : offLayers) EXPECT_EQ(userCheckItem(&dlg, IDC_LAYER_LIST, layer, false), "");
      if (attribute >= 0) {
        EXPECT_EQ(userCheck(&dlg, IDC_ATTRIBUTE, attribute == 1), "");
      }
      if (tag) {
        EXPECT_EQ(userSetText(&dlg, IDC_TAG, T(tag)), "");
      }
      if (op) {
        EXPECT_EQ(userSelect(&dlg, IDC_OPERATOR, T(op)), "");
      }
      if (value) {
        EXPECT_EQ(userSetText(&dlg, IDC_VALUE, T(value)), "");
      }
      EXPECT_EQ(userClick(&dlg, button), "");
    };
  }

  ScopedTempDir m_temp{"blockcountpage"};
  std::unique_ptr<CBlockDrawing> drawing;
  // What the last filter dialog showed, kept for checks made after run returns.
  std::string filterShown;

 private:
  NameCountLoader m_loader;
};

// The stored nested choice 1 is read when the page opens, so the box starts ticked though the user
// touched nothing; with no names checked the code is bare.
TEST_F(BlockCountPage, OpensWithTheDrawingsBlocksUncheckedAndTheStoredNestedChoice) {
  ASSERT_TRUE(CRegistry::WriteDword(TvReg::kProductKey, TvReg::kIncNestedBlock, 1));
  std::vector<std::string> listed;
  std::string code, shown;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkBlockCntOptionDialog* page = show(d);
    listed = checkList(page, IDC_BLOCK_LIST);
    code = U(d.GetFieldCode());
    shown = describeDialog(page);
  });
  // Layouts, anonymous blocks and unloaded or overlaid references are not offered.
  EXPECT_EQ(listed, kDrawingBlocks);
  EXPECT_EQ(code, "%<\\AcBlockCount >%");
  EXPECT_NE(shown.find("IDC_INCLUDE_NESTED check [x]"), std::string::npos) << shown;
#ifdef TALLYVER_R16
  // No source choice in release 16.
  EXPECT_EQ(shown.find("IDC_SOURCE_"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("IDC_PICK_WINDOW"), std::string::npos) << shown;
#else
  EXPECT_NE(shown.find("IDC_SOURCE_DRAWING radio (o)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("IDC_PICK_WINDOW button < (disabled)"), std::string::npos) << shown;
#endif
}

// Each row runs a whole dialog with BOX and DOOR checked, then the filter dialog. Every layer
// ticked and no layer ticked both write no \layer; only a proper subset does. A tag alone writes
// \op "=" and an empty \value; texts typed with the attribute box off, and any Cancel, add
// nothing.
TEST_F(BlockCountPage, ChecksCountAndTheFilterDialogsOkAndCancel) {
  struct Row {
    const char* what;
    std::vector<const ACHAR*> offLayers;
    int attribute;  // -1 leave the box
    const char *tag, *op, *value;
    int button;
    const char* options;  // after the names
  };
  // clang-format off
  const Row rows[] = {
    {"every layer is no filter",   {},                   -1, nullptr, nullptr, nullptr, IDOK, ""},
    {"no layer is no filter",      {_T("0"), _T("L1"), _T("L2")}, -1, nullptr, nullptr, nullptr, IDOK, ""},
    {"a proper subset",            {_T("L2")},           -1, nullptr, nullptr, nullptr, IDOK, " \\layer \"0;L1\""},
    {"an attribute",               {},                   1,  "SIZE",  ">=",    "10",    IDOK, " \\op \">=\" \\tag \"SIZE\" \\value \"10\""},
    {"a tag alone",                {},                   1,  "SIZE",  nullptr, nullptr, IDOK, " \\op \"=\" \\tag \"SIZE\" \\value \"\""},
    {"texts typed with the box off", {},                 0,  nullptr, nullptr, nullptr, IDOK, ""},
    {"cancel changes nothing",     {_T("L2")},           1,  "SIZE",  "<",     "3",     IDCANCEL, ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::string code, preview;
    // The handler must be set before run, since the filter button's click inside it opens the
    // dialog.
    filterWith(r.offLayers, r.attribute, r.tag, r.op, r.value, r.button);
    run([&](CAcFdUiFieldDialog& d) {
      AsdkBlockCntOptionDialog* page = show(d);
      checkBlocks(page, {_T("BOX"), _T("DOOR")});
      ASSERT_EQ(userClick(page, IDC_BLOCK_FILTER), "");
      code = U(d.GetFieldCode());
      preview = U(page->m_previewText);
      // The evaluator counts names only, so the count and preview stay 2 whatever the filter adds.
      EXPECT_EQ(page->m_count, 2);
    });
    EXPECT_EQ(code, std::string("%<\\AcBlockCount \"BOX;DOOR\"") + r.options + ">%");
    EXPECT_EQ(preview, "2");
  }
}

// While the Field dialog is up the host asks its page whether it keeps the focus (message 0x7101);
// the block count page says it does, and goes on working.
TEST_F(BlockCountPage, KeepsTheFocusWhenTheHostAsks) {
  constexpr UINT kAcadKeepFocus = 0x7101;
  LRESULT answer = -1;
  std::string code;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkBlockCntOptionDialog* page = show(d);
    answer = page->SendMessage(kAcadKeepFocus, 0, 0);
    // After answering, the page still checks items and rebuilds its code.
    checkBlocks(page, {_T("DOOR")});
    code = U(d.GetFieldCode());
  });
  EXPECT_EQ(answer, TRUE);
  EXPECT_EQ(code, "%<\\AcBlockCount \"DOOR\">%") << "the page works on as before";
}

// The dialog shows the page's filter as it stands: its layers ticked with case, the attribute
// texts, the operator the page's begins with; a layer the drawing lacks goes on OK.
TEST_F(BlockCountPage, FilterDialogShowsThePagesFilterAndDropsMissingLayers) {
  // Layers, tag and operator are put straight into the page's members; the dialog opens on them
  // and OK is pressed with nothing changed. Layers tick only on an exact match: "l1" ticks nothing
  // and writes no \layer, and "Gone" is not listed and drops out. The operator list marks with *
  // the first entry that begins with the page's operator: ">" picks ">", "!" picks "!=", empty
  // picks "=". With no tag the tag box is disabled.
  struct Row {
    std::vector<const char*> layers;
    const char *tag, *op;
    std::vector<const char*> shown;
    const char* options;  // after OK with nothing changed
  };
  // clang-format off
  const Row rows[] = {
    {{"L1", "Gone"}, "", "",
     {"IDC_LAYER_LIST checklist {[ ] 0, [x] L1, [ ] L2}", "IDC_ATTRIBUTE check [ ]", "IDC_TAG combo \"\" {Label, Legs, Serial, SIZE, Width} (disabled)"},
     " \\layer \"L1\""},
    {{"l1"}, "SIZE", ">",
     {"IDC_LAYER_LIST checklist {[ ] 0, [ ] L1, [ ] L2}", "IDC_ATTRIBUTE check [x]", "IDC_OPERATOR combo {=, *>, <, >=, <=, !=}"},
     " \\op \">\" \\tag \"SIZE\" \\value \"v\""},
    {{}, "size", "!",
     {"IDC_LAYER_LIST checklist {[x] 0, [x] L1, [x] L2}", "IDC_TAG combo \"size\"", "IDC_OPERATOR combo {=, >, <, >=, <=, *!=}"},
     " \\op \"!=\" \\tag \"size\" \\value \"v\""},
    {{}, "SIZE", "",
     {"IDC_OPERATOR combo {*=, >, <, >=, <=, !=}", "IDC_VALUE combo \"v\""},
     " \\op \"=\" \\tag \"SIZE\" \\value \"v\""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.options);
    std::string code;
    filterWith({}, -1, nullptr, nullptr, nullptr);
    run([&](CAcFdUiFieldDialog& d) {
      AsdkBlockCntOptionDialog* page = show(d);
      for (const char* layer : r.layers) page->m_layers.Add(T(layer));
      page->m_tag = T(r.tag);
      page->m_op = T(r.op);
      // Every row keeps the value v, written as \value "v" whenever a tag is set.
      page->m_value = _T("v");
      checkBlocks(page, {_T("DOOR")});
      ASSERT_EQ(userClick(page, IDC_BLOCK_FILTER), "");
      code = U(d.GetFieldCode());
    });
    for (const char* part : r.shown)
      EXPECT_NE(filterShown.find(part), std::string::npos) << part << "\n" << filterShown;
    EXPECT_EQ(code, std::string("%<\\AcBlockCount \"DOOR\"") + r.options + ">%");
  }
}

// The attribute box is ticked and the tag typed, then CBN_DROPDOWN is sent as an opening drop-down
// would send it, and the value combo's entries are read. Sorting is by text: "9.5" comes after
// "20". An empty or unknown tag leaves the list empty.
TEST_F(BlockCountPage, ValueListHoldsTheValuesOfTheTypedTag) {
  struct Row {
    const char* tag;
    std::vector<std::string> values;
  };
  const Row rows[] = {
      {"", {}},
      {"size", {"10", "20", "9.5", "Wide"}},  // tags without case; the list sorts
      {"Width", {"10", "20", "30"}},          // a dynamic property
      {"NOSUCH", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tag);
    std::vector<std::string> values;
    nested = [&](CDialog& dlg) {
      EXPECT_EQ(userCheck(&dlg, IDC_ATTRIBUTE, true), "");
      EXPECT_EQ(userSetText(&dlg, IDC_TAG, T(r.tag)), "");
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VALUE, CBN_DROPDOWN), 0);
      auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_VALUE));
      for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        values.push_back(U(text));
      }
    };
    // The click opens the filter dialog, whose handler reads the values.
    run([&](CAcFdUiFieldDialog& d) { ASSERT_EQ(userClick(show(d), IDC_BLOCK_FILTER), ""); });
    EXPECT_EQ(values, r.values);
  }
}

// Choices made on the page, the field created from them and loaded into a new dialog: the page
// builds the same code again.
TEST_F(BlockCountPage, BuildLoadBuildGivesTheSameCode) {
  // Each row builds a field on the page, creates it, and opens a second dialog on it; the code the
  // reloaded page builds must match the first. The rows cover a filtered attribute with an empty
  // value, names like an option with and without nested, and a suffix set through the additional
  // format dialog.
  struct Row {
    std::vector<const ACHAR*> blocks;
    std::vector<const ACHAR*> offLayers;
    const char *tag, *op, *value;
    bool nested;
    const char* suffix;
  };
  // clang-format off
  const Row rows[] = {
    {{_T("DOOR")},                {},         nullptr, nullptr, nullptr, false, nullptr},
    {{_T("BOX"), _T("Window1")},  {_T("0")},  "SIZE",  "<=",    "12",    true,  " u"},
    {{_T("Layer2"), _T("CHAIR")}, {_T("L2")}, "Width", "!=",    "",      false, nullptr},
    {{_T("Layer2")},              {},         nullptr, nullptr, nullptr, false, nullptr},  // a name like an option
    {{_T("Window1")},             {},         nullptr, nullptr, nullptr, true,  nullptr},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(U(r.blocks.back()));
    std::string built, reloaded;
    AcDbField* created = nullptr;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkBlockCntOptionDialog* page = show(d);
      checkBlocks(page, r.blocks);
      // Set inside run but before the click that opens the dialog; a null tag leaves the attribute
      // box as it was.
      filterWith(r.offLayers, r.tag ? 1 : -1, r.tag, r.op, r.value);
      ASSERT_EQ(userClick(page, IDC_BLOCK_FILTER), "");
      EXPECT_EQ(userCheck(page, IDC_INCLUDE_NESTED, r.nested), "");
      if (r.suffix) {
        // Replaces the filter handler for the next nested dialog, the additional format one; it
        // takes r by reference, which lives until run returns.
        nested = [&r](CDialog& dlg) {
          userSetText(&dlg, IDC_SUFFIX, T(r.suffix));
          EXPECT_EQ(userClick(&dlg, IDOK), "");
        };
        ASSERT_EQ(userClick(page, IDC_ADDITIONAL_FORMAT), "");
      }
      built = U(page->BuildFieldCode());
      EXPECT_EQ(U(d.GetFieldCode()), built);
      ASSERT_TRUE(hook.CreateField(kBlockCountId, created));
    });
    ASSERT_NE(created, nullptr);
    // No nested dialog is expected while reloading, so no handler is left to run.
    nested = nullptr;
    // The page last chose the other way: the field's own choice wins.
    CRegistry::WriteDword(TvReg::kProductKey, TvReg::kIncNestedBlock, r.nested ? 0 : 1);
    run(
        [&](CAcFdUiFieldDialog& d) {
          AsdkBlockCntOptionDialog* page = edited(d);
          reloaded = U(page->BuildFieldCode());
          // The count is the number of names, as NameCountEvaluator gives it.
          EXPECT_EQ(page->m_count, static_cast<Adesk::Int32>(r.blocks.size()));
        },
        created);
    // The created field belongs to the test once CreateField hands it back.
    delete created;
    EXPECT_EQ(reloaded, built);
  }
}

TEST_F(BlockCountPage, LoadingChecksListedNamesWithoutCaseAndAddsMissingOnes) {
  AcDbField field(_T("%<\\AcBlockCount \"door;Gone;box\" \\nested>%"));
  // Evaluating first stores the data text the page loads from.
  field.evaluate(AcDbField::kPreview, db());
  std::vector<std::string> listed;
  std::string code, dialogCode;
  run(
      [&](CAcFdUiFieldDialog& d) {
        AsdkBlockCntOptionDialog* page = edited(d);
        listed = checkList(page, IDC_BLOCK_LIST);
        dialogCode = U(d.GetFieldCode());
        code = U(page->BuildFieldCode());
      },
      &field);
  // Matching ignores case, so door and box check DOOR and BOX. Gone is added checked at its place
  // in the list, after DOOR. The page then writes the names as listed, BOX;DOOR;Gone.
  std::vector<std::string> expected = kDrawingBlocks;
  expected[0] = "[x] BOX";
  expected[2] = "[x] DOOR";
  expected.insert(expected.begin() + 3, "[x] Gone");
  EXPECT_EQ(listed, expected);
  // The dialog shows the field's own code; the page writes the list's names.
  EXPECT_EQ(dialogCode, "%<\\AcBlockCount \"door;Gone;box\" \\nested>%");
  EXPECT_EQ(code, "%<\\AcBlockCount \"BOX;DOOR;Gone\" \\nested>%");
}

TEST_F(BlockCountPage, LoadFieldAnswersWhatTheFieldHolds) {
  struct Row {
    const char* what;
    bool field;
    const ACHAR* key;
    bool text;
    int status;
  };
  // Each row pairs what the field holds with the status LoadField returns; data under another key
  // gives the same status as no data at all.
  const Row rows[] = {
      {"no field", false, nullptr, false, 0},
      {"no data", true, nullptr, false, 64},
      {"data under another key", true, _T("AcArea Data"), true, 64},
      {"data that is no text", true, _T("AcBlockCount Data"), false, 16},
      {"text data", true, _T("AcBlockCount Data"), true, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    int status = -1;
    AcDbField field;
    if (r.key) {
      AcValue data = r.text ? AcValue(_T("\"DOOR\"")) : AcValue(Adesk::Int32(3));
      field.setData(r.key, &data);
    }
    run([&](CAcFdUiFieldDialog& d) { status = show(d)->LoadField(r.field ? &field : nullptr); });
    EXPECT_EQ(status, r.status);
  }
}

// m_count is overwritten after the evaluation, so the format dialog must show the kept count, 7,
// not a new one, 3. The prefix n= gives the preview n=7 and the format %ps[n=,], prefix before the
// comma and suffix after.
TEST_F(BlockCountPage, AdditionalFormatShowsTheLastCountWithoutEvaluating) {
  std::string shownBefore, preview, code;
  nested = [&](CDialog& dlg) {
    ASSERT_EQ(templateIdOf(&dlg), IDD_ADDITIONAL_FORMAT);
    CString shown;
    dlg.GetDlgItemText(IDC_CURRENT_VALUE, shown);
    shownBefore = U(shown);
    userSetText(&dlg, IDC_PREFIX, _T("n="));
    EXPECT_EQ(userClick(&dlg, IDOK), "");
  };
  run([&](CAcFdUiFieldDialog& d) {
    AsdkBlockCntOptionDialog* page = show(d);
    checkBlocks(page, {_T("BOX"), _T("CHAIR"), _T("DOOR")});
    EXPECT_EQ(page->m_count, 3);
    page->m_count = 7;  // an evaluation would give 3 again
    ASSERT_EQ(userClick(page, IDC_ADDITIONAL_FORMAT), "");
    preview = U(page->m_previewText);
    code = U(d.GetFieldCode());
  });
  EXPECT_EQ(shownBefore, "7");
  EXPECT_EQ(preview, "n=7");
  EXPECT_EQ(code, "%<\\AcBlockCount \"BOX;CHAIR;DOOR\" \\f \"%ps[n=,]\">%");
}

}  // namespace

#ifndef TALLYVER_R16
namespace {

// Choosing the window source clears the list, the code's names and the page's filter, stores 1 as
// the source, enables the pick, and unticks and disables nested. A pick lists the blocks in the
// window. Going back to the drawing refills the whole list unchecked, stores 0, disables the pick
// and enables nested, left unticked.
TEST_F(BlockCountPage, SwitchingTheSourceEmptiesOrRefillsTheList) {
  std::vector<std::string> windowList, pickedList, backList;
  std::string windowCode, shownWindow, shownBack;
  // 9 is neither stored value, so a missing registry value cannot pass as 0 or 1; ReadDword
  // returns it by default.
  DWORD storedWindow = 9, storedBack = 9;
  filterWith({_T("L2")}, 1, "SIZE", ">", "1");
  run([&](CAcFdUiFieldDialog& d) {
    AsdkBlockCntOptionDialog* page = show(d);
    checkBlocks(page, {_T("DOOR")});
    ASSERT_EQ(userClick(page, IDC_BLOCK_FILTER), "");
    ASSERT_EQ(userCheck(page, IDC_INCLUDE_NESTED, true), "");
    ASSERT_EQ(userCheck(page, IDC_SOURCE_WINDOW, true), "");
    windowList = checkList(page, IDC_BLOCK_LIST);
    windowCode = U(d.GetFieldCode());
    shownWindow = describeDialog(page);
    storedWindow = CRegistry::ReadDword(TvReg::kProductKey, TvReg::kBlockSource, 9);
    EXPECT_TRUE(page->m_layers.GetSize() == 0 && page->m_tag.IsEmpty() && page->m_op.IsEmpty());
    pickWindow(page, {"-1,-1", "9.5,4.5"});
    pickedList = checkList(page, IDC_BLOCK_LIST);
    ASSERT_EQ(userCheck(page, IDC_SOURCE_DRAWING, true), "");
    backList = checkList(page, IDC_BLOCK_LIST);
    shownBack = describeDialog(page);
    storedBack = CRegistry::ReadDword(TvReg::kProductKey, TvReg::kBlockSource, 9);
  });
  EXPECT_TRUE(windowList.empty());
  EXPECT_EQ(windowCode, "%<\\AcBlockCount >%");
  EXPECT_EQ(storedWindow, 1u);
  for (const char* part :
       {"IDC_PICK_WINDOW button <\n", "IDC_INCLUDE_NESTED check [ ] Include nested blocks (disabled)"})
    EXPECT_NE(shownWindow.find(part), std::string::npos) << part << "\n" << shownWindow;
  EXPECT_EQ(pickedList, (std::vector<std::string>{"[ ] BOX", "[ ] DOOR"}));
  EXPECT_EQ(backList, kDrawingBlocks);
  EXPECT_EQ(storedBack, 0u);
  for (const char* part :
       {"IDC_PICK_WINDOW button < (disabled)", "IDC_INCLUDE_NESTED check [ ] Include nested blocks\n"})
    EXPECT_NE(shownBack.find(part), std::string::npos) << part << "\n" << shownBack;

  // The next dialog opens on the stored source, with nothing listed until a pick.
  CRegistry::WriteDword(TvReg::kProductKey, TvReg::kBlockSource, 1);
  std::vector<std::string> reopened;
  run([&](CAcFdUiFieldDialog& d) { reopened = checkList(show(d), IDC_BLOCK_LIST); });
  EXPECT_TRUE(reopened.empty());
}

// The filter dialog's caption follows the system language; the window pick's prompts, built in
// code, are English on every system.
TEST_F(BlockCountPage, CaptionFollowsTheLanguagePromptsStayEnglish) {
  // Each row sets the system language; the caption is what the filter dialog shows under it, while
  // both prompts are the same English text.
  struct Row {
    LANGID lang;
    const char *caption, *first, *other;
  };
  const Row rows[] = {
      {1033, "Block Filter", "\nSpecify first corner point:", "\nSpecify other corner point:"},
      {1041, "ブロックのフィルタ", "\nSpecify first corner point:", "\nSpecify other corner point:"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lang);
    ScopedLanguage lang(r.lang);
    std::string caption;
    nested = [&](CDialog& dlg) {
      CString text;
      dlg.GetWindowText(text);
      caption = U(text);
    };
    // Clears the printed text so printed() holds only this row's prompts.
    clearPrinted();
    run([&](CAcFdUiFieldDialog& d) {
      AsdkBlockCntOptionDialog* page = show(d);
      ASSERT_EQ(userClick(page, IDC_BLOCK_FILTER), "");
      ASSERT_EQ(userCheck(page, IDC_SOURCE_WINDOW, true), "");
      pickWindow(page, {"0,0", "1,1"});
    });
    EXPECT_EQ(caption, r.caption);
    EXPECT_NE(printed().find(r.first), std::string::npos) << printed();
    EXPECT_NE(printed().find(r.other), std::string::npos) << printed();
  }
}

// Named blocks inside the picked window are listed unchecked. After Check All the code adds \Space
// with the model space handle and \Window with the corners as typed, z set to 0 and their order
// kept, so 1234567.8,-0.1 stays the first corner though its x is larger.
TEST_F(BlockCountPage, WindowPicksListTheNamedBlocksInside) {
  struct Row {
    const char *first, *second;
    std::vector<std::string> listed;
    const char* window;  // as the code writes it
  };
  // clang-format off
  const Row rows[] = {
    {"-1,-1",     "9.5,4.5",       {"[ ] BOX", "[ ] DOOR"}, "-1,-1,0:9.5,4.5,0"},
    {"79,-1",     "91.5,3",    {"[ ] CHAIR"},           "79,-1,0:91.5,3,0"},  // representations and *U
    {"200,200",   "300,300",   {},                      "200,200,0:300,300,0"},
    {"1234567.8,-0.1", "-0.5,12345.678", {"[ ] BOX", "[ ] CHAIR", "[ ] DOOR", "[ ] Layer2", "[ ] ROOM", "[ ] TABLEBLK", "[ ] Window1", "[ ] XO", "[ ] XR", "[ ] XU"},
     "1234567.8,-0.1,0:-0.5,12345.678,0"},  // external references of every kind too
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.window);
    std::vector<std::string> listed;
    std::string code;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkBlockCntOptionDialog* page = show(d);
      ASSERT_EQ(userCheck(page, IDC_SOURCE_WINDOW, true), "");
      pickWindow(page, {r.first, r.second});
      listed = checkList(page, IDC_BLOCK_LIST);
      ASSERT_EQ(userClick(page, IDC_CHECK_ALL), "");
      code = U(d.GetFieldCode());
    });
    EXPECT_EQ(listed, r.listed);
    // With no names the code stays bare, so a window that lists nothing writes no \Space or
    // \Window.
    if (!r.listed.empty()) {
      EXPECT_NE(code.find(" \\Space(" + modelSpace() + ") \\Window(" + r.window + ")>%"), std::string::npos)
          << code;
    }
    // Both corner answers must be used up by the pick.
    EXPECT_EQ(unreadAnswers(), 0u);
  }
}

// A pick given up at either corner leaves the window, the list and the code as they were.
TEST_F(BlockCountPage, CancelledCornerLeavesTheWindowAsItWas) {
  // No answers cancels the pick at the first corner, one answer at the second.
  const std::vector<std::vector<const char*>> cancelled = {{}, {"100,100"}};
  for (const auto& corners : cancelled) {
    SCOPED_TRACE(corners.size());
    std::string before, after;
    std::vector<std::string> listBefore, listAfter;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkBlockCntOptionDialog* page = show(d);
      ASSERT_EQ(userCheck(page, IDC_SOURCE_WINDOW, true), "");
      pickWindow(page, {"-1,-1", "9.5,4.5"});
      checkBlocks(page, {_T("DOOR")});
      before = U(d.GetFieldCode());
      listBefore = checkList(page, IDC_BLOCK_LIST);
      pickWindow(page, corners);
      // Built straight from the page, so the dialog's earlier code cannot hide a change the
      // cancelled pick made.
      after = U(page->BuildFieldCode());
      listAfter = checkList(page, IDC_BLOCK_LIST);
    });
    EXPECT_EQ(before,
              "%<\\AcBlockCount \"DOOR\" \\Space(" + modelSpace() + ") \\Window(-1,-1,0:9.5,4.5,0)>%");
    EXPECT_EQ(after, before);
    EXPECT_EQ(listAfter, listBefore);
  }
}

// A field with a window opens the page on the window source with that window and its list; a new
// pick replaces both, and checking CHAIR writes the new window.
TEST_F(BlockCountPage, LoadedWindowFieldCanPickANewWindow) {
  AcDbField field(
      T(("%<\\AcBlockCount \"DOOR\" \\Space(" + modelSpace() + ") \\Window(-1,-1,0:9.5,4.5,0)>%").c_str()));
  field.evaluate(AcDbField::kPreview, db());
  std::string loaded, picked, shown;
  run(
      [&](CAcFdUiFieldDialog& d) {
        AsdkBlockCntOptionDialog* page = edited(d);
        loaded = U(page->BuildFieldCode());
        shown = describeDialog(page);
        pickWindow(page, {"79,-1", "91.5,3"});
        checkBlocks(page, {_T("CHAIR")});
        picked = U(d.GetFieldCode());
      },
      &field);
  EXPECT_EQ(loaded, "%<\\AcBlockCount \"DOOR\" \\Space(" + modelSpace() + ") \\Window(-1,-1,0:9.5,4.5,0)>%");
  EXPECT_NE(shown.find("IDC_SOURCE_WINDOW radio (o)"), std::string::npos) << shown;
  EXPECT_EQ(picked, "%<\\AcBlockCount \"CHAIR\" \\Space(" + modelSpace() + ") \\Window(79,-1,0:91.5,3,0)>%");
}

// The page opens on the source last chosen; a field that names no window is loaded over the
// whole drawing all the same, and loading chooses nothing for the next dialog.
TEST_F(BlockCountPage, FieldWithoutAWindowLoadsOverTheWholeDrawing) {
  // Storing the window source first shows that the field, not the stored choice, decides the
  // source; the stored value is still 1 afterwards.
  CRegistry::WriteDword(TvReg::kProductKey, TvReg::kBlockSource, 1);
  AcDbField field(_T("%<\\AcBlockCount \"DOOR\">%"));
  field.evaluate(AcDbField::kPreview, db());
  std::vector<std::string> listed;
  std::string code, shown;
  run(
      [&](CAcFdUiFieldDialog& d) {
        AsdkBlockCntOptionDialog* page = edited(d);
        listed = checkList(page, IDC_BLOCK_LIST);
        code = U(page->BuildFieldCode());
        shown = describeDialog(page);
      },
      &field);
  std::vector<std::string> expected = kDrawingBlocks;
  expected[2] = "[x] DOOR";
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(code, "%<\\AcBlockCount \"DOOR\">%");
  for (const char* part : {"IDC_SOURCE_DRAWING radio (o)", "IDC_PICK_WINDOW button < (disabled)",
                           "IDC_INCLUDE_NESTED check [ ] Include nested blocks\n"})
    EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
  EXPECT_EQ(CRegistry::ReadDword(TvReg::kProductKey, TvReg::kBlockSource, 9), 1u);
}

}  // namespace
#endif
