// The multi-cell command driven as a user would: the dialog over the user's own Excel (the
// stand-in played by script lines), the drags answered by points, the message boxes answered in
// turn. What is checked is what the drawing then holds: one text per cell with its code, where
// it was dropped.
#include "fielddialog/FieldDialogFixture.h"
#include "HostFixture.h"
#include "ExcelUtils.h"
#include "MultiCellFields.h"
#include "MultiExcelCellFieldsDialog.h"
#include "TempPath.h"
#include "standin_excel.h"
#include <gmock/gmock.h>
#include <filesystem>

namespace {

void excel(std::vector<std::string> args) {
  std::string error;
  ASSERT_TRUE(standin::excelScriptCommand(args, error)) << args[0] << ": " << error;
}

class MultiCellCommand : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    m_previousModule = g_moduleInstance;
    g_moduleInstance = pluginResources();
    clearMessageBoxLog();
    setMessageBoxHandler([this](const MessageBoxRecord& box) {
      boxes.push_back(box.text);
      if (answers.empty()) return defaultMessageBoxAnswer(box.type);
      int answer = answers.front();
      answers.pop_front();
      return answer;
    });
    std::filesystem::create_directories(m_temp.path() + "/Data");
    std::filesystem::create_directories(m_temp.path() + "/A");
    workbook = m_temp.path() + "/Data/costs.xlsx";
    // The user's Excel shows costs.xlsx: Sheet1 with B3 named Total.
    excel({"START", "EMPTY"});
    excel({"NEW"});
    excel({"SET", "B3", "42"});
    excel({"NAME", "Total", "=Sheet1!$B$3"});
    excel({"SAVEAS", workbook});
  }
  void TearDown() override {
    ExcelUtils::Release();
    standin::endAllExcel();
    setDialogDriver(nullptr);
    setMessageBoxHandler(nullptr);
    g_moduleInstance = m_previousModule;
    HostFixture::TearDown();
  }

  // Runs the command; drive acts on the dialog and closes it (none: OK at once). Points
  // answer the drags.
  void run(std::function<void(CDialog&)> drive, std::vector<const char*> points = {}) {
    for (const char* p : points) input.push_back(T(p));
    setDialogDriver([drive](CDialog& d) {
      if (drive)
        drive(d);
      else
        userClick(&d, IDOK);
    });
    multiCellFieldsCommand();
  }
  void saveDrawingIn(const char* relative) {
    CString file(T((m_temp.path() + "/" + relative).c_str()));
    ASSERT_EQ(db->saveAs(file), Acad::eOk);
  }
  // The model space's texts as "x,y code".
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      if (auto* text = AcDbMText::cast(entity)) {
        AcDbField* field = nullptr;
        std::string code = "(no field)";
        if (text->getField(_T("TEXT"), field, AcDb::kForRead) == Acad::eOk) {
          code = U(standin::fieldCode(field, AcDbField::kFieldCode));
          field->close();
        }
        char place[64];
        std::snprintf(place, sizeof place, "%g,%g ", text->location().x, text->location().y);
        out.push_back(place + code);
      }
      entity->close();
    }
    delete it;
    ms->close();
    return out;
  }
  static std::string shown(CDialog& d, int id) {
    CString text;
    d.GetDlgItemText(id, text);
    return U(text);
  }
  std::string code(const std::string& path, const char* cell) const {
    return "%<\\ExcelCell " + path + ":Sheet1:" + cell + ">%";
  }

  std::string workbook;
  std::vector<std::string> boxes;
  std::deque<int> answers;

 private:
  ScopedTempDir m_temp{"multicell"};
  HMODULE m_previousModule = nullptr;
};

TEST_F(MultiCellCommand, ARangeAndACellBecomeFiveDraggedTextsInOrder) {
  excel({"SELECT", "$B$3:$C$4,$F$2"});
  std::string dialogShows;
  run(
      [&](CDialog& d) {
        dialogShows = shown(d, IDC_MCELL_WORKBOOK) + "|" + shown(d, IDC_MCELL_WORKSHEET) + "|" +
                      shown(d, IDC_MCELL_SELECTION);
        userClick(&d, IDOK);
      },
      {"1,1", "2,2", "3,3", "4,4", "5,5"});
  EXPECT_EQ(dialogShows, workbook + "|Sheet1|$B$3:$C$4,$F$2");
  EXPECT_THAT(texts(),
              ::testing::ElementsAre("1,1 " + code(workbook, "$B$3"), "2,2 " + code(workbook, "$C$3"),
                                     "3,3 " + code(workbook, "$B$4"), "4,4 " + code(workbook, "$C$4"),
                                     "5,5 " + code(workbook, "$F$2")));
  EXPECT_TRUE(boxes.empty());
}

struct DragRow {
  const char* what;
  std::vector<const char*> answers;  // to the drag prompts, in order
  std::vector<std::string> texts;    // "x,y cell"
  size_t unread;                     // answers left for what comes after the command
};
void PrintTo(const DragRow& r, std::ostream* os) {
  *os << r.what;
}
class MultiCellDrags : public MultiCellCommand, public ::testing::WithParamInterface<DragRow> {};

// A drag left without a point erases its own text; Escape also ends the command, however many
// cells are left.
TEST_P(MultiCellDrags, EnterLeavesOneCellOutEscapeEndsTheCommand) {
  excel({"SELECT", "$B$3:$B$5"});
  run(nullptr, GetParam().answers);
  std::vector<std::string> expected;
  for (const std::string& text : GetParam().texts) {
    const size_t blank = text.find(' ');
    expected.push_back(text.substr(0, blank) + " " + code(workbook, text.substr(blank + 1).c_str()));
  }
  EXPECT_EQ(texts(), expected);
  // What follows the Escape is left for the next command.
  EXPECT_EQ(input.size(), GetParam().unread);
}

const DragRow kDragRows[] = {
    {"enter", {"1,1", "", "3,3"}, {"1,1 $B$3", "3,3 $B$5"}, 0},
    {"escape", {"1,1", "*CANCEL*", "3,3"}, {"1,1 $B$3"}, 1},
    {"escape at the first", {"*CANCEL*", "2,2", "3,3", "4,4"}, {}, 3},
};
INSTANTIATE_TEST_SUITE_P(Answers, MultiCellDrags, ::testing::ValuesIn(kDragRows));

struct NameRow {
  const char* what;
  std::vector<int> answers;  // to the no-name questions, in order
  std::vector<const char*> cells;
  size_t questions;
};
void PrintTo(const NameRow& r, std::ostream* os) {
  *os << r.what;
}
class MultiCellNames : public MultiCellCommand, public ::testing::WithParamInterface<NameRow> {};

TEST_P(MultiCellNames, NamedCellsByNameUnnamedOnlyWhenTheUserAgrees) {
  const NameRow& r = GetParam();
  excel({"SELECT", "$B$3:$C$3,$B$4"});
  answers.assign(r.answers.begin(), r.answers.end());
  std::vector<const char*> points;
  for (size_t i = 0; i < r.cells.size(); ++i) points.push_back("0,0");
  run(
      [](CDialog& d) {
        userCheck(&d, IDC_MCELL_USE_CELL_NAME, true);
        userClick(&d, IDOK);
      },
      points);
  std::vector<std::string> expected;
  for (const char* cell : r.cells) expected.push_back("0,0 " + code(workbook, cell));
  EXPECT_EQ(texts(), expected);
  ASSERT_EQ(boxes.size(), r.questions);
  if (r.questions) {
    EXPECT_EQ(boxes[0], "$C$3 doesn't have a name. Do you want to use the cell address to create the field?");
  }
}

const NameRow kNameRows[] = {
    {"both addresses taken", {IDYES, IDYES}, {"Total", "$C$3", "$B$4"}, 2},
    {"first refused", {IDNO, IDYES}, {"Total", "$B$4"}, 2},
    {"both refused", {IDNO, IDNO}, {"Total"}, 2},
};
INSTANTIATE_TEST_SUITE_P(Answers, MultiCellNames, ::testing::ValuesIn(kNameRows));

TEST_F(MultiCellCommand, ExcelGoneBeforeTheNamesAreReadAsksForEveryCell) {
  excel({"SELECT", "$B$3"});
  answers = {IDOK, IDYES};
  run(
      [](CDialog& d) {
        userCheck(&d, IDC_MCELL_USE_CELL_NAME, true);
        excel({"QUIT"});
        userClick(&d, IDOK);
      },
      {"0,0"});
  EXPECT_THAT(boxes,
              ::testing::ElementsAre(
                  "Failed to get an instance of Excel!",
                  "$B$3 doesn't have a name. Do you want to use the cell address to create the field?"));
  EXPECT_THAT(texts(), ::testing::ElementsAre("0,0 " + code(workbook, "$B$3")));
}

// The user quits Excel while the first question is up: the names left are read from a worksheet
// that is gone, which counts as no name, and nothing escapes the command.
TEST_F(MultiCellCommand, ExcelQuitDuringTheQuestionsCountsAsNoName) {
  excel({"SELECT", "$B$3:$C$3,$B$4"});
  setMessageBoxHandler([this](const MessageBoxRecord& box) {
    if (boxes.empty()) excel({"QUIT"});
    boxes.push_back(box.text);
    return IDYES;
  });
  run(
      [](CDialog& d) {
        userCheck(&d, IDC_MCELL_USE_CELL_NAME, true);
        userClick(&d, IDOK);
      },
      {"0,0", "0,0", "0,0"});
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_THAT(texts(),
              ::testing::ElementsAre("0,0 " + code(workbook, "Total"), "0,0 " + code(workbook, "$C$3"),
                                     "0,0 " + code(workbook, "$B$4")));
  EXPECT_EQ(output.find("No more fields"), std::string::npos) << output;
}

struct MovedOnRow {
  const char* what;
  std::vector<std::vector<std::string>> excelLines;  // what the user does in Excel meanwhile
  const char* cell;
  size_t questions;
};
void PrintTo(const MovedOnRow& r, std::ostream* os) {
  *os << r.what;
}
class MultiCellMovedOn : public MultiCellCommand, public ::testing::WithParamInterface<MovedOnRow> {};

// The user looks elsewhere in Excel while the dialog is open: names are still read where the
// selection was, or not at all.
TEST_P(MultiCellMovedOn, NamesComeFromTheSheetTheDialogShowed) {
  excel({"SELECT", "$B$3"});
  answers = {IDYES};
  run(
      [](CDialog& d) {
        userCheck(&d, IDC_MCELL_USE_CELL_NAME, true);
        for (const auto& line : GetParam().excelLines) excel(line);
        userClick(&d, IDOK);
      },
      {"0,0"});
  EXPECT_THAT(texts(), ::testing::ElementsAre("0,0 " + code(workbook, GetParam().cell)));
  EXPECT_EQ(boxes.size(), GetParam().questions);
}

const MovedOnRow kMovedOnRows[] = {
    {"another sheet with its own name there",
     {{"ADDSHEET", "Other"}, {"NAME", "Elsewhere", "=Other!$B$3"}},
     "Total",
     0},
    {"another workbook with its own name there", {{"NEW"}, {"NAME", "Stranger", "=Sheet1!$B$3"}}, "$B$3", 1},
};
INSTANTIATE_TEST_SUITE_P(Excel, MultiCellMovedOn, ::testing::ValuesIn(kMovedOnRows));

struct PathRow {
  const char* what;
  const char* drawing;  // where the drawing is saved first; null: never saved
  std::vector<const char*> choices;
  const char* path;  // "*" for the workbook's full path
  const char* message;
};
void PrintTo(const PathRow& r, std::ostream* os) {
  *os << r.what;
}
class MultiCellPaths : public MultiCellCommand, public ::testing::WithParamInterface<PathRow> {};

TEST_P(MultiCellPaths, TheWorkbookAsThePathTypeWants) {
  const PathRow& r = GetParam();
  if (r.drawing) saveDrawingIn(r.drawing);
  excel({"SELECT", "$B$3"});
  std::string list;
  run(
      [&](CDialog& d) {
        for (const char* choice : r.choices) EXPECT_EQ(userSelect(&d, IDC_MCELL_PATH_TYPE, T(choice)), "");
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(IDC_MCELL_PATH_TYPE));
        CString item;
        combo->GetLBText(combo->GetCurSel(), item);
        list = U(item);
        userClick(&d, IDOK);
      },
      {"0,0"});
  const std::string path = std::string(r.path) == "*" ? workbook : r.path;
  EXPECT_THAT(texts(), ::testing::ElementsAre("0,0 " + code(path, "$B$3")));
  EXPECT_EQ(list, std::string(r.path) == "*" ? "Full Path" : "Relative Path");
  EXPECT_EQ(boxes.empty() ? "" : boxes.front(), r.message);
}

const PathRow kPathRows[] = {
    {"full", "A/plan.dwg", {}, "*", ""},
    {"relative", "A/plan.dwg", {"Relative Path"}, "../Data/costs.xlsx", ""},
    {"relative then full again", "A/plan.dwg", {"Relative Path", "Full Path"}, "*", ""},
    {"relative twice", "A/plan.dwg", {"Relative Path", "Relative Path"}, "../Data/costs.xlsx", ""},
    {"relative, drawing never saved",
     nullptr,
     {"Relative Path"},
     "*",
     "Current drawing must be saved before attaching a file with a relative path. The file will be assigned "
     "a "
     "Full path."},
};
INSTANTIATE_TEST_SUITE_P(Choices, MultiCellPaths, ::testing::ValuesIn(kPathRows));

struct OkRow {
  const char* what;
  std::function<void()> excelState;
  std::vector<std::string> boxes;
};
void PrintTo(const OkRow& r, std::ostream* os) {
  *os << r.what;
}
class MultiCellOk : public MultiCellCommand, public ::testing::WithParamInterface<OkRow> {};

// OK with something missing keeps the dialog open with the first missing thing named; the
// driver's Cancel then ends the command without a text.
TEST_P(MultiCellOk, OkNamesTheFirstMissingPart) {
  GetParam().excelState();
  run([](CDialog& d) {
    userClick(&d, IDOK);
    userClick(&d, IDCANCEL);
  });
  EXPECT_EQ(boxes, GetParam().boxes);
  EXPECT_TRUE(texts().empty());
}

const OkRow kOkRows[] = {
    {"Excel not running",
     [] { excel({"QUIT"}); },
     {"Please start Excel and open a workbook first.", "Invalid workbook."}},
    {"a chart selected",
     [] {
       excel({"SELECT", "CHART"});
     },
     {"Invalid selection."}},
};
INSTANTIATE_TEST_SUITE_P(Checks, MultiCellOk, ::testing::ValuesIn(kOkRows));

TEST_F(MultiCellCommand, GetSelectedRangeReadsWhatExcelNowShows) {
  excel({"SELECT", "$B$3"});
  run(
      [&](CDialog& d) {
        excel({"SELECT", "$D$1:$D$2"});
        EXPECT_EQ(userClick(&d, IDC_MCELL_GET_SELECTION), "");
        EXPECT_EQ(shown(d, IDC_MCELL_SELECTION), "$D$1:$D$2");
        userClick(&d, IDOK);
      },
      {"0,0", "0,0"});
  EXPECT_THAT(texts(),
              ::testing::ElementsAre("0,0 " + code(workbook, "$D$1"), "0,0 " + code(workbook, "$D$2")));
}

struct ManyRow {
  const char* what;
  const char* selection;
  int answer;
  size_t texts;
  size_t questions;
};
void PrintTo(const ManyRow& r, std::ostream* os) {
  *os << r.what;
}
class MultiCellMany : public MultiCellCommand, public ::testing::WithParamInterface<ManyRow> {};

// Past the limit the user is asked first; a refusal makes nothing and reads no name.
TEST_P(MultiCellMany, LargeSelectionsAskFirst) {
  const ManyRow& r = GetParam();
  excel({"SELECT", r.selection});
  answers = {r.answer};
  std::vector<const char*> points(r.texts, "0,0");
  run(nullptr, points);
  EXPECT_EQ(texts().size(), r.texts);
  EXPECT_EQ(boxes.size(), r.questions);
  if (r.questions) {
    EXPECT_NE(boxes[0].find("holds "), std::string::npos) << boxes[0];
  }
}

const ManyRow kManyRows[] = {
    {"at the limit, no question", "$A$1:$A$5000", IDNO, 5000, 0},
    {"above the limit, refused", "$A$1:$A$5001", IDNO, 0, 1},
    // Excel names full columns as "$A:$ZZ", which names no cell here; this is one row short.
    {"nearly a whole sheet, refused", "$A$1:$ZZ$1048575", IDNO, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Sizes, MultiCellMany, ::testing::ValuesIn(kManyRows));

}  // namespace
