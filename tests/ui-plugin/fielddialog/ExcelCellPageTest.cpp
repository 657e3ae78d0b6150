// The Excel cell page: the code from its boxes, the kept text read back, and the page in the
// Field dialog against the stand-in Excel played as the user's own: the active cell taken,
// cell names and random names, sheets and names that would break a code, a typed path, the path
// type, and fields loaded back with and without their workbook.
#include "FieldDialogFixture.h"
#include "AsdkExcelRangeOptionDialog.h"
#include "ExcelCellField.h"
#include "ExcelUtils.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "TempPath.h"
#include "acdocman.h"
#include "registry_fixture.h"
#include "resource.h"
#include "standin_editor.h"
#include "standin_excel.h"
#include "standin_registry.h"
#include <regex>

namespace {

// Identifies the Excel cell page, for show() and for PageOf when a field is edited.
constexpr UINT kExcelCellId = 72340;
#ifdef TALLYVER_R16
// R16 builds use a different control for the sheet; cellBoxes reads whichever one the build has.
constexpr int kSheetEdit = IDC_WORKSHEET_R16;
#else
constexpr int kSheetEdit = IDC_WORKSHEET;
#endif
// The code for a page whose boxes do not yet give a complete cell that can be written into a code.
const char* const kIncomplete = "%<\\ExcelCell >%";

// One row of the code test: what names the row, and useName chooses cellName over column and row.
struct CodeRow {
  const char* what;
  const char *path, *sheet, *column, *row;
  bool useName;
  const char* name;
  const char* code;
};
// GoogleTest prints test parameters through PrintTo, so a failing row is named by its what text.
void PrintTo(const CodeRow& r, std::ostream* os) {
  *os << r.what;
}
class ExcelCellCodeTest : public ::testing::TestWithParam<CodeRow> {};

TEST_P(ExcelCellCodeTest, CodeFromTheBoxes) {
  const CodeRow& r = GetParam();
  CExcelCellChoices c;
  c.path = T(r.path);
  c.sheet = T(r.sheet);
  c.column = T(r.column);
  c.row = T(r.row);
  c.useCellName = r.useName;
  c.cellName = T(r.name);
  // Traces from the rows: column "28" is written AB (A to Z are 1 to 26, AA 27, AB 28) and "2" is
  // written B; with useName false the cell name is ignored; a missing part, or "%<" or ">%"
  // anywhere in path, sheet or name, gives the incomplete code, while a lone percent is written
  // unchanged.
  EXPECT_EQ(U(buildExcelCellCode(c)), r.code);
}

// clang-format off
const CodeRow kCodeRows[] = {
    {"address",          "/d/Costs.xlsx", "Sheet1", "B", "3", false, "",      "%<\\ExcelCell /d/Costs.xlsx:Sheet1:$B$3>%"},
    {"name unused",      "/d/Costs.xlsx", "Sheet1", "B", "3", false, "Total", "%<\\ExcelCell /d/Costs.xlsx:Sheet1:$B$3>%"},
    {"cell name",        "/d/Costs.xlsx", "Sheet1", "B", "3", true,  "Total", "%<\\ExcelCell /d/Costs.xlsx:Sheet1:Total>%"},
    {"relative path",    "./Costs.xlsx",  "Notes and More", "AB", "12", false, "", "%<\\ExcelCell ./Costs.xlsx:Notes and More:$AB$12>%"},
    {"numeric column",   "/d/c.xlsx",     "S",      "28", "7", false, "",     "%<\\ExcelCell /d/c.xlsx:S:$AB$7>%"},
    {"numeric column 2", "/d/c.xlsx",     "S",      "2",  "7", false, "",     "%<\\ExcelCell /d/c.xlsx:S:$B$7>%"},
    {"no path",          "",              "Sheet1", "B", "3", false, "",      kIncomplete},
    {"no sheet",         "/d/c.xlsx",     "",       "B", "3", false, "",      kIncomplete},
    {"no column",        "/d/c.xlsx",     "Sheet1", "",  "3", false, "",      kIncomplete},
    {"no row",           "/d/c.xlsx",     "Sheet1", "B", "",  false, "",      kIncomplete},
    {"no row, by name",  "/d/c.xlsx",     "Sheet1", "B", "",  true,  "Total", kIncomplete},
    {"by name, no name", "/d/c.xlsx",     "Sheet1", "B", "3", true,  "",      kIncomplete},
    {"sheet closes code", "/d/c.xlsx",    "Q>%3",   "B", "3", false, "",      kIncomplete},
    {"sheet opens code", "/d/c.xlsx",     "a%<b",   "B", "3", false, "",      kIncomplete},
    {"name breaks code", "/d/c.xlsx",     "Sheet1", "B", "3", true,  "x>%y",  kIncomplete},
    {"path breaks code", "/d/%<x.xlsx",   "Sheet1", "B", "3", false, "",      kIncomplete},
    {"a lone percent is fine", "/d/5%.xlsx", "50% off", "B", "3", false, "",  "%<\\ExcelCell /d/5%.xlsx:50% off:$B$3>%"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Boxes, ExcelCellCodeTest, ::testing::ValuesIn(kCodeRows));

TEST(ExcelCellDataTest, KeptTextSplitsAtItsLastTwoColons) {
  struct Row {
    const char* data;
    bool ok;
    const char *path, *sheet, *cell;
  };
  // clang-format off
  const Row rows[] = {
      {"/d/c.xlsx:Sheet1:$B$3",   true,  "/d/c.xlsx", "Sheet1", "$B$3"},
      {"C:/d/c.xlsx:Sheet1:Total", true, "C:/d/c.xlsx", "Sheet1", "Total"},
      {"/d/c.xlsx:Sheet1:",        false, "/d/c.xlsx", "Sheet1", ""},
      {"/d/c.xlsx:$B$3",           false, "", "", ""},
      {":Sheet1:$B$3",             false, "", "", ""},
      {"",                         false, "", "", ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.data);
    CString path, sheet, cell;
    // The split works from the end, so "C:/d/c.xlsx:Sheet1:Total" keeps the drive colon in the
    // path. An empty path or cell, a single colon or empty text all return false; the parts are
    // compared only on success.
    EXPECT_EQ(splitExcelCellCode(T(r.data), path, sheet, cell), r.ok);
    if (r.ok) {
      EXPECT_EQ(U(path), r.path);
      EXPECT_EQ(U(sheet), r.sheet);
      EXPECT_EQ(U(cell), r.cell);
    }
  }
}

TEST(ExcelCellDataTest, CellPartIsANameOrAnAddress) {
  CExcelCellChoices c;
  // "$AB$12" is read as an address with column AB and row 12, clearing useCellName.
  ASSERT_TRUE(readExcelCellPart(_T("$AB$12"), &c));
  EXPECT_FALSE(c.useCellName);
  EXPECT_EQ(U(c.column), "AB");
  EXPECT_EQ(U(c.row), "12");
  // The same choices are reused: a plain name sets useCellName and keeps the text as cellName.
  ASSERT_TRUE(readExcelCellPart(_T("Total"), &c));
  EXPECT_TRUE(c.useCellName);
  EXPECT_EQ(U(c.cellName), "Total");
  CExcelCellChoices bad;
  // "$3" has no column and is refused, leaving the row empty.
  EXPECT_FALSE(readExcelCellPart(_T("$3"), &bad));
  EXPECT_EQ(U(bad.row), "");
}

// Runs one scripted Excel command and fails with the command's name and the error it reported.
void excel(std::vector<std::string> args) {
  std::string error;
  ASSERT_TRUE(standin::excelScriptCommand(args, error)) << args[0] << ": " << error;
}

// Texts of every logged message box, in the order shown.
std::vector<std::string> boxes() {
  std::vector<std::string> out;
  for (auto& b : messageBoxLog()) out.push_back(b.text);
  return out;
}

// SetUp builds both workbooks and then quits Excel, so every test starts with no Excel running;
// the start-count and instance-count checks below depend on that.
class ExcelCellPage : public FieldDialogTestBase {
 protected:
  void SetUp() override {
    FieldDialogTestBase::SetUp();
    setRegistryFile(m_temp.path() + "/registry.json");
    CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
    costs = m_temp.path() + "/Costs.xlsx";
    other = m_temp.path() + "/Other.xlsx";
    // Costs.xlsx: Sheet1 with B3 named Total, and a second sheet; Other.xlsx: one sheet.
    excel({"START", "EMPTY"});
    excel({"NEW"});
    excel({"SET", "B3", "42"});
    // Total is the cell name the name tests expect for B3.
    excel({"NAME", "Total", "=Sheet1!$B$3"});
    excel({"ADDSHEET", "Notes and More"});
    // Sheet1 is made active again before saving, so the workbook opens on Sheet1 later.
    excel({"SHEET", "Sheet1"});
    excel({"SAVEAS", costs});
    excel({"NEW"});
    excel({"SAVEAS", other});
    excel({"QUIT"});
  }
  void TearDown() override {
    // The page's Excel references are dropped before every Excel instance ends; documents close
    // after that and the session's registry file comes back.
    ExcelUtils::Release();
    standin::endAllExcel();
    standin::closeAllDocuments();
    CRegistry::SetRoot(nullptr, _T(""));
    setRegistryFile(sessionRegistryFile());
    FieldDialogTestBase::TearDown();
  }
  AsdkExcelRangeOptionDialog* show(CAcFdUiFieldDialog& d) {
    EXPECT_TRUE(d.SelectField(kExcelCellId, 72345));
    return static_cast<AsdkExcelRangeOptionDialog*>(hook.PageOf(kExcelCellId));
  }
  // The user's Excel with the workbook open and the cell selected.
  void userSelects(const std::string& book, const std::string& cell) {
    excel({"OPEN", book});
    excel({"SELECT", cell});
  }
  static std::string text(CWnd* page, int id) {
    CString t;
    page->GetDlgItemText(id, t);
    return U(t);
  }
  // Sheet, column, row and (release 19) the cell name with its check box.
  static std::string cellBoxes(CWnd* page) {
    std::string s =
        text(page, kSheetEdit) + "|" + text(page, IDC_EXCEL_COLUMN) + "|" + text(page, IDC_EXCEL_ROW);
#ifndef TALLYVER_R16
    s += "|" + text(page, IDC_CELL_NAME) + (page->IsDlgButtonChecked(IDC_USE_CELL_NAME) ? "|[x]" : "|[ ]");
#endif
    return s;
  }
  // Answers every question with this button and keeps what was asked.
  void answerQuestions(int button) {
    // Yes/no boxes get the given button and every other box its default answer; set before run, so
    // questions raised inside the dialog use it, while the log still records each box.
    setMessageBoxHandler([button](const MessageBoxRecord& box) {
      return (box.type & MB_YESNO) == MB_YESNO ? button : defaultMessageBoxAnswer(box.type);
    });
  }
  CString file(const std::string& name) const {
    return T((m_temp.path() + "/" + name).c_str());
  }

  ScopedTempDir m_temp{"excelcellpage"};
  // Full paths of Costs.xlsx and Other.xlsx in the temp folder, set in SetUp.
  std::string costs, other;
};

TEST_F(ExcelCellPage, OpensEmptyWithTheIncompleteCode) {
  std::string code, shown;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkExcelRangeOptionDialog* page = show(d);
    code = U(d.GetFieldCode());
    // describeDialog lists each control; '*' marks the selected combo item, so Full Path is the
    // default type. R16 builds lack the cell name controls and use the _R16 ids; others show the
    // name box read-only and disabled.
    shown = describeDialog(page);
  });
  EXPECT_EQ(code, kIncomplete);
  EXPECT_NE(shown.find("IDC_PATH_TYPE combo {*Full Path, Relative Path}"), std::string::npos) << shown;
#ifdef TALLYVER_R16
  EXPECT_EQ(shown.find("IDC_USE_CELL_NAME"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("IDC_CELL_NAME"), std::string::npos) << shown;
  EXPECT_NE(shown.find("IDC_WORKSHEET_R16 edit \"\" (read-only)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("IDC_RECENT_FILES_R16 button >"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("IDC_RECENT_FILES button"), std::string::npos) << shown;
#else
  EXPECT_NE(shown.find("IDC_USE_CELL_NAME check [ ] Use Cell Name"), std::string::npos) << shown;
  EXPECT_NE(shown.find("IDC_CELL_NAME edit \"\" (read-only) (disabled)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("IDC_WORKSHEET edit \"\" (read-only)"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("_R16"), std::string::npos) << shown;
#endif
}

TEST_F(ExcelCellPage, GetActiveCellTakesTheUsersWorkbookSheetAndCell) {
  userSelects(costs, "Sheet1!B3");
  std::string code, shownBoxes, path;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkExcelRangeOptionDialog* page = show(d);
    // Takes path, sheet and cell from the running Excel; the name box shows B3's name Total, but
    // with Use Cell Name clear the code writes the address.
    ASSERT_EQ(userClick(page, IDC_GET_ACTIVE_CELL), "");
    code = U(d.GetFieldCode());
    shownBoxes = cellBoxes(page);
    path = text(page, IDC_FILE_PATH);
  });
  EXPECT_EQ(path, costs);
  EXPECT_EQ(code, "%<\\ExcelCell " + costs + ":Sheet1:$B$3>%");
#ifdef TALLYVER_R16
  EXPECT_EQ(shownBoxes, "Sheet1|B|3");
#else
  EXPECT_EQ(shownBoxes, "Sheet1|B|3|Total|[ ]");
#endif
  EXPECT_TRUE(boxes().empty());
  // Excel keeps running for the user with its workbook.
  EXPECT_EQ(standin::excelUserState(), "Costs.xlsx Sheet1 $B$3");
}

TEST_F(ExcelCellPage, GetActiveCellStartsExcelWithANewWorkbookWhenNoneRuns) {
  const long starts = standin::excelStartCount();
  std::string code;
  run([&](CAcFdUiFieldDialog& d) {
    // No Excel is running, so taking the cell starts one.
    ASSERT_EQ(userClick(show(d), IDC_GET_ACTIVE_CELL), "");
    code = U(d.GetFieldCode());
  });
  EXPECT_EQ(standin::excelStartCount(), starts + 1);
  // A workbook never saved is named by its caption, and its first cell is taken.
  EXPECT_EQ(code, "%<\\ExcelCell Book1:Sheet1:$A$1>%");
}

#ifndef TALLYVER_R16
TEST_F(ExcelCellPage, GetActiveCellWithCellNamesWritesTheName) {
  userSelects(costs, "Sheet1!B3");
  std::string code;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkExcelRangeOptionDialog* page = show(d);
    // Ticked before a cell is taken: the named cell is then written by name, with the column box
    // disabled and the name box enabled.
    ASSERT_EQ(userCheck(page, IDC_USE_CELL_NAME, true), "");
    ASSERT_EQ(userClick(page, IDC_GET_ACTIVE_CELL), "");
    code = U(d.GetFieldCode());
    EXPECT_FALSE(page->GetDlgItem(IDC_EXCEL_COLUMN)->IsWindowEnabled());
    EXPECT_TRUE(page->GetDlgItem(IDC_CELL_NAME)->IsWindowEnabled());
  });
  EXPECT_EQ(code, "%<\\ExcelCell " + costs + ":Sheet1:Total>%");
}

// A cell without a name, taken with "Use Cell Name" set: Yes names it TV_ and the local time,
// referring to the cell; No takes the cell by column and row.
TEST_F(ExcelCellPage, CellWithoutANameAsksForARandomName) {
  for (int button : {IDYES, IDNO}) {
    SCOPED_TRACE(button == IDYES ? "yes" : "no");
    clearMessageBoxLog();
    userSelects(costs, "Sheet1!C4");
    std::string code, shownBoxes;
    answerQuestions(button);
    run([&](CAcFdUiFieldDialog& d) {
      AsdkExcelRangeOptionDialog* page = show(d);
      // The box set before any cell was taken: no question yet.
      page->CheckDlgButton(IDC_USE_CELL_NAME, BST_CHECKED);
      // The question comes only now, on taking the unnamed cell C4.
      ASSERT_EQ(userClick(page, IDC_GET_ACTIVE_CELL), "");
      code = U(d.GetFieldCode());
      shownBoxes = cellBoxes(page);
    });
    ASSERT_EQ(boxes(), std::vector<std::string>{
                           "Invalid cell name. Do you want to add a random unique name to the cell?"});
    EXPECT_EQ(messageBoxLog()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
    EXPECT_EQ(messageBoxLog()[0].caption, "Norvane Tallyver");
    if (button == IDYES) {
      std::smatch m;
      // Yes writes TV_ and twelve digits, shown in the name box with the box ticked.
      ASSERT_TRUE(std::regex_match(code, m, std::regex("%<\\\\ExcelCell .*:Sheet1:(TV_[0-9]{12})>%")))
          << code;
      EXPECT_EQ(shownBoxes, "Sheet1|C|4|" + m[1].str() + "|[x]");
      // Excel holds the name, referring to the cell.
      ASSERT_EQ(ExcelUtils::Connect(1, nullptr, 0, 0), 1);
      COleDispatchDriver names(getObjectProperty(ExcelUtils::s_workbook, ExcelDispId::kNames));
      COleDispatchDriver name(getItem(names, 2));
      EXPECT_EQ(U(getTextProperty(name, ExcelDispId::kName)), m[1].str());
      EXPECT_EQ(U(getTextProperty(name, 0x3AA)), "=Sheet1!$C$4");  // RefersTo
      ExcelUtils::Release();
    } else {
      // No writes the address, leaves the name empty and clears the box.
      EXPECT_EQ(code, "%<\\ExcelCell " + costs + ":Sheet1:$C$4>%");
      EXPECT_EQ(shownBoxes, "Sheet1|C|4||[ ]");
    }
    // Excel ends after each pass, so the next pass opens Costs.xlsx afresh.
    standin::endAllExcel();
  }
}

TEST_F(ExcelCellPage, TickingUseCellNameOnAnUnnamedCell) {
  struct Row {
    const char* what;
    const char* cell;
    int button;
    size_t questions;
    const char* checked;
    const char* codeEnd;  // a pattern
  };
  const Row rows[] = {
      {"a named cell asks nothing", "Sheet1!B3", IDYES, 0, "[x]", ":Sheet1:Total>%"},
      {"no keeps the box clear", "Sheet1!D2", IDNO, 1, "[ ]", ":Sheet1:\\$D\\$2>%"},
      {"yes names the cell", "Sheet1!D2", IDYES, 1, "[x]", ":Sheet1:TV_[0-9]{12}>%"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    userSelects(costs, r.cell);
    std::string shownBoxes, code;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkExcelRangeOptionDialog* page = show(d);
      ASSERT_EQ(userClick(page, IDC_GET_ACTIVE_CELL), "");
      // Cleared after the cell is taken so only the tick's questions count, and the answer is set
      // just before the tick.
      clearMessageBoxLog();
      answerQuestions(r.button);
      ASSERT_EQ(userCheck(page, IDC_USE_CELL_NAME, true), "");
      shownBoxes = cellBoxes(page);
      code = U(d.GetFieldCode());
    });
    EXPECT_EQ(boxes().size(), r.questions);
    // The last three characters are the check mark that cellBoxes appends.
    EXPECT_EQ(shownBoxes.substr(shownBoxes.size() - 3), r.checked) << shownBoxes;
    EXPECT_TRUE(std::regex_match(code, std::regex("%<\\\\ExcelCell .*" + std::string(r.codeEnd)))) << code;
    standin::endAllExcel();
  }
}
#endif

// A sheet whose name holds a code's own marks is refused: the code stays incomplete.
TEST_F(ExcelCellPage, SheetNameThatWouldBreakTheCodeIsRefused) {
  excel({"OPEN", costs});
  // The new sheet's name holds ">%"; the refusal below names it, so the cell is taken from that
  // sheet.
  excel({"ADDSHEET", "Q3>%Costs"});
  excel({"SELECT", "B2"});
  std::string code, shownBoxes;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkExcelRangeOptionDialog* page = show(d);
    ASSERT_EQ(userClick(page, IDC_GET_ACTIVE_CELL), "");
    code = U(d.GetFieldCode());
    shownBoxes = cellBoxes(page);
  });
  EXPECT_EQ(boxes(),
            std::vector<std::string>{
                "The name 'Q3>%Costs' holds \"%<\" or \">%\" and cannot be written into a field code."});
  EXPECT_EQ(code, kIncomplete);
  // The sheet box stays empty while column and row keep B and 2.
  EXPECT_EQ(shownBoxes.substr(0, 4), "|B|2");
}

// The sheet and cell belong to the workbook they came from: typing another path empties them,
// and only taking a cell again fills them.
TEST_F(ExcelCellPage, TypingAnotherPathClearsTheCellOfTheOldWorkbook) {
  userSelects(costs, "Sheet1!B3");
  std::string kept, cleared, code, retaken;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkExcelRangeOptionDialog* page = show(d);
#ifndef TALLYVER_R16
    ASSERT_EQ(userCheck(page, IDC_USE_CELL_NAME, true), "");
#endif
    ASSERT_EQ(userClick(page, IDC_GET_ACTIVE_CELL), "");
    // The same workbook in other case is still the same file.
    CString upper = T(costs.c_str());
    upper.MakeUpper();
    // Costs.xlsx's path in upper case names the same file, so the boxes stay; Other.xlsx then
    // empties them and the code is incomplete until a cell is taken again.
    ASSERT_EQ(userSetText(page, IDC_FILE_PATH, upper), "");
    kept = cellBoxes(page);
    ASSERT_EQ(userSetText(page, IDC_FILE_PATH, T(other.c_str())), "");
    cleared = cellBoxes(page);
    code = U(d.GetFieldCode());
    excel({"OPEN", other});
    excel({"SELECT", "A2"});
    ASSERT_EQ(userClick(page, IDC_GET_ACTIVE_CELL), "");
    retaken = U(d.GetFieldCode());
  });
#ifdef TALLYVER_R16
  EXPECT_EQ(kept, "Sheet1|B|3");
  EXPECT_EQ(cleared, "||");
#else
  EXPECT_EQ(kept, "Sheet1|B|3|Total|[x]");
  EXPECT_EQ(cleared, "||||[ ]");
#endif
  EXPECT_EQ(code, kIncomplete);
  // Taken again, this time from Other.xlsx at A2.
  EXPECT_EQ(retaken, "%<\\ExcelCell " + other + ":Sheet1:$A$2>%");
}

// Relative paths: the message comes when the user changes the path or the path type, never when
// the code is built again.
TEST_F(ExcelCellPage, RelativePathAndNoMessageOnRefresh) {
  standin::newDocument();
  // plan.dwg is saved beside Costs.xlsx, so the relative path becomes "./Costs.xlsx".
  CString drawing = file("plan.dwg");
  ASSERT_EQ(acDocManager->curDocument()->database()->saveAs(drawing), Acad::eOk);
  userSelects(costs, "Sheet1!B3");
  std::string relative, afterRefresh;
  std::vector<std::string> typedMessages, refreshMessages;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkExcelRangeOptionDialog* page = show(d);
    ASSERT_EQ(userClick(page, IDC_GET_ACTIVE_CELL), "");
    ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Relative Path")), "");
    relative = U(d.GetFieldCode());
    // A path typed as relative cannot be made relative again.
    ASSERT_EQ(userSetText(page, IDC_FILE_PATH, _T("typed.xlsx")), "");
    typedMessages = boxes();
    clearMessageBoxLog();
    // Three refreshes and a build raise no box, and the code stays incomplete because the typed
    // path cleared the sheet and cell.
    for (int i = 0; i < 3; ++i) hook.RefreshFieldCode();
    afterRefresh = U(page->BuildFieldCode());
    refreshMessages = boxes();
  });
  EXPECT_EQ(relative, "%<\\ExcelCell ./Costs.xlsx:Sheet1:$B$3>%");
  ASSERT_EQ(typedMessages.size(), 1u);
#ifdef TALLYVER_R16
  // The single box's text differs by build.
  EXPECT_EQ(typedMessages[0], "Relative path cannot be assigned.");
#else
  EXPECT_EQ(typedMessages[0], "Failed to create a relative path from " + U(drawing) + " to typed.xlsx.");
#endif
  EXPECT_TRUE(refreshMessages.empty());
  EXPECT_EQ(afterRefresh, kIncomplete);
}

TEST_F(ExcelCellPage, RelativePathOnADrawingNeverSaved) {
  standin::newDocument();
  std::string code, pathType;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkExcelRangeOptionDialog* page = show(d);
    // The drawing was never saved: one box, and Full Path remains the starred item.
    ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Relative Path")), "");
    pathType = describeDialog(page);
  });
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].find("must be saved before attaching"), std::string::npos);
  EXPECT_NE(pathType.find("{*Full Path, Relative Path}"), std::string::npos) << pathType;
}

TEST_F(ExcelCellPage, LoadFieldAnswersWhatTheFieldHolds) {
  struct Row {
    const char* what;
    bool text;
    const char* data;  // nullptr: no data
    int status;
  };
  // The full address of B3 in Costs.xlsx, so the last row loads.
  const std::string kept = costs + ":Sheet1:$B$3";
  const Row rows[] = {
      {"no data", true, nullptr, 0},
      {"data that is no text", false, "", 0},
      {"no cell", true, "/d/c.xlsx:Sheet1", 0},
      {"an empty sheet", true, "/d/c.xlsx::$B$3", 0},
      {"a relative path without a saved drawing", true, "./Costs.xlsx:Sheet1:$B$3", 16},
      {"an address", true, kept.c_str(), 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    AcDbField field;
    if (r.data) {
      AcValue data = r.text ? AcValue(T(r.data)) : AcValue(Adesk::Int32(3));
      field.setData(_T("ExcelCell Data"), &data);
    }
    int status = -1;
    std::string shownBoxes;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkExcelRangeOptionDialog* page = show(d);
      // Status by row: 0 with no text data, no cell or an empty sheet, 16 for a relative path with
      // no saved drawing to resolve against, 1 for a full address.
      status = page->LoadField(&field);
      shownBoxes = cellBoxes(page);
    });
    EXPECT_EQ(status, r.status);
    if (status != 1) {
      // A field that does not load leaves the sheet and column boxes empty.
      EXPECT_EQ(shownBoxes.substr(0, 2), "||") << shownBoxes;
    }
    standin::endAllExcel();
  }
}

// Editing a field: the boxes show its cell and Excel, opened for the user, selects it.
TEST_F(ExcelCellPage, EditingAFieldShowsItsCellInExcel) {
  struct Row {
    const char* what;
    const char* cell;
    const char* boxes;
    const char* selected;
  };
  // clang-format off
  const Row rows[] = {
      {"an address", "$C$5", "Notes and More|C|5", "$C$5"},
#ifndef TALLYVER_R16
      {"a cell name", "Total", "Sheet1|B|3|Total|[x]", "$B$3"},
#endif
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The name Total lives on Sheet1; the address row uses the second sheet, so Excel has to
    // switch sheets to select it.
    const std::string sheet = std::string(r.cell) == "Total" ? "Sheet1" : "Notes and More";
    const std::string code = "%<\\ExcelCell " + costs + ":" + sheet + ":" + r.cell + ">%";
    AcDbField field(T(code.c_str()));
    // Evaluator id and data are set directly, in the form an evaluated field would hold them.
    field.setEvaluatorId(_T("ExcelCell"));
    AcValue data(T((costs + ":" + sheet + ":" + r.cell).c_str()));
    field.setData(_T("ExcelCell Data"), &data);
    std::string shownBoxes, dialogCode;
    run(
        [&](CAcFdUiFieldDialog& d) {
          AsdkExcelRangeOptionDialog* page =
              static_cast<AsdkExcelRangeOptionDialog*>(hook.PageOf(kExcelCellId));
          // Editing opens straight on this page.
          ASSERT_EQ(d.GetOptionDialog(), page);
          shownBoxes = cellBoxes(page);
          dialogCode = U(d.GetFieldCode());
        },
        &field);
    std::string expected = r.boxes;
#ifndef TALLYVER_R16
    // The field's cell shows its name, which an address does not use.
    if (std::string(r.cell) != "Total") expected += "||[ ]";
#endif
    EXPECT_EQ(shownBoxes, expected);
    EXPECT_EQ(dialogCode, code);
    // Excel, opened for the user, shows the field's workbook, sheet and cell; a name is selected
    // at its cell $B$3.
    EXPECT_EQ(standin::excelUserState(), "Costs.xlsx " + sheet + " " + r.selected);
    EXPECT_TRUE(boxes().empty());
    standin::endAllExcel();
  }
}

// A workbook that is gone: the boxes load and Excel is not started.
TEST_F(ExcelCellPage, MissingWorkbookLoadsWithoutStartingExcel) {
  const long starts = standin::excelStartCount();
  const std::string gone = m_temp.path() + "/Gone.xlsx";
  // Both an address and a name are loaded from a workbook that was never written.
  for (const char* cell : {"$B$3", "Total"}) {
    SCOPED_TRACE(cell);
    AcDbField field;
    AcValue data(T((gone + ":Sheet1:" + cell).c_str()));
    field.setData(_T("ExcelCell Data"), &data);
    int status = -1;
    std::string shownBoxes, code;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkExcelRangeOptionDialog* page = show(d);
      status = page->LoadField(&field);
      shownBoxes = cellBoxes(page);
      code = U(page->BuildFieldCode());
    });
    // Loading succeeds from the text alone.
    EXPECT_EQ(status, 1);
    if (std::string(cell) == "$B$3") {
      EXPECT_EQ(code, "%<\\ExcelCell " + gone + ":Sheet1:$B$3>%");
    } else {
      // Without Excel the name's cell is not known: column and row stay empty.
      EXPECT_EQ(code, kIncomplete);
#ifndef TALLYVER_R16
      EXPECT_EQ(shownBoxes, "Sheet1|||Total|[x]");
#endif
    }
  }
  // Neither row started Excel or raised a box.
  EXPECT_EQ(standin::excelStartCount(), starts);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ExcelCellPage, RelativePathLoadsFullAndIsWrittenRelativeAgain) {
  standin::newDocument();
  ASSERT_EQ(acDocManager->curDocument()->database()->saveAs(file("plan.dwg")), Acad::eOk);
  AcDbField field;
  AcValue data(_T("./Costs.xlsx:Sheet1:$B$3"));
  field.setData(_T("ExcelCell Data"), &data);
  int status = -1;
  std::string path, shown, code;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkExcelRangeOptionDialog* page = show(d);
    // The relative text resolves against plan.dwg: the path box shows the full path, Relative Path
    // is selected and the code writes "./Costs.xlsx" again.
    status = page->LoadField(&field);
    path = text(page, IDC_FILE_PATH);
    shown = describeDialog(page);
    code = U(page->BuildFieldCode());
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(path, costs);
  EXPECT_NE(shown.find("{Full Path, *Relative Path}"), std::string::npos) << shown;
  EXPECT_EQ(code, "%<\\ExcelCell ./Costs.xlsx:Sheet1:$B$3>%");
}

}  // namespace

#include "standin_filedialog.h"
#include "standin_menus.h"

namespace {

class ExcelCellBrowse : public ExcelCellPage {
 protected:
  void TearDown() override {
    // Drivers are cleared before the base TearDown so no later test sees this test's answers.
    standin::setFileDialogDriver(nullptr);
    standin::setPopupMenuDriver(nullptr);
    ExcelCellPage::TearDown();
  }
  // The file dialog answers with this path (empty: cancelled) and keeps what it was asked.
  void browseAnswers(const std::string& path) {
    // Records the request; a non-empty path is answered as chosen, an empty one as cancelled.
    standin::setFileDialogDriver([this, path](const standin::FileDialogRequest& request) {
      asked = request;
      return standin::FileDialogAnswer{!path.empty(), path};
    });
  }
  // The recent-files menu chooses the item with this text and keeps the texts it showed.
  void menuChooses(const std::string& text) {
    // Each item's text is recorded, marked " (disabled)" when disabled; the last enabled item
    // containing the text is chosen, and 0 chooses nothing.
    standin::setPopupMenuDriver([this, text](const standin::PopupMenuRequest& request) -> UINT {
      UINT chosen = 0;
      for (const auto& item : request.items) {
        shownItems.push_back(item.text + (item.disabled ? " (disabled)" : ""));
        if (item.text.find(text) != std::string::npos && !item.disabled) chosen = item.id;
      }
      return chosen;
    });
  }
  // Reads value File<i> of the recent list, "" when absent.
  std::string recent(int i) {
    CString entry;
    entry.Format(_T("File%d"), i);
    return U(CRegistry::ReadString(TvReg::kExcelCellRecentKey, entry, _T("")));
  }

  standin::FileDialogRequest asked;
  std::vector<std::string> shownItems;
};

TEST_F(ExcelCellBrowse, BrowsingOpensTheWorkbookInExcelAndRemembersIt) {
  const long starts = standin::excelStartCount();
  browseAnswers(costs);
  std::string code;
  run([&](CAcFdUiFieldDialog& d) {
    ASSERT_EQ(userClick(show(d), IDC_BROWSE), "");
    code = U(d.GetFieldCode());
  });
  // The open dialog's filter differs by build.
  EXPECT_TRUE(asked.open);
#ifdef TALLYVER_R16
  EXPECT_EQ(asked.filter, "Microsoft Excel Files(*.xls)|*.xls||");
#else
  EXPECT_EQ(asked.filter, "Microsoft Excel Files(*.xls;*.xlsx)|*.xls;*.xlsx|All Files(*.*)|*.*||");
#endif
  // Excel starts with the workbook at the sheet and cell it was saved with, and stays open.
  EXPECT_EQ(standin::excelStartCount(), starts + 1);
  EXPECT_EQ(code, "%<\\ExcelCell " + costs + ":Sheet1:$A$1>%");
  EXPECT_EQ(standin::excelUserState(), "Costs.xlsx Sheet1 $A$1");
  // The browsed workbook becomes File1 and is the only entry.
  EXPECT_EQ(recent(1), costs);
  EXPECT_EQ(recent(2), "");
}

TEST_F(ExcelCellBrowse, CancelledBrowseChangesNothing) {
  browseAnswers("");
  std::string code;
  run([&](CAcFdUiFieldDialog& d) {
    ASSERT_EQ(userClick(show(d), IDC_BROWSE), "");
    code = U(d.GetFieldCode());
  });
  EXPECT_EQ(code, kIncomplete);
  EXPECT_EQ(recent(1), "");
  // Cancelling starts no Excel at all.
  EXPECT_EQ(standin::excelInstanceCount(), 0u);
}

TEST_F(ExcelCellBrowse, RecentWorkbooksFromTheMenu) {
  const std::string gone = m_temp.path() + "/Gone.xlsx";
  // Two recent entries, one of which was never written to disk.
  CRegistry::WriteString(TvReg::kExcelCellRecentKey, _T("File1"), T(other.c_str()));
  CRegistry::WriteString(TvReg::kExcelCellRecentKey, _T("File2"), T(gone.c_str()));
  struct Row {
    const char* what;
    const char* choose;
    const char* code;  // after the workbook path
    std::vector<std::string> messages;
  };
  const Row rows[] = {
      {"an existing workbook", "Other.xlsx", ":Sheet1:$A$1>%", {}},
      {"a workbook that is gone", "Gone.xlsx", "", {"Cannot find " + gone + "."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    clearMessageBoxLog();
    shownItems.clear();
    // A cell of Costs.xlsx is taken first, so the gone row can show the boxes being cleared.
    userSelects(costs, "Sheet1!B3");
    std::string code, shownBoxes;
    menuChooses(r.choose);
    run([&](CAcFdUiFieldDialog& d) {
      AsdkExcelRangeOptionDialog* page = show(d);
      ASSERT_EQ(userClick(page, IDC_GET_ACTIVE_CELL), "");
#ifdef TALLYVER_R16
      ASSERT_EQ(userClick(page, IDC_RECENT_FILES_R16), "");
#else
      ASSERT_EQ(userClick(page, IDC_RECENT_FILES), "");
#endif
      code = U(d.GetFieldCode());
      shownBoxes = cellBoxes(page);
    });
    // Both entries show in the menu.
    EXPECT_EQ(shownItems.size(), 2u);
    EXPECT_EQ(boxes(), r.messages);
    if (*r.code) {
      // The existing workbook opens at its first sheet and cell, Sheet1 $A$1.
      EXPECT_EQ(code, "%<\\ExcelCell " + other + r.code);
    } else {
      // The boxes of the workbook before are cleared.
      EXPECT_EQ(code, kIncomplete);
      EXPECT_EQ(shownBoxes.substr(0, 2), "||") << shownBoxes;
    }
    // The menu does not reorder the list.
    EXPECT_EQ(recent(1), other);
    // Excel ends after each row so the next row takes B3 afresh.
    standin::endAllExcel();
  }
}

TEST_F(ExcelCellBrowse, EmptyRecentListShowsTheInactiveItem) {
  menuChooses("Recent file");
  run([&](CAcFdUiFieldDialog& d) {
#ifdef TALLYVER_R16
    ASSERT_EQ(userClick(show(d), IDC_RECENT_FILES_R16), "");
#else
    ASSERT_EQ(userClick(show(d), IDC_RECENT_FILES), "");
#endif
  });
  // With no entries the menu holds one disabled item, which the driver cannot choose.
  EXPECT_EQ(shownItems, std::vector<std::string>{"Recent file (disabled)"});
}

// A click that arrives after the recent-files button is gone opens no menu: it has no place.
TEST_F(ExcelCellBrowse, RecentFilesClickWithoutTheButtonOpensNoMenu) {
#ifdef TALLYVER_R16
  const int button = IDC_RECENT_FILES_R16;
#else
  const int button = IDC_RECENT_FILES;
#endif
  CRegistry::WriteString(TvReg::kExcelCellRecentKey, _T("File1"), T(other.c_str()));
  menuChooses("Other.xlsx");
  std::string code;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkExcelRangeOptionDialog* page = show(d);
    CButton control;
    // The button is subclassed only so it can be destroyed.
    ASSERT_TRUE(control.SubclassDlgItem(button, page));
    control.DestroyWindow();
    ASSERT_EQ(page->GetDlgItem(button), nullptr);
    // The click reaches the page by hand after the button is gone.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    code = U(d.GetFieldCode());
  });
  EXPECT_EQ(shownItems, std::vector<std::string>{});
  EXPECT_EQ(code, kIncomplete);
}

}  // namespace
