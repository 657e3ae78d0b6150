// The defined object page in the Field dialog over a store in a test registry: the drawings and
// objects it lists, the code it builds (incomplete until drawing, object and property are
// chosen), the preview of an object's text in a drawing on disk, the path type with its
// messages on the user's change only, and fields loaded back.
#include "FieldDialogFixture.h"

#include "AsdkDefinedObjectOptionDialog.h"
#include "DefinedObjectField.h"
#include "DefinedObjectSession.h"
#include "PathTypeChoice.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "TempPath.h"
#include "registry_fixture.h"
#include "resource.h"
#include "standin_registry.h"
#include <filesystem>
#include "standin_dbtext.h"

namespace {

// Identifies the defined object page: show() passes it to SelectField and PageOf, and the editing
// test finds the page by it without selecting the page first.
constexpr UINT kDefinedObjectId = 72347;
// What the page, the dialog and buildDefinedObjectCode give whenever the drawing, object or
// property is missing: the evaluator id, a blank and no argument.
const char* const kIncomplete = "%<\\AcDefinedObj >%";
// Expected text when Relative Path is chosen while the current drawing was never saved; the "never
// saved" row expects this single box, after which the path type falls back to Full Path.
const char* const kSaveFirst =
    "Current drawing must be saved before attaching a file with a relative path. The file will be assigned a "
    "Full path.";

// The argument text kept as the evaluator keeps it, and the object's text from the value
// service; an empty argument is an invalid code.
class ServiceEvaluator : public AcFdFieldEvaluator {
 public:
  // The same id the loader matches and the data key "AcDefinedObj Data" starts with, so fields
  // built from "%<\AcDefinedObj ...>%" codes reach this evaluator.
  const ACHAR* evaluatorId() const override { return _T("AcDefinedObj"); }
  // The argument text is stored as the field's data before it is checked, so even an invalid code
  // leaves text that LoadField can read back. EditingAFieldOpensThePageLoaded gets its field's
  // data only this way, from a field built from a code and evaluated on demand.
  Acad::ErrorStatus evaluate(AcDbField* field, int, AcDbDatabase*, AcFdFieldResult* result) override {
    const CString text = standin::fieldCode(field, AcDbField::kEvaluatedChildren | AcDbField::kStripOptions);
    AcValue data(text.GetString());
    field->setData(_T("AcDefinedObj Data"), &data);
    // The text is read as drawing|handle.property. The dot is searched from the bar on, so dots in
    // folder names stay in the drawing: for "/d/x.dwg|2F1.Contents" the bar is at 8 and the dot at
    // 12, giving drawing "/d/x.dwg", handle Mid(9, 3) = "2F1" and property "Contents".
    const int bar = text.Find(_T('|')), dot = text.Find(_T('.'), bar);
    // bar <= 0 covers both a missing bar (-1) and an empty drawing (bar at 0); these, and a
    // missing dot after the bar, end with the invalid status and set no value.
    if (bar <= 0 || dot < 0) return result->setEvaluationStatus(16);
    CString drawing = text.Left(bar), value;
    // A relative drawing such as "./x.dwg", as the Relative Path type writes it, is first resolved
    // against the current drawing.
    if (PathIsRelative(drawing)) drawing = resolveRelativeToDrawing(drawing);
    // Whatever text getDefinedObjectValue puts into value for that drawing, handle and property
    // becomes the field's shown value.
    getDefinedObjectValue(drawing, text.Mid(bar + 1, dot - bar - 1), text.Mid(dot + 1), value);
    AcValue shown(value.GetString());
    return result->setFieldValue(&shown);
  }
};

// SetUp registers it on the field engine and TearDown unregisters it first, so ServiceEvaluator
// answers defined object fields only while a fixture test runs.
class ServiceLoader : public AcFdFieldEvaluatorLoader {
 public:
  AcFdFieldEvaluator* getEvaluator(const ACHAR* id) override {
    // The id is compared without case; every other id gets null.
    return CString(id).CompareNoCase(_T("AcDefinedObj")) == 0 ? &evaluator : nullptr;
  }
  // The field is ignored: the evaluator is found by the id alone, through getEvaluator.
  AcFdFieldEvaluator* findEvaluator(AcDbField*, const ACHAR*& id) override { return getEvaluator(id); }
  // Owned by the loader, so the pointer getEvaluator hands out lives as long as the loader, which
  // the fixture keeps for the whole test.
  ServiceEvaluator evaluator;
};

// Collects every entry's text in the control's own order, so list expectations below give the
// order the page fills them in. Any control that is not a CListBox is read as a CComboBox.
std::vector<std::string> items(CWnd* page, int id) {
  std::vector<std::string> out;
  CWnd* control = page->GetDlgItem(id);
  if (auto* list = dynamic_cast<CListBox*>(control)) {
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      out.push_back(U(text));
    }
  } else {
    auto* combo = static_cast<CComboBox*>(control);
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString text;
      combo->GetLBText(i, text);
      out.push_back(U(text));
    }
  }
  return out;
}

// The selected item's text, or "" with none.
std::string selected(CWnd* page, int id) {
  CWnd* control = page->GetDlgItem(id);
  CString text;
  if (auto* list = dynamic_cast<CListBox*>(control)) {
    // LB_ERR means no selection; the text then stays empty and "" comes back.
    if (list->GetCurSel() != LB_ERR) list->GetText(list->GetCurSel(), text);
  } else if (auto* combo = static_cast<CComboBox*>(control); combo->GetCurSel() != CB_ERR) {
    combo->GetLBText(combo->GetCurSel(), text);
  }
  return U(text);
}

// Texts of every message box logged so far, in the order shown; tests that loop clear the log per
// row so each row sees only its own boxes.
std::vector<std::string> messages() {
  std::vector<std::string> out;
  for (const MessageBoxRecord& box : messageBoxLog()) out.push_back(box.text);
  return out;
}

// Each test gets a registry file of its own in a fresh temporary folder, so records written with
// store() are seen only by that test.
class DefinedObjectPage : public FieldDialogTestBase {
 protected:
  void SetUp() override {
    FieldDialogTestBase::SetUp();
    // The registry file moves into the temp folder before the root is set; TearDown clears the
    // root, then points back at the session's registry file.
    setRegistryFile(m_temp.path() + "/registry.json");
    CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
    // Emptied at both ends so nothing one test leaves in the session reaches the next.
    g_definedObjectSession.RemoveAll();
    acdbGetFieldEngine()->registerEvaluatorLoader(&m_loader);
  }
  void TearDown() override {
    acdbGetFieldEngine()->unregisterEvaluatorLoader(&m_loader);
    // Documents the test opened are closed and db() is worked on again before the registry root is
    // cleared.
    closeDrawings();
    g_definedObjectSession.RemoveAll();
    CRegistry::SetRoot(nullptr, _T(""));
    setRegistryFile(sessionRegistryFile());
    FieldDialogTestBase::TearDown();
  }
  // One value under the defined-object key per record: the value name is "drawing|handle|type" and
  // its data the description; an empty description lists the object by its handle alone, as "1A"
  // shows below.
  void store(const std::string& name, const char* description) {
    ASSERT_TRUE(CRegistry::WriteString(TvReg::kDefinedObjectKey, T(name.c_str()), T(description)));
  }
  std::string inDir(const char* name) const { return m_temp.path() + "/" + name; }
  // Selects the page in the dialog and returns the page window the hook holds for that id.
  AsdkDefinedObjectOptionDialog* show(CAcFdUiFieldDialog& d) {
    EXPECT_TRUE(d.SelectField(kDefinedObjectId, 72345));
    return static_cast<AsdkDefinedObjectOptionDialog*>(hook.PageOf(kDefinedObjectId));
  }
  // The current drawing as a document, saved under that name or never saved (null).
  void currentDrawing(const char* name) {
    newDocument();
    if (name) {
      // Saving gives the current drawing a file name in the temp folder, which relative paths are
      // then made against.
      ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->saveAs(T(inDir(name).c_str())), Acad::eOk);
    }
  }
  // The documents go; the test's drawing is the one worked on again.
  void closeDrawings() {
    closeAllDocuments();
    acdbHostApplicationServices()->setWorkingDatabase(db());
  }
  // A drawing on disk holding one text; its handle.
  std::string writeDrawing(const char* name, const char* text) {
    AcDbDatabase other;
    AcDbObjectId id = appendTo(other.modelSpaceId(), new AcDbText(AcGePoint3d(), T(text)));
    EXPECT_EQ(other.saveAs(T(inDir(name).c_str())), Acad::eOk);
    return U(standin::handleText(id.handle()));
  }
  // Drawing, object and property chosen as a user would, the property last.
  static void choose(CWnd* page, const std::string& drawing, const char* object) {
    EXPECT_EQ(userSelect(page, IDC_DEFINED_DRAWING, T(drawing.c_str())), "");
    EXPECT_EQ(userSelect(page, IDC_DEFINED_OBJECT, T(object)), "");
    EXPECT_EQ(userSelect(page, IDC_DEFINED_PROPERTY, _T("Contents")), "");
  }

  // Protected so tests build their own paths in it through m_temp.path() and inDir; SetUp puts the
  // registry file here too.
  ScopedTempDir m_temp{"defobjpage"};

 private:
  ServiceLoader m_loader;
};

TEST_F(DefinedObjectPage, AnEmptyStoreListsNoDrawingAndBuildsTheIncompleteCode) {
  // An empty store: no drawings, only Contents in the property list with nothing chosen, Full Path
  // as the default type, the incomplete code and no message box.
  std::vector<std::string> drawings, properties;
  std::string code, pathType, property;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkDefinedObjectOptionDialog* page = show(d);
    drawings = items(page, IDC_DEFINED_DRAWING);
    properties = items(page, IDC_DEFINED_PROPERTY);
    property = selected(page, IDC_DEFINED_PROPERTY);
    pathType = selected(page, IDC_PATH_TYPE);
    code = U(page->BuildFieldCode());
  });
  EXPECT_TRUE(drawings.empty());
  EXPECT_EQ(properties, std::vector<std::string>{"Contents"});
  EXPECT_EQ(property, "");
  EXPECT_EQ(pathType, "Full Path");
  EXPECT_EQ(code, kIncomplete);
  EXPECT_TRUE(messages().empty());
}

TEST_F(DefinedObjectPage, ListsEachDrawingOnceAndTheChosenDrawingsObjects) {
  // Four records over three spellings of one drawing plus one other drawing; "1A" has no
  // description, so it is listed as its handle alone.
  store("/d/A.dwg|2F1|Attribute", "door");
  store("/d/a.dwg|1A|Text", "");
  store("/d/b.dwg|30|M Text", "room");
  store("/d/A.DWG|4B|Text", "window");
  std::vector<std::string> drawings, objectsOfA, objectsOfB;
  std::string afterDrawing, afterObject, afterOtherDrawing;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkDefinedObjectOptionDialog* page = show(d);
    drawings = items(page, IDC_DEFINED_DRAWING);
    // The property is chosen first, so the code is complete as soon as drawing and object are set.
    ASSERT_EQ(userSelect(page, IDC_DEFINED_PROPERTY, _T("Contents")), "");
    ASSERT_EQ(userSelect(page, IDC_DEFINED_DRAWING, _T("/d/b.dwg")), "");
    objectsOfB = items(page, IDC_DEFINED_OBJECT);
    ASSERT_EQ(userSelect(page, IDC_DEFINED_DRAWING, _T("/d/A.dwg")), "");
    objectsOfA = items(page, IDC_DEFINED_OBJECT);
    // A drawing but no object yet: still the incomplete code.
    afterDrawing = U(d.GetFieldCode());
    ASSERT_EQ(userSelect(page, IDC_DEFINED_OBJECT, _T("2F1 - door")), "");
    afterObject = U(d.GetFieldCode());
    // Another drawing empties the object choice again.
    ASSERT_EQ(userSelect(page, IDC_DEFINED_DRAWING, _T("/d/b.dwg")), "");
    afterOtherDrawing = U(d.GetFieldCode());
    EXPECT_EQ(selected(page, IDC_DEFINED_OBJECT), "");
  });
  // Drawings compare without case: the first spelling met is the one listed.
  ASSERT_EQ(drawings.size(), 2u);
  // /d/b.dwg comes second, after the single entry that stands for /d/A.dwg, /d/a.dwg and /d/A.DWG
  // together.
  EXPECT_EQ(drawings[1], "/d/b.dwg");
  EXPECT_EQ(objectsOfB, std::vector<std::string>{"30 - room"});
  // Objects of all three spellings gather under the chosen one, each as "handle - description" or
  // the handle alone.
  EXPECT_EQ(objectsOfA, (std::vector<std::string>{"1A", "2F1 - door", "4B - window"}));
  EXPECT_EQ(afterDrawing, kIncomplete);
  // The code writes the drawing as chosen in the list, "/d/A.dwg", and the handle cut from the
  // item text "2F1 - door".
  EXPECT_EQ(afterObject, "%<\\AcDefinedObj /d/A.dwg|2F1.Contents>%");
  EXPECT_EQ(afterOtherDrawing, kIncomplete);
}

TEST_F(DefinedObjectPage, PreviewShowsTheObjectsTextAndHandsTheCodeToTheDialog) {
  // The same handle is stored for a drawing written to disk and for gone.dwg, which is never
  // written; both rows must give the same code, and only their previews differ.
  const std::string handle = writeDrawing("other.dwg", "Room 101");
  store(inDir("other.dwg") + "|" + handle + "|Text", "room");
  store(inDir("gone.dwg") + "|" + handle + "|Text", "");
  struct Row {
    const char* drawing;
    std::string object;
    std::string preview;
  } rows[] = {
      {"other.dwg", handle + " - room", "Room 101"},
      {"gone.dwg", handle, "Cannot find " + inDir("gone.dwg") + "."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.drawing);
    std::string preview, code, built;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkDefinedObjectOptionDialog* page = show(d);
      choose(page, inDir(r.drawing), r.object.c_str());
      // The member and the preview control must agree, so the test reads both.
      preview = U(page->m_previewText);
      CString shown;
      page->GetDlgItemText(IDC_PREVIEW, shown);
      EXPECT_EQ(U(shown), preview);
      code = U(d.GetFieldCode());
      built = U(page->BuildFieldCode());
    });
    EXPECT_EQ(preview, r.preview);
    EXPECT_EQ(code, "%<\\AcDefinedObj " + inDir(r.drawing) + "|" + handle + ".Contents>%");
    // The page's own build must match the code it handed to the dialog.
    EXPECT_EQ(built, code);
  }
}

// The code builder alone: a missing part gives the incomplete code; the handle is the item up
// to its first blank.
TEST(DefinedObjectCode, BuiltFromDrawingObjectItemAndProperty) {
  struct Row {
    const char *drawing, *item, *property, *code;
  } rows[] = {
      {"/d/a.dwg", "2F1 - door", "Contents", "%<\\AcDefinedObj /d/a.dwg|2F1.Contents>%"},
      {"./a.dwg", "2F1", "Contents", "%<\\AcDefinedObj ./a.dwg|2F1.Contents>%"},
      {"/d/a.dwg", " 2F1", "Contents",
       "%<\\AcDefinedObj /d/a.dwg| 2F1.Contents>%"},  // a leading blank is no end
      {"/d/a.dwg", "FFFFFFFFFFFFFFF0", "Contents", "%<\\AcDefinedObj /d/a.dwg|FFFFFFFFFFFFFFF0.Contents>%"},
      {"", "2F1", "Contents", "%<\\AcDefinedObj >%"},
      {"/d/a.dwg", "", "Contents", "%<\\AcDefinedObj >%"},
      {"/d/a.dwg", "2F1", "", "%<\\AcDefinedObj >%"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    // The three parts are joined as "drawing|handle.property" inside the code; any empty part
    // gives the incomplete code, and a relative drawing like "./a.dwg" is written as given.
    EXPECT_EQ(U(buildDefinedObjectCode(T(r.drawing), T(r.item), T(r.property))), r.code);
  }
  // definedObjectItem builds the list text the builder cuts back: the handle, then " - " and the
  // description, or the handle alone when the description is empty.
  EXPECT_EQ(U(definedObjectItem(_T("2F1"), _T(""))), "2F1");
  EXPECT_EQ(U(definedObjectItem(_T("2F1"), _T("door"))), "2F1 - door");
}

TEST(DefinedObjectCode, StoredTextSplitsAtTheFirstBarAndTheLastDot) {
  struct Row {
    const char *text, *drawing, *handle, *property;
  } rows[] = {
      {"/d/a.b/x.dwg|2F1.Contents", "/d/a.b/x.dwg", "2F1", "Contents"},
      {"./x.dwg|2F1.Contents", "./x.dwg", "2F1", "Contents"},
      {"/d/x.dwg|2F1.a.Contents", "/d/x.dwg", "2F1.a", "Contents"},  // typed by hand: no such handle
      {"/d/x.dwg|2F1.", "/d/x.dwg", "2F1", ""},
      {"/d/x.dwg|2F1", "/d/x.dwg", "", ""},
      {"/d/x.dwg|.Contents", "/d/x.dwg", "", ""},
      {" /d/x.dwg|2F1.Contents ", " /d/x.dwg", "2F1", "Contents "},  // not trimmed
      {"|2F1.Contents", "", "", ""},
      {"/d/x.dwg", "", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // The outputs start as "x" so each row proves all three are overwritten, to "" where a part is
    // missing.
    CString drawing = _T("x"), handle = _T("x"), property = _T("x");
    // Trace of "/d/x.dwg|2F1.a.Contents": the first bar gives drawing "/d/x.dwg", and the last dot
    // splits "2F1.a" from "Contents". With no bar or an empty drawing all three come back empty;
    // with no dot, or a dot right after the bar, the drawing stays but handle and property are
    // empty.
    splitDefinedObjectData(T(r.text), drawing, handle, property);
    EXPECT_EQ(U(drawing), r.drawing);
    EXPECT_EQ(U(handle), r.handle);
    EXPECT_EQ(U(property), r.property);
  }
}

TEST_F(DefinedObjectPage, PathTypeWithoutADrawingSaysInvalidDwgFile) {
  store("/d/a.dwg|2F1|Text", "");
  std::string code;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkDefinedObjectOptionDialog* page = show(d);
    // Relative Path with no drawing chosen raises one information box with an OK button, and the
    // dialog is handed no code at all, so GetFieldCode stays "".
    ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Relative Path")), "");
    code = U(d.GetFieldCode());
  });
  ASSERT_EQ(messages(), std::vector<std::string>{"Invalid dwg file."});
  EXPECT_EQ(messageBoxLog()[0].caption, "Norvane Tallyver");
  EXPECT_EQ(messageBoxLog()[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  // Nothing else: the dialog was not given a code.
  EXPECT_EQ(code, "");
}

// The relative path type over drawings of the store: made relative to the saved current
// drawing, refused for a drawing never saved, and back to full when no relative path can be
// made. Messages come from the change, never from a later refresh of the code.
TEST_F(DefinedObjectPage, RelativePathTypeOnTheUsersChange) {
  struct Row {
    const char* what;
    const char* current;  // null: never saved
    const char* drawing;  // in the temporary folder unless it starts with '!'
    const char* stored;   // the drawing as the code writes it; "" the full path
    std::vector<std::string> shown;
    const char* pathType;
  };
  const std::string failed =
      "Failed to create a relative path from " + inDir("plan.dwg") + " to typed/x.dwg.";
  // clang-format off
  const Row rows[] = {
    {"beside the drawing",   "plan.dwg", "x.dwg",      "./x.dwg",      {}, "Relative Path"},
    {"in a sub-folder",      "plan.dwg", "sub/x.dwg",  "./sub/x.dwg",  {}, "Relative Path"},
    {"never saved",          nullptr,    "x.dwg",      "",             {kSaveFirst}, "Full Path"},
    {"no relative path",     "plan.dwg", "!typed/x.dwg", "typed/x.dwg", {failed}, "Full Path"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A leading '!' marks a path used as written instead of placed in the temp folder;
    // "typed/x.dwg" is itself relative, so no relative path from plan.dwg can be made to it, the
    // type falls back to Full Path and the code writes the drawing as stored.
    const std::string drawing = r.drawing[0] == '!' ? std::string(r.drawing + 1) : inDir(r.drawing);
    store(drawing + "|2F1|Text", "");
    // A null name leaves a new document that was never saved.
    currentDrawing(r.current);
    // Cleared after the setup so only boxes raised inside the dialog are counted.
    clearMessageBoxLog();
    std::string code, pathType;
    std::vector<std::string> shownByChange;
    size_t shownByRefresh = 0;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkDefinedObjectOptionDialog* page = show(d);
      choose(page, drawing, "2F1");
      ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Relative Path")), "");
      shownByChange = messages();
      pathType = selected(page, IDC_PATH_TYPE);
      code = U(page->BuildFieldCode());
      // Builds the code again through the hook; any box this raised would show as growth of the
      // log past shownByChange.
      hook.RefreshFieldCode();
      EXPECT_EQ(U(d.GetFieldCode()), code);
      shownByRefresh = messageBoxLog().size() - shownByChange.size();
    });
    EXPECT_EQ(shownByChange, r.shown);
    EXPECT_EQ(shownByRefresh, 0u);
    EXPECT_EQ(pathType, r.pathType);
    EXPECT_EQ(code,
              "%<\\AcDefinedObj " + std::string(*r.stored ? r.stored : drawing.c_str()) + "|2F1.Contents>%");
    // Each row closes its documents and deletes its record, so the next row starts without the
    // last row's current drawing or its drawing in the list.
    closeDrawings();
    CRegistry::DeleteValue(TvReg::kDefinedObjectKey, T((drawing + "|2F1|Text").c_str()));
  }
}

// Choosing another drawing while the relative type stands makes that drawing's path relative.
TEST_F(DefinedObjectPage, AnotherDrawingKeepsTheRelativeTypeAndFullPathWritesTheFullPath) {
  store(inDir("x.dwg") + "|2F1|Text", "");
  // y/z.dwg sits in a sub-folder of the temp folder, so relative to plan.dwg it becomes
  // "./y/z.dwg".
  store(inDir("y/z.dwg") + "|10|Text", "");
  currentDrawing("plan.dwg");
  std::string relativeX, relativeZ, full;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkDefinedObjectOptionDialog* page = show(d);
    choose(page, inDir("x.dwg"), "2F1");
    ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Relative Path")), "");
    relativeX = U(d.GetFieldCode());
    // The relative type stays set across the new choice and applies to the newly chosen drawing.
    choose(page, inDir("y/z.dwg"), "10");
    relativeZ = U(d.GetFieldCode());
    ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Full Path")), "");
    // Back on Full Path the code writes the chosen drawing's full path; neither change raises a
    // box.
    full = U(page->BuildFieldCode());
  });
  EXPECT_EQ(relativeX, "%<\\AcDefinedObj ./x.dwg|2F1.Contents>%");
  EXPECT_EQ(relativeZ, "%<\\AcDefinedObj ./y/z.dwg|10.Contents>%");
  EXPECT_EQ(full, "%<\\AcDefinedObj " + inDir("y/z.dwg") + "|10.Contents>%");
  EXPECT_TRUE(messages().empty());
}

// LoadField on fields that hold no usable drawing: nothing changes, and only an empty drawing
// says so.
TEST_F(DefinedObjectPage, LoadFieldRefusesFieldsWithoutADrawing) {
  store("/d/a.dwg|2F1|Text", "");
  struct Row {
    const char* what;
    bool field;
    bool text;
    const char* data;  // null: no data
    std::vector<std::string> shown;
  } rows[] = {
      {"no field", false, true, nullptr, {}},
      {"no data", true, true, nullptr, {}},
      {"data that is no text", true, false, "", {}},
      {"empty drawing", true, true, "|2F1.Contents", {"The dwg file name is empty."}},
      {"no bar", true, true, "/d/a.dwg", {"The dwg file name is empty."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    AcDbField field;
    if (r.data) {
      // Rows whose text flag is false store an integer value instead of text.
      AcValue data = r.text ? AcValue(T(r.data)) : AcValue(Adesk::Int32(3));
      field.setData(_T("AcDefinedObj Data"), &data);
    }
    clearMessageBoxLog();
    int status = -1;
    std::vector<std::string> drawings;
    std::string drawing, code;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkDefinedObjectOptionDialog* page = show(d);
      // The "no field" row passes a null field.
      status = page->LoadField(r.field ? &field : nullptr);
      drawings = items(page, IDC_DEFINED_DRAWING);
      drawing = selected(page, IDC_DEFINED_DRAWING);
      code = U(page->BuildFieldCode());
    });
    // Every row gives status 0; only rows whose text holds no drawing raise "The dwg file name is
    // empty.": an empty drawing, and text without a bar, which splits to nothing.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages(), r.shown);
    // The store still fills the drawing list, but nothing is selected and the code stays
    // incomplete.
    EXPECT_EQ(drawings, std::vector<std::string>{"/d/a.dwg"});
    EXPECT_EQ(drawing, "");
    EXPECT_EQ(code, kIncomplete);
  }
}

TEST_F(DefinedObjectPage, LoadFieldSelectsTheStoredChoices) {
  store(inDir("x.dwg") + "|2F1|Attribute", "door");
  store(inDir("x.dwg") + "|1A|Text", "");
  currentDrawing("plan.dwg");
  struct Row {
    const char* what;
    std::string data;
    std::vector<std::string> drawings;
    std::string drawing, object;
    std::vector<std::string> objects;
    const char* pathType;
    std::string code;
  };
  // x is in the store and y never is; both are full paths in the temp folder, next to plan.dwg.
  const std::string x = inDir("x.dwg"), y = inDir("y.dwg");
  // clang-format off
  const Row rows[] = {
    {"a record with a description", x + "|2f1.Contents", {x}, x, "2F1 - door", {"1A", "2F1 - door"}, "Full Path",
     "%<\\AcDefinedObj " + x + "|2F1.Contents>%"},
    {"a record without one", x + "|1A.Contents", {x}, x, "1A", {"1A", "2F1 - door"}, "Full Path",
     "%<\\AcDefinedObj " + x + "|1A.Contents>%"},
    {"an object not in the store", x + "|FFFFFFFFFFFFFFF0.Contents", {x}, x, "FFFFFFFFFFFFFFF0",
     {"1A", "2F1 - door", "FFFFFFFFFFFFFFF0"}, "Full Path", "%<\\AcDefinedObj " + x + "|FFFFFFFFFFFFFFF0.Contents>%"},
    {"a drawing not in the store", y + "|10.Contents", {x, y}, y, "10", {"10"}, "Full Path",
     "%<\\AcDefinedObj " + y + "|10.Contents>%"},
    {"a relative drawing", "./x.dwg|2F1.Contents", {x}, x, "2F1 - door", {"1A", "2F1 - door"}, "Relative Path",
     "%<\\AcDefinedObj ./x.dwg|2F1.Contents>%"},
    {"a drawing above", "../" + std::filesystem::path(m_temp.path()).filename().string() + "/x.dwg|1A.Contents",
     {x}, x, "1A", {"1A", "2F1 - door"}, "Relative Path", "%<\\AcDefinedObj ./x.dwg|1A.Contents>%"},
    {"no property", x + "|1A.", {x}, x, "1A", {"1A", "2F1 - door"}, "Full Path",
     "%<\\AcDefinedObj " + x + "|1A.Contents>%"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    AcDbField field;
    // Row traces: "2f1" in lower case selects the stored "2F1 - door" and the code writes "2F1"; a
    // handle or drawing not in the store is added after the stored ones; "./x.dwg" resolves
    // against plan.dwg to x with Relative Path selected; "../<temp folder>/x.dwg" reaches the same
    // x and is written back as "./x.dwg"; "x|1A." with no property still selects Contents.
    AcValue data(T(r.data.c_str()));
    field.setData(_T("AcDefinedObj Data"), &data);
    clearMessageBoxLog();
    int status = -1;
    std::vector<std::string> drawings, objects;
    std::string drawing, object, property, pathType, code, dialogCode;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkDefinedObjectOptionDialog* page = show(d);
      status = page->LoadField(&field);
      drawings = items(page, IDC_DEFINED_DRAWING);
      objects = items(page, IDC_DEFINED_OBJECT);
      drawing = selected(page, IDC_DEFINED_DRAWING);
      object = selected(page, IDC_DEFINED_OBJECT);
      property = selected(page, IDC_DEFINED_PROPERTY);
      pathType = selected(page, IDC_PATH_TYPE);
      code = U(page->BuildFieldCode());
      dialogCode = U(d.GetFieldCode());
    });
    // Status 1 with no message for every row, and the page's own code must match the dialog's.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(drawings, r.drawings);
    EXPECT_EQ(drawing, r.drawing);
    EXPECT_EQ(objects, r.objects);
    EXPECT_EQ(object, r.object);
    EXPECT_EQ(property, "Contents");
    EXPECT_EQ(pathType, r.pathType);
    EXPECT_EQ(code, r.code);
    EXPECT_EQ(dialogCode, r.code);
  }
}

// A field of the drawing edited again: the page opens loaded, showing the field's value.
TEST_F(DefinedObjectPage, EditingAFieldOpensThePageLoaded) {
  const std::string handle = writeDrawing("other.dwg", "Room 7");
  store(inDir("other.dwg") + "|" + handle + "|Text", "room");
  // Built from a complete code and evaluated on demand in db(), so ServiceEvaluator stores the
  // field's data before the dialog opens.
  AcDbField field(T(("%<\\AcDefinedObj " + inDir("other.dwg") + "|" + handle + ".Contents>%").c_str()));
  ASSERT_EQ(field.evaluate(AcDbField::kDemand, db()), Acad::eOk);
  std::string object, preview, code;
  bool onPage = false;
  run(
      [&](CAcFdUiFieldDialog& d) {
        auto* page = static_cast<AsdkDefinedObjectOptionDialog*>(hook.PageOf(kDefinedObjectId));
        // The dialog's option dialog being this page shows the edit opened straight on it, with no
        // SelectField call.
        onPage = d.GetOptionDialog() == page;
        object = selected(page, IDC_DEFINED_OBJECT);
        preview = U(page->m_previewText);
        code = U(d.GetFieldCode());
      },
      &field);
  EXPECT_TRUE(onPage);
  // The loaded object shows with its description, and the preview holds the text read from
  // other.dwg.
  EXPECT_EQ(object, handle + " - room");
  EXPECT_EQ(preview, "Room 7");
  EXPECT_EQ(code, "%<\\AcDefinedObj " + inDir("other.dwg") + "|" + handle + ".Contents>%");
}

TEST_F(DefinedObjectPage, PathTypesInJapanese) {
  // The language is switched for this test only, by the scoped object; the path types keep their
  // order, the full path type first.
  ScopedLanguage japanese(1041);
  std::vector<std::string> pathTypes;
  run([&](CAcFdUiFieldDialog& d) { pathTypes = items(show(d), IDC_PATH_TYPE); });
  EXPECT_EQ(pathTypes, (std::vector<std::string>{"絶対パス", "相対パス"}));
}

}  // namespace
