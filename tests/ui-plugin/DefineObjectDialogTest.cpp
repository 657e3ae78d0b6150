// The Define Object dialog driven as a user would, with the store in a test registry: adding a
// picked object, removing a row, moving every object to another folder, the nested pick, the
// folder pickers; and the command that prints the session list.
#include "PluginDialogFixture.h"
#include "DefineObjectDialog.h"
#include "DefinedObjectSession.h"
#include "TallyverServices.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "standin_oledate.h"
#include "standin_shell.h"
#include <gmock/gmock.h>
#include "standin_dbtext.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Fixture that drives the Define Object dialog against the test registry. A test queues pick
// input, message box answers and folder browser answers, then calls run. Afterwards it checks the
// stored values, the list rows and the recorded boxes.
class DefineObject : public PluginDialogFixture {
 protected:
  DefineObject() : PluginDialogFixture("defineobject") {}
  void SetUp() override {
    PluginDialogFixture::SetUp();
    // Stored value names begin with this drawing name, so tests build their expected names as
    // drawing + "|" + handle + "|Text".
    drawing = U(getCurrentDrawingFileName());
    // Adds a text entity to model space and keeps its handle as text, so later tests have a real
    // object to pick.
    text = U(standin::handleText(addToModelSpace(new AcDbText(AcGePoint3d(), _T("Room 101"))).handle()));
  }
  void TearDown() override {
    // The driver from folderAnswer captures this fixture, so it is cleared before the fixture goes
    // away.
    setFolderBrowserDriver(nullptr);
    PluginDialogFixture::TearDown();
  }
  void checkMessageBox(const MessageBoxRecord& box) override {
    // Each recorded box must carry the product caption and an information icon, whatever its text.
    EXPECT_EQ(box.caption, "Norvane Tallyver");
    EXPECT_TRUE(box.type & MB_ICONINFORMATION);
  }

  // Runs the command with the driver on its dialog.
  void run(DialogDriver drive) {
    // The driver is set before the dialog is shown; it runs on the open dialog, and the values it
    // captures are read only after run returns.
    setDialogDriver(std::move(drive));
    showDefineObjectDialog();
  }
  void store(const std::string& name, const char* description) {
    // An ASSERT in a void helper ends only this helper, so a failed write does not stop the
    // calling test.
    ASSERT_TRUE(CRegistry::WriteString(TvReg::kDefinedObjectKey, T(name.c_str()), T(description)));
  }
  // The store as "name=description", in store order.
  static std::vector<std::string> stored() { return storedValues(TvReg::kDefinedObjectKey); }
  // The list's rows as "drawing|handle|type|description".
  static std::vector<std::string> rows(CDialog& d) {
    // Reads the first four columns in the order drawing, handle, type, description.
    auto* list = static_cast<CListCtrl*>(d.GetDlgItem(IDC_DEFOBJ_LIST));
    std::vector<std::string> out;
    for (int r = 0; r < list->GetItemCount(); ++r) {
      CString row;
      // Puts "|" before every column but the first. For the texts a, b, c and an empty description
      // this gives "a|b|c|", so an empty description leaves a trailing bar.
      for (int c = 0; c < 4; ++c) row += (c ? _T("|") : _T("")) + list->GetItemText(r, c);
      out.push_back(U(row));
    }
    return out;
  }
  static std::string field(CDialog& d, int id) {
    CString value;
    d.GetDlgItemText(id, value);
    return U(value);
  }
  // Picks the entity with the Select Object button.
  void pick(CDialog& d, const std::string& handle) {
    // The handle is queued before the click so the pick prompt reads it; an empty result from
    // userClick means the click went through.
    input.push_back(T(("#" + handle).c_str()));
    EXPECT_EQ(userClick(&d, IDC_DEFOBJ_PICK), "");
  }
  void folderAnswer(const char* path) {
    // Records each request's title. A null path answers as cancelled with empty text; any other
    // path is returned as chosen.
    setFolderBrowserDriver([this, path](const FolderBrowserRequest& r) {
      folderTitles.push_back(r.title);
      FolderBrowserAnswer a;
      a.chosen = path != nullptr;
      a.path = path ? path : "";
      return a;
    });
  }

  std::string drawing, text;
  std::vector<std::string> folderTitles;
};

// One row per language: its language id and the full description the dialog is expected to give.
struct ShowRow {
  LANGID lang;
  const char* text;
};
void PrintTo(const ShowRow& r, std::ostream* os) {
  *os << r.lang;
}
class DefineObjectShows : public DefineObject, public ::testing::WithParamInterface<ShowRow> {};
}  // namespace

TEST_P(DefineObjectShows, TheStoreInStoreOrder) {
  // The language applies only for this test's scope.
  ScopedLanguage lang(GetParam().lang);
  // Stored b before a; the expected description lists them in that same order, so the list is
  // filled in store order, not sorted.
  store("/d/b.dwg|2F1|Attribute", "door");
  store("/d/a.dwg|1A|M Text", "");
  std::string shown;
  BOOL picture = FALSE;
  run([&](CDialog& d) {
    shown = describeDialog(&d);
    // Bound in the exchange: the dialog's own pick button.
    auto* button = dynamic_cast<CAcUiPickButton*>(d.GetDlgItem(IDC_DEFOBJ_PICK));
    // A null cast result, when the control is not a pick button, counts as no picture.
    picture = button && button->IsPictureLoaded();
  });
  EXPECT_EQ(shown, GetParam().text);
  EXPECT_TRUE(picture);
}

// clang-format off
const ShowRow kShowRows[] = {
    {1033,
     "Dialog \"Define Object\"\n"
     "  IDC_DEFOBJ_LIST listview {Drawing|Handle|Type|Description: /d/b.dwg|2F1|Attribute|door, /d/a.dwg|1A|M Text|}\n"
     "  Object Handle:\n"
     "  IDC_DEFOBJ_HANDLE edit \"\" (read-only)\n"
     "  IDC_DEFOBJ_PICK button Select Object\n"
     "  Object Type:\n"
     "  IDC_DEFOBJ_TYPE edit \"\" (read-only)\n"
     "  Description:\n"
     "  IDC_DEFOBJ_DESCRIPTION edit \"\"\n"
     "  IDC_DEFOBJ_ADD button Add\n"
     "  IDC_DEFOBJ_REMOVE button Remove\n"
     "  Folder\n"
     "  Old Folder:\n"
     "  IDC_DEFOBJ_OLD_FOLDER edit \"\"\n"
     "  IDC_DEFOBJ_BROWSE_OLD button ...\n"
     "  New Folder:\n"
     "  IDC_DEFOBJ_NEW_FOLDER edit \"\" (read-only)\n"
     "  IDC_DEFOBJ_BROWSE_NEW button ...\n"
     "  IDC_DEFOBJ_REPLACE button Replace\n"
     "  IDCANCEL button Close\n"},
    {1041,  // the column headers are built in code: English here too
     "Dialog \"オブジェクトの定義\"\n"
     "  IDC_DEFOBJ_LIST listview {Drawing|Handle|Type|Description: /d/b.dwg|2F1|Attribute|door, /d/a.dwg|1A|M Text|}\n"
     "  ハンドル:\n"
     "  IDC_DEFOBJ_HANDLE edit \"\" (read-only)\n"
     "  IDC_DEFOBJ_PICK button オブジェクトを選択\n"
     "  種類:\n"
     "  IDC_DEFOBJ_TYPE edit \"\" (read-only)\n"
     "  説明:\n"
     "  IDC_DEFOBJ_DESCRIPTION edit \"\"\n"
     "  IDC_DEFOBJ_ADD button 追加\n"
     "  IDC_DEFOBJ_REMOVE button 削除\n"
     "  フォルダ\n"
     "  旧フォルダ:\n"
     "  IDC_DEFOBJ_OLD_FOLDER edit \"\"\n"
     "  IDC_DEFOBJ_BROWSE_OLD button ...\n"
     "  新フォルダ:\n"
     "  IDC_DEFOBJ_NEW_FOLDER edit \"\" (read-only)\n"
     "  IDC_DEFOBJ_BROWSE_NEW button ...\n"
     "  IDC_DEFOBJ_REPLACE button 置換\n"
     "  IDCANCEL button 閉じる\n"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Languages, DefineObjectShows, ::testing::ValuesIn(kShowRows));

TEST_F(DefineObject, AddStoresThePickedObjectAndEmptiesTheFields) {
  std::vector<std::string> listed;
  std::string handleShown, typeShown, after;
  run([&](CDialog& d) {
    // The pick fills the handle and type fields, which are read before Add clears them.
    pick(d, text);
    handleShown = field(d, IDC_DEFOBJ_HANDLE);
    typeShown = field(d, IDC_DEFOBJ_TYPE);
    userSetText(&d, IDC_DEFOBJ_DESCRIPTION, _T("Room number"));
    userClick(&d, IDC_DEFOBJ_ADD);
    listed = rows(d);
    // Concatenating all three fields after Add must give empty text, so each field was emptied.
    after = field(d, IDC_DEFOBJ_HANDLE) + field(d, IDC_DEFOBJ_TYPE) + field(d, IDC_DEFOBJ_DESCRIPTION);
  });
  EXPECT_EQ(handleShown, text);
  EXPECT_EQ(typeShown, "Text");
  EXPECT_THAT(listed, ElementsAre(drawing + "|" + text + "|Text|Room number"));
  EXPECT_THAT(stored(), ElementsAre(drawing + "|" + text + "|Text=Room number"));
  EXPECT_EQ(after, "");
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(DefineObject, AddWithoutAHandleStoresNothing) {
  run([&](CDialog& d) {
    userSetText(&d, IDC_DEFOBJ_DESCRIPTION, _T("nothing picked"));
    userClick(&d, IDC_DEFOBJ_ADD);
  });
  // With no pick the handle field is empty, so Add only shows this box and writes nothing.
  EXPECT_THAT(boxes, ElementsAre("Invalid object handle."));
  EXPECT_THAT(stored(), IsEmpty());
}

// A drawing and handle already listed, in any letter case, is refused; the same handle in
// another drawing is not.
TEST_F(DefineObject, AddRefusesAnObjectAlreadyListed) {
  struct Row {
    const char* name;
    std::string listed;
    bool refused;
  };
  // Lower-cases the handle and upper-cases the drawing, so the "otherCase" row differs from the
  // picked object only in letter case.
  std::string lower = text, upper = drawing;
  for (char& c : lower) c = static_cast<char>(tolower(c));
  for (char& c : upper) c = static_cast<char>(toupper(c));
  const Row rows[] = {
      {"same", drawing + "|" + text + "|Text", true},
      {"otherCase", upper + "|" + lower + "|Text", true},
      {"otherDrawing", "/elsewhere/" + drawing + "|" + text + "|Text", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Removes the value that the previous row's accepted Add wrote. Each row then starts with only
    // its own listed value.
    CRegistry::DeleteValue(TvReg::kDefinedObjectKey, T((drawing + "|" + text + "|Text").c_str()));
    store(row.listed, "first");
    boxes.clear();
    run([&](CDialog& d) {
      pick(d, text);
      userClick(&d, IDC_DEFOBJ_ADD);
    });
    if (row.refused) {
      EXPECT_THAT(boxes, ElementsAre("An object you specified already exists."));
      EXPECT_THAT(stored(), ElementsAre(row.listed + "=first"));
    } else {
      EXPECT_THAT(boxes, IsEmpty());
      // When the Add is accepted, the new value comes after the earlier one in store order; no
      // description was typed, so its text is empty.
      EXPECT_THAT(stored(), ElementsAre(row.listed + "=first", drawing + "|" + text + "|Text="));
    }
    // Removes this row's seed so it cannot refuse the next row's Add.
    CRegistry::DeleteValue(TvReg::kDefinedObjectKey, T(row.listed.c_str()));
  }
}

TEST_F(DefineObject, AddedTwiceInOneOpeningIsRefusedTheSecondTime) {
  run([&](CDialog& d) {
    pick(d, text);
    userClick(&d, IDC_DEFOBJ_ADD);
    // The first Add is already listed in the open dialog, so the second pick of the same object is
    // refused, and only one value reaches the store.
    pick(d, text);
    userClick(&d, IDC_DEFOBJ_ADD);
  });
  EXPECT_THAT(boxes, ElementsAre("An object you specified already exists."));
  EXPECT_EQ(stored().size(), 1u);
}

// The new row goes before the first row whose drawing sorts after it, without case; rows are
// not sorted otherwise, so the row after it stays where the store put it.
TEST_F(DefineObject, AddInsertsBeforeTheFirstDrawingSortingAfter) {
  // Stored a, z, b. The picked drawing sorts after "a.dwg" and before "z.dwg", so it is placed
  // right before z. "b.dwg" is left after z.
  store("a.dwg|1|Text", "");
  store("z.dwg|2|Text", "");
  store("b.dwg|3|Text", "");
  std::vector<std::string> listed;
  run([&](CDialog& d) {
    pick(d, text);
    userClick(&d, IDC_DEFOBJ_ADD);
    listed = rows(d);
  });
  EXPECT_THAT(listed, ElementsAre("a.dwg|1|Text|", drawing + "|" + text + "|Text|", "z.dwg|2|Text|",
                                  "b.dwg|3|Text|"));
}

TEST_F(DefineObject, RemoveAsksFirstAndTakesRowAndValue) {
  store("/d/a.dwg|1A|Text", "kept");
  store("/d/b.dwg|2B|Attribute", "removed");
  struct Step {
    const char* name;
    bool select;
    int answer;
    std::vector<std::string> box;
    std::vector<std::string> left;
  };
  const Step steps[] = {
      {"noSelection",
       false,
       IDYES,
       {"Please select a item first."},
       {"/d/a.dwg|1A|Text=kept", "/d/b.dwg|2B|Attribute=removed"}},
      {"no",
       true,
       IDNO,
       {"Are you sure you want to remove this item?"},
       {"/d/a.dwg|1A|Text=kept", "/d/b.dwg|2B|Attribute=removed"}},
      {"yes", true, IDYES, {"Are you sure you want to remove this item?"}, {"/d/a.dwg|1A|Text=kept"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    boxes.clear();
    // The one queued answer replies to the confirmation box; in the "noSelection" step no
    // confirmation is asked, so it goes unused.
    answers = {step.answer};
    std::vector<std::string> listed;
    run([&](CDialog& d) {
      if (step.select) {
        // Index 1 is the second stored row, "/d/b.dwg|2B|Attribute", which only the "yes" step
        // removes.
        EXPECT_EQ(userSelectIndex(&d, IDC_DEFOBJ_LIST, 1), "");
      }
      userClick(&d, IDC_DEFOBJ_REMOVE);
      listed = rows(d);
    });
    EXPECT_EQ(boxes, step.box);
    EXPECT_EQ(stored(), step.left);
    // The list keeps as many rows as the store, so a removal takes the row and the value together.
    EXPECT_EQ(listed.size(), step.left.size());
  }
}

TEST_F(DefineObject, ReplaceNeedsBothFolders) {
  struct Row {
    const char* name;
    const char* oldFolder;
    const char* newFolder;
    const char* message;
  };
  const Row rows[] = {
      {"neither", nullptr, nullptr, "Invalid old folder."},
      {"noOld", nullptr, "/new", "Invalid old folder."},
      {"noNew", "/old", nullptr, "Invalid new folder."},
  };
  // The one stored value must stay unchanged whichever folder is missing.
  store("/old/a.dwg|1A|Text", "");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    boxes.clear();
    // The new folder can only be filled through its browse button; a null answer leaves that
    // button unclicked.
    folderAnswer(row.newFolder);
    run([&](CDialog& d) {
      // The new-folder edit is read-only, so the browse button is the way to fill it.
      if (row.newFolder) userClick(&d, IDC_DEFOBJ_BROWSE_NEW);
      if (row.oldFolder) userSetText(&d, IDC_DEFOBJ_OLD_FOLDER, T(row.oldFolder));
      userClick(&d, IDC_DEFOBJ_REPLACE);
    });
    // The old folder is checked first: with neither folder set, only the old-folder message is
    // shown.
    EXPECT_THAT(boxes, ElementsAre(row.message));
    EXPECT_THAT(stored(), ElementsAre("/old/a.dwg|1A|Text="));
  }
}

TEST_F(DefineObject, ReplaceAsksThenRewritesTheStoreAndRefillsTheList) {
  store("/old/b.dwg|2B|Attribute", "door");
  store("/other/a.dwg|1A|Text", "");
  store("/old/sub/c.dwg|3C|M Text", "note");
  folderAnswer("/new");
  struct Step {
    const char* name;
    int answer;
    std::vector<std::string> store;
  };
  // "no" runs first and leaves the store as seeded, so "yes" then starts from the same three
  // values.
  const Step steps[] = {
      {"no",
       IDNO,
       {"/old/b.dwg|2B|Attribute=door", "/other/a.dwg|1A|Text=", "/old/sub/c.dwg|3C|M Text=note"}},
      {"yes",
       IDYES,
       {"/new/b.dwg|2B|Attribute=door", "/other/a.dwg|1A|Text=", "/new/sub/c.dwg|3C|M Text=note"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    boxes.clear();
    answers = {step.answer};
    std::vector<std::string> listed;
    run([&](CDialog& d) {
      userClick(&d, IDC_DEFOBJ_BROWSE_NEW);
      userSetText(&d, IDC_DEFOBJ_OLD_FOLDER, _T("/old"));
      userClick(&d, IDC_DEFOBJ_REPLACE);
      listed = rows(d);
    });
    // The same question is shown in both steps; only the answer decides whether the store changes.
    EXPECT_THAT(boxes, ElementsAre("Would you like to replace \"/old\" with \"/new\""));
    EXPECT_EQ(stored(), step.store);
    ASSERT_EQ(listed.size(), 3u);
    // The first row shows the moved drawing only when the answer was yes, so the list is refilled
    // from the rewritten store.
    EXPECT_EQ(listed[0], step.name == std::string("yes") ? "/new/b.dwg|2B|Attribute|door"
                                                         : "/old/b.dwg|2B|Attribute|door");
  }
}

// An old folder that matches nothing still rewrites the store, and the list shows it in store
// order: a row that Add put in its sorted place moves back.
TEST_F(DefineObject, ReplaceMatchingNothingRefillsInStoreOrder) {
  store("z.dwg|2|Text", "last");
  std::vector<std::string> beforeReplace, afterReplace;
  folderAnswer("/new");
  // Answers the replace question with yes, so the rewrite and refill go ahead even though nothing
  // matches.
  answers = {IDYES};
  run([&](CDialog& d) {
    pick(d, text);
    userClick(&d, IDC_DEFOBJ_ADD);
    beforeReplace = rows(d);
    userClick(&d, IDC_DEFOBJ_BROWSE_NEW);
    userSetText(&d, IDC_DEFOBJ_OLD_FOLDER, _T("/nowhere"));
    userClick(&d, IDC_DEFOBJ_REPLACE);
    afterReplace = rows(d);
  });
  const std::string added = drawing + "|" + text + "|Text|";
  EXPECT_THAT(beforeReplace, ElementsAre(added, "z.dwg|2|Text|last"));
  // The refill follows store order, where the added value was written after z, so the row Add had
  // put first moves to second place.
  EXPECT_THAT(afterReplace, ElementsAre("z.dwg|2|Text|last", added));
  EXPECT_THAT(stored(), ElementsAre("z.dwg|2|Text=last", drawing + "|" + text + "|Text="));
}

// A nested pick reaches the attribute of a block reference; what the pick fills replaces what
// was typed before it.
TEST_F(DefineObject, NestedPickFillsTheAttributeAndClearsTheDescription) {
  // Builds a DOOR block reference with one attribute. Both objects are closed before the dialog
  // runs, so the pick can open the attribute.
  AcDbObjectId block = addBlockRecord(db, _T("DOOR"));
  AcDbObjectId refId = addToModelSpace(new AcDbBlockReference(AcGePoint3d(10, 10, 0), block));
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId attributeId;
  auto* attribute = new AcDbAttribute(AcGePoint3d(10, 10, 0), _T("D1"), _T("SIZE"));
  ASSERT_EQ(ref->appendAttribute(attributeId, attribute), Acad::eOk);
  attribute->close();
  ref->close();
  // The attribute's own handle is what the nested pick is answered with.
  const std::string handle = U(standin::handleText(attributeId.handle()));

  std::string shown;
  run([&](CDialog& d) {
    // Text typed before the pick is cleared by it, so the description field reads empty
    // afterwards.
    userSetText(&d, IDC_DEFOBJ_DESCRIPTION, _T("typed before"));
    pick(d, handle);
    shown = field(d, IDC_DEFOBJ_HANDLE) + "|" + field(d, IDC_DEFOBJ_TYPE) + "|" +
            field(d, IDC_DEFOBJ_DESCRIPTION);
    userSetText(&d, IDC_DEFOBJ_DESCRIPTION, _T("typed after"));
    userClick(&d, IDC_DEFOBJ_ADD);
  });
  EXPECT_EQ(shown, handle + "|Attribute|");
  EXPECT_THAT(stored(), ElementsAre(drawing + "|" + handle + "|Attribute=typed after"));
  // The pick's prompt is written to the command line output.
  EXPECT_NE(output.find("Select object:"), std::string::npos);
}

// A cancelled pick ends the dialog as the host's cancelled editor command does; what the
// earlier pick filled in stays, and nothing is stored.
TEST_F(DefineObject, CancelledPickChangesNothing) {
  std::string shown;
  bool hidden = true;
  run([&](CDialog& d) {
    pick(d, text);
    // Queues a cancel as the answer to the second pick.
    input.push_back(_T("*CANCEL*"));
    userClick(&d, IDC_DEFOBJ_PICK);
    hidden = !d.IsWindowVisible();
    shown = field(d, IDC_DEFOBJ_HANDLE) + "|" + field(d, IDC_DEFOBJ_TYPE);
  });
  EXPECT_FALSE(hidden);
  // The handle and type still show the first pick, since the cancelled pick filled nothing.
  EXPECT_EQ(shown, text + "|Text");
  EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(DefineObject, FolderButtonsFillOrEmptyTheirField) {
  struct Row {
    const char* name;
    int button;
    int edit;
    const char* answer;
    const char* title;
    const char* shown;
  };
  const Row rows[] = {
      {"oldChosen", IDC_DEFOBJ_BROWSE_OLD, IDC_DEFOBJ_OLD_FOLDER, "/data/old", "Pick the old folder",
       "/data/old"},
      {"oldCancelled", IDC_DEFOBJ_BROWSE_OLD, IDC_DEFOBJ_OLD_FOLDER, nullptr, "Pick the old folder", ""},
      {"newChosen", IDC_DEFOBJ_BROWSE_NEW, IDC_DEFOBJ_NEW_FOLDER, "/data/new", "Pick the new folder",
       "/data/new"},
      {"newCancelled", IDC_DEFOBJ_BROWSE_NEW, IDC_DEFOBJ_NEW_FOLDER, nullptr, "Pick the new folder", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    folderTitles.clear();
    std::string shown, typed;
    run([&](CDialog& d) {
      // A first browse, answered "/before", fills the field so the second browse shows whether it
      // replaces or empties it.
      folderAnswer("/before");
      userClick(&d, row.button);
      userSetText(&d, IDC_DEFOBJ_DESCRIPTION, _T("typed"));
      // The old-folder edit is typed into only for new-folder rows; for old-folder rows the browse
      // itself writes that field.
      if (row.edit == IDC_DEFOBJ_NEW_FOLDER) userSetText(&d, IDC_DEFOBJ_OLD_FOLDER, _T("typed"));
      folderAnswer(row.answer);
      userClick(&d, row.button);
      shown = field(d, row.edit);
      typed = field(d, IDC_DEFOBJ_DESCRIPTION) + field(d, IDC_DEFOBJ_OLD_FOLDER);
    });
    // Every member goes back to its control: what was typed since is replaced by the stored text.
    EXPECT_EQ(typed, row.edit == IDC_DEFOBJ_OLD_FOLDER ? row.shown : "");
    EXPECT_EQ(shown, row.shown);
    // Both clicks on the same button show the same title.
    EXPECT_THAT(folderTitles, ElementsAre(row.title, row.title));
  }
}

// The list command: nothing for an empty session list; each record as one line with its time
// in the user's locale (a null time as empty text).
class ListSession : public HostFixture {
 protected:
  void TearDown() override {
    // The session is global, so it is emptied, and the locale reset to en-US, so neither change
    // leaks into other tests.
    g_definedObjectSession.RemoveAll();
    standin::setUserLocale("en-US");
    HostFixture::TearDown();
  }
};

TEST_F(ListSession, EmptyListPrintsNothing) {
  g_definedObjectSession.RemoveAll();
  printDefinedObjectSession();
  EXPECT_EQ(output, "");
}

TEST_F(ListSession, OneLinePerRecordWithTheTimeInTheUsersLocale) {
  g_definedObjectSession.RemoveAll();
  CDefinedObject first(_T("door"), _T("2F1"), _T("/d/a.dwg"), _T("Attribute"));
  first.m_value = _T("D1");
  first.m_time = COleDateTime(2026, 3, 4, 15, 7, 42);
  CDefinedObject second(_T(""), _T("1A"), _T("/d/b.dwg"), _T(""));
  second.m_time.SetStatus(COleDateTime::null);
  g_definedObjectSession.Add(first);
  g_definedObjectSession.Add(second);
  printDefinedObjectSession();
  // Output starts with a newline and prints each record as drawing, time, handle, type, value,
  // description, ending with a period. The null time and the empty fields of the second record
  // leave ", , " runs.
  EXPECT_EQ(output, "\n/d/a.dwg, 3/4/2026 3:07:42 PM, 2F1, Attribute, D1, door.\n/d/b.dwg, , 1A, , , .");
  output.clear();
  // The same time printed again in day.month order with a 24-hour clock.
  ASSERT_TRUE(standin::setUserLocale("de-DE"));
  // Removes the second record, so only the first is printed under the new locale.
  g_definedObjectSession.RemoveAt(1);
  printDefinedObjectSession();
  EXPECT_EQ(output, "\n/d/a.dwg, 04.03.2026 15:07:42, 2F1, Attribute, D1, door.");
}
