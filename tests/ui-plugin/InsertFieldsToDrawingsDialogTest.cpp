// The Insert fields to drawings dialog driven as a user would, with its lists in a test
// registry: the checks of Add in order, replacing a pair's code, adding and removing drawings,
// what a new opening shows, and the command's progress over the listed drawings.
#include "PluginDialogFixture.h"
#include "InsertFieldsIntoDrawing.h"
#include "InsertFieldsToDrawingsDialog.h"
#include "TallyverGlobals.h"
#include "standin_filenav.h"
#include "standin_progress.h"
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Fixture that opens the dialog with its lists kept in a test registry and records the message
// boxes and file requests raised while it is open.
class InsertFieldsDialog : public PluginDialogFixture {
 protected:
  InsertFieldsDialog() : PluginDialogFixture("insertfieldsdialog") {}
  // Clears the file-navigation driver before the base TearDown, because the lambda set by
  // chooseFiles captures this fixture and must not outlive it.
  void TearDown() override {
    standin::setFileNavDriver(nullptr);
    PluginDialogFixture::TearDown();
  }

  // The driver acts while the dialog is open, so every read of its lists has to happen inside it,
  // as the tests do by copying rows out before returning.
  void run(DialogDriver drive) {
    setDialogDriver(std::move(drive));
    insertFieldsToDrawings();
  }
  static std::vector<std::string> stored(LPCTSTR subkey) { return storedValues(subkey); }
  // The field list gives three columns joined as block|tag|code, e.g. "DOOR|SIZE|%<a>%"; any other
  // list gives only its first column.
  static std::vector<std::string> rows(CDialog& d, int id) {
    auto* list = static_cast<CListCtrl*>(d.GetDlgItem(id));
    std::vector<std::string> out;
    for (int r = 0; r < list->GetItemCount(); ++r) {
      CString row;
      for (int c = 0; c < (id == IDC_IFD_FIELD_LIST ? 3 : 1); ++c)
        row += (c ? _T("|") : _T("")) + list->GetItemText(r, c);
      out.push_back(U(row));
    }
    return out;
  }
  // Types the three texts as a user would and clicks Add, so the dialog's own checks and questions
  // run.
  static void addField(CDialog& d, const ACHAR* block, const ACHAR* tag, const ACHAR* code) {
    userSetText(&d, IDC_IFD_BLOCK, block);
    userSetText(&d, IDC_IFD_TAG, tag);
    userSetText(&d, IDC_IFD_FIELD_CODE, code);
    userClick(&d, IDC_IFD_FIELD_ADD);
  }
  // Answers every file request with the given paths as chosen, logging each request as
  // title|extension|dialogName|flags, e.g. "Select a drawing|dwg|Tallyver Drawings Dialog|4096".
  void chooseFiles(std::vector<std::string> paths) {
    standin::setFileNavDriver([this, paths](const standin::FileNavRequest& r) {
      navRequests.push_back(r.title + "|" + r.extension + "|" + r.dialogName + "|" + std::to_string(r.flags));
      standin::FileNavAnswer a;
      a.chosen = true;
      a.paths = paths;
      return a;
    });
  }

  // One entry per file request, in the order made.
  std::vector<std::string> navRequests;
};

// One refused Add: the three texts typed and the one message expected.
struct AddRow {
  const ACHAR* block;
  const ACHAR* tag;
  const ACHAR* code;
  const char* message;
};
// Shows the parameter in test output as block.tag code.
void PrintTo(const AddRow& r, std::ostream* os) {
  *os << U(r.block) << "." << U(r.tag) << " " << U(r.code);
}
class InsertFieldsAdd : public InsertFieldsDialog, public ::testing::WithParamInterface<AddRow> {};
}  // namespace

// Each row must stop at its first failing check: exactly one box, nothing listed, nothing written.
// The empty row therefore shows the block is checked before the tag and the tag before the code.
TEST_P(InsertFieldsAdd, RefusesInOrder) {
  const AddRow& row = GetParam();
  std::vector<std::string> listed;
  run([&](CDialog& d) {
    addField(d, row.block, row.tag, row.code);
    listed = rows(d, IDC_IFD_FIELD_LIST);
  });
  EXPECT_THAT(boxes, ElementsAre(row.message));
  EXPECT_THAT(listed, IsEmpty());
  EXPECT_THAT(stored(TvReg::kBlockAttFieldsKey), IsEmpty());
}

// clang-format off
const AddRow kAddRows[] = {
    {_T(""), _T(""), _T(""), "Invalid block name."},
    {_T("DO,OR"), _T("SIZE"), _T("%<\\AcVar Date>%"), "Invalid block name."},
    {_T("DOOR"), _T(""), _T(""), "Invalid attribute tag."},
    {_T("DOOR"), _T("SIZE"), _T(""), "Invalid field code."},
    // Codes in which the host finds no field would go into the attributes as plain text.
    {_T("DOOR"), _T("SIZE"), _T("%<\\AcVar Date>"), "Invalid field code."},
    {_T("DOOR"), _T("SIZE"), _T("Size: D1"), "Invalid field code."},
    {_T("DOOR"), _T("SIZE"), _T(">%<\\AcVar Date"), "Invalid field code."},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Checks, InsertFieldsAdd, ::testing::ValuesIn(kAddRows));

// door.size meets DOOR.SIZE, so block and tag are compared ignoring case, while door.NOTE is new.
// The list is sorted by block then tag, but the registry keeps the order of adding.
TEST_F(InsertFieldsDialog, AddKeepsRowsSortedAndAsksBeforeReplacing) {
  std::vector<std::string> afterNo, afterYes;
  std::vector<std::string> storedAfterNo;
  // Taken by the boxes in turn: No to the first replace question, Yes to the second.
  answers = {IDNO, IDYES};
  run([&](CDialog& d) {
    addField(d, _T("WINDOW"), _T("W"), _T("%<w>%"));
    addField(d, _T("DOOR"), _T("SIZE"), _T("%<a>%"));
    addField(d, _T("door"), _T("NOTE"), _T("%<n>%"));
    addField(d, _T("door"), _T("size"), _T("%<b>%"));
    afterNo = rows(d, IDC_IFD_FIELD_LIST);
    // Read before the second attempt, so it shows that the No left the registry as it was.
    storedAfterNo = stored(TvReg::kBlockAttFieldsKey);
    addField(d, _T("door"), _T("size"), _T("%<b>%"));
    afterYes = rows(d, IDC_IFD_FIELD_LIST);
  });
  EXPECT_THAT(boxes, ElementsAre("door.size already has a field. Are you sure you want to replace it?",
                                 "door.size already has a field. Are you sure you want to replace it?"));
  EXPECT_THAT(afterNo, ElementsAre("door|NOTE|%<n>%", "DOOR|SIZE|%<a>%", "WINDOW|W|%<w>%"));
  EXPECT_THAT(storedAfterNo, ElementsAre("WINDOW*W=%<w>%", "DOOR*SIZE=%<a>%", "door*NOTE=%<n>%"));
  EXPECT_THAT(afterYes, ElementsAre("door|NOTE|%<n>%", "DOOR|SIZE|%<b>%", "WINDOW|W|%<w>%"));
  // The new code goes under the name already stored, DOOR*SIZE, not the case typed the second
  // time.
  EXPECT_EQ(U(CRegistry::ReadString(TvReg::kBlockAttFieldsKey, _T("DOOR*SIZE"), _T(""))), "%<b>%");
}

// Names are split at the first star into block and tag, so A*B*C gives block A and tag B*C; *SIZE,
// with an empty block, and NOSTAR, with no star, are not listed. Both lists come out sorted.
TEST_F(InsertFieldsDialog, OpeningListsWhatTheRegistryHolds) {
  CRegistry::WriteString(TvReg::kBlockAttFieldsKey, _T("DOOR*SIZE"), _T("%<a>%"));
  CRegistry::WriteString(TvReg::kBlockAttFieldsKey, _T("*SIZE"), _T("%<no block>%"));
  CRegistry::WriteString(TvReg::kBlockAttFieldsKey, _T("NOSTAR"), _T("%<no tag>%"));
  CRegistry::WriteString(TvReg::kBlockAttFieldsKey, _T("A*B*C"), _T("%<tag after the first star>%"));
  // Kept before codes were checked: not listed, so never written, and left in the registry.
  CRegistry::WriteString(TvReg::kBlockAttFieldsKey, _T("WINDOW*W"), _T("no field"));
  CRegistry::WriteString(TvReg::kInsertFieldsDrawingsKey, _T("/d/b.dwg"), _T(""));
  CRegistry::WriteString(TvReg::kInsertFieldsDrawingsKey, _T("/d/A.dwg"), _T(""));
  std::vector<std::string> fields, drawings;
  run([&](CDialog& d) {
    fields = rows(d, IDC_IFD_FIELD_LIST);
    drawings = rows(d, IDC_IFD_DRAWING_LIST);
  });
  EXPECT_THAT(fields, ElementsAre("A|B*C|%<tag after the first star>%", "DOOR|SIZE|%<a>%"));
  EXPECT_EQ(U(CRegistry::ReadString(TvReg::kBlockAttFieldsKey, _T("WINDOW*W"), _T(""))), "no field");
  EXPECT_THAT(drawings, ElementsAre("/d/A.dwg", "/d/b.dwg"));
}

// notes.txt is dropped as not a drawing and c.DWG is kept, so the extension test ignores case;
// /d/A.dwg is dropped as the stored /d/a.dwg. New paths are stored in the order chosen, c then b,
// while the list shows them sorted.
TEST_F(InsertFieldsDialog, AddsOnlyNewDrawingFiles) {
  CRegistry::WriteString(TvReg::kInsertFieldsDrawingsKey, _T("/d/a.dwg"), _T(""));
  chooseFiles({"/d/c.DWG", "/d/notes.txt", "/d/A.dwg", "/d/b.dwg"});
  std::vector<std::string> drawings;
  run([&](CDialog& d) {
    userClick(&d, IDC_IFD_DRAWING_ADD);
    drawings = rows(d, IDC_IFD_DRAWING_LIST);
  });
  EXPECT_THAT(navRequests, ElementsAre("Select a drawing|dwg|Tallyver Drawings Dialog|4096"));
  EXPECT_THAT(drawings, ElementsAre("/d/a.dwg", "/d/b.dwg", "/d/c.DWG"));
  EXPECT_THAT(stored(TvReg::kInsertFieldsDrawingsKey), ElementsAre("/d/a.dwg=", "/d/c.DWG=", "/d/b.dwg="));
}

// Rows 0 and 2 are selected. The No leaves all three in list and registry; the Yes removes both
// selections in one click, leaving only b.
TEST_F(InsertFieldsDialog, RemovesEverySelectedDrawingAfterAsking) {
  for (const ACHAR* path : {_T("/d/a.dwg"), _T("/d/b.dwg"), _T("/d/c.dwg")})
    CRegistry::WriteString(TvReg::kInsertFieldsDrawingsKey, path, _T(""));
  answers = {IDNO, IDYES};
  std::vector<std::string> afterNo, afterYes;
  run([&](CDialog& d) {
    auto* list = static_cast<CListCtrl*>(d.GetDlgItem(IDC_IFD_DRAWING_LIST));
    list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    userClick(&d, IDC_IFD_DRAWING_REMOVE);
    afterNo = rows(d, IDC_IFD_DRAWING_LIST);
    userClick(&d, IDC_IFD_DRAWING_REMOVE);
    afterYes = rows(d, IDC_IFD_DRAWING_LIST);
  });
  EXPECT_THAT(afterNo, ElementsAre("/d/a.dwg", "/d/b.dwg", "/d/c.dwg"));
  EXPECT_THAT(afterYes, ElementsAre("/d/b.dwg"));
  EXPECT_THAT(stored(TvReg::kInsertFieldsDrawingsKey), ElementsAre("/d/b.dwg="));
}

// Two drawings give a meter range of 0 to 3, and only position 1 is recorded between them; the
// meter is hidden again at the end.
TEST_F(InsertFieldsDialog, StartRunsEveryDrawingUnderTheProgressMeter) {
  const std::string first = m_temp.path() + "/first.dwg", second = m_temp.path() + "/second.dwg";
  for (const std::string& path : {first, second}) {
    AcDbDatabase side;
    // Each drawing is saved to disk so the command can open and update it.
    ASSERT_EQ(side.saveAs(T(path.c_str())), Acad::eOk);
    CRegistry::WriteString(TvReg::kInsertFieldsDrawingsKey, T(path.c_str()), _T(""));
  }
  run([&](CDialog& d) { userClick(&d, IDOK); });
  const standin::ProgressMeter& meter = standin::progressMeter();
  EXPECT_FALSE(meter.shown);
  EXPECT_EQ(U(meter.label), "Inserting the fields ...");
  EXPECT_EQ(meter.maxPos, 3);
  EXPECT_THAT(meter.positions, ElementsAre(1));
  EXPECT_NE(output.find("[Progress] 0"), std::string::npos);
  EXPECT_NE(
      output.find("\nSuccessfully update " + first +
                  ".\n[Progress] Inserting the fields ... (0 to 3)\n[Progress] 1\nSuccessfully update " +
                  second + ".\n[Progress] done"),
      std::string::npos)
      << output;
}

// The listed drawing does not exist, so any run over it would print; Cancel must print neither a
// not-found line nor any progress.
TEST_F(InsertFieldsDialog, CancelRunsNothing) {
  CRegistry::WriteString(TvReg::kInsertFieldsDrawingsKey, _T("/nowhere/a.dwg"), _T(""));
  run([&](CDialog& d) { userClick(&d, IDCANCEL); });
  EXPECT_EQ(output.find("Cannot find"), std::string::npos);
  EXPECT_EQ(output.find("[Progress]"), std::string::npos);
}
