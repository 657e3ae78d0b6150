// Excel cell fields: the code split, the text a cell shows, missing workbooks and sheets, the
// plug-in's own Excel kept for a batch and closed otherwise, workbooks Excel cannot read, and the
// marked instances left behind by earlier runs or held by other hosts.
#include "AsdkExcelCellEvaluator.h"
#include "AsdkFieldReactor.h"
#include "ExcelSession.h"
#include "FakeServices.h"
#include "HostFixture.h"
#include "RecordingResult.h"
#include "SourceTimestamp.h"
#include "TempPath.h"
#include "standin_dbaccess.h"
#include "standin_excel.h"
#include "standin_excelcalls.h"
#include "standin_files.h"
#include "standin_wintables.h"
#include <filesystem>
#include <memory>
#include <ostream>

namespace {
namespace fs = std::filesystem;

// Fixtures are resolved from TEST_SOURCE_DIR, so the tests do not depend on the working directory.
std::string fixture(const char* name) {
  return std::string(TEST_SOURCE_DIR) + "/fixtures/excel/" + name;
}

#ifdef TALLYVER_R16
// Lets one test body hold both builds' expectations instead of an #ifdef around each assertion.
const bool kRelease16 = true;
#else
const bool kRelease16 = false;
#endif

// Excel starts and workbook opens the stand-in counted.
struct Counts {
  // Compared with operator== and printed through PrintTo, so EXPECT_EQ shows "N start(s), M
  // open(s)" on failure.
  long starts, opens;
  bool operator==(const Counts& o) const { return starts == o.starts && opens == o.opens; }
};

void PrintTo(const Counts& c, std::ostream* os) {
  *os << c.starts << " start(s), " << c.opens << " open(s)";
}

class ExcelCellTest : public HostFixture {
 protected:
  // Each test gets its own copy of the fixture workbook at book, so touch and overwrites never
  // change the fixture itself. The batch flag is cleared so no batch carries over from another
  // test.
  void SetUp() override {
    HostFixture::SetUp();
    FakeServices::get().reset();
    fs::copy_file(fixture("costs-openpyxl.xlsx"), book);
    g_evaluationBatchActive = 0;
  }
  // Quits the plug-in's Excel first, then ends every remaining instance. It also restores call
  // recording and Excel's installed state, which single tests change.
  void TearDown() override {
    quitExcel();
    standin::endAllExcel();
    standin::recordExcelCalls(false);
    standin::setExcelInstalled(true);
    g_evaluationBatchActive = 0;
    HostFixture::TearDown();
  }
  // Joins the book path and "Sheet:Cell" with a colon, the form splitExcelCellCode cuts apart.
  std::string code(const std::string& sheetAndCell) const { return book + ":" + sheetAndCell; }
  // Evaluates the field as the host does, against db, and returns the kEval status.
  int run(AcDbField* f) { return evaluateAsHost(*evaluator, f, db); }
  static std::string text(const AcDbField* f) { return U(valueTextOf(f)); }
  // The field's source timestamp; empty without one.
  static std::string stamp(AcDbField* f) { return U(formatTimeStamp(readTimeStamp(f))); }
  // A field in a multiline text of model space: an object of the drawing. Left open for write.
  AcDbField* residentField(const std::string& argument) {
    // Appended to model space first so the MText has an object id to reopen by. Every caller
    // closes the returned field when done.
    AcDbMText* mtext = new AcDbMText;
    addToModelSpace(mtext);
    EXPECT_EQ(acdbOpenObject(mtext, mtext->objectId(), AcDb::kForWrite), Acad::eOk);
    AcDbField* f = new AcDbField(T(("%<\\ExcelCell " + argument + ">%").c_str()));
    AcDbObjectId fieldId;
    EXPECT_EQ(mtext->setField(_T("TEXT"), f, fieldId), Acad::eOk);
    mtext->close();
    return f;
  }
  // A field the Field dialog previews: in no drawing.
  std::unique_ptr<AcDbField> loose(const std::string& argument) {
    return std::make_unique<AcDbField>(T(("%<\\ExcelCell " + argument + ">%").c_str()));
  }
  // Moves the modification time forward, so the evaluator sees a changed workbook compared with
  // the stamp stored in a field.
  void touch(const std::string& path, int seconds = 2) {
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
  }
  // Subtracts an earlier snapshot, so a check counts only the starts and opens that happened after
  // it.
  Counts since(const Counts& before) const {
    return {standin::excelStartCount() - before.starts, standin::excelWorkbookOpenCount() - before.opens};
  }
  Counts now() const { return {standin::excelStartCount(), standin::excelWorkbookOpenCount()}; }

  // temp is declared before book, so its path already exists when book is initialised, because
  // members are built in declaration order.
  ScopedTempDir temp{"excelcell"};
  std::string book = temp.path() + "/Costs.xlsx";
  std::unique_ptr<AsdkExcelCellEvaluator> evaluator = std::make_unique<AsdkExcelCellEvaluator>();
  AsdkFieldReactor reactor;
};

struct SplitRow {
  const char* code;
  // When path is null the code is refused, and sheet and cell are not checked.
  const char* path;  // null: the code is refused
  const char* sheet;
  const char* cell;
};

// A path may contain colons itself, such as a drive letter or "a:b", so the cuts come at the last
// two colons. Sheet and cell must both be non-empty, and a colon at index 0 never cuts. For
// example, "/data/a:b.xlsx:Notes and More:A1" splits into "/data/a:b.xlsx", "Notes and More" and
// "A1".
TEST(ExcelCellCode, CutsAtTheLastTwoColonsThatDoNotStartTheText) {
  // clang-format off
  const SplitRow rows[] = {
      {"C:\\Data\\Costs.xlsx:Sheet1:$B$3", "C:\\Data\\Costs.xlsx", "Sheet1", "$B$3"},
      {"Costs.xlsx:Sheet1:Total", "Costs.xlsx", "Sheet1", "Total"},
      {"/data/a:b.xlsx:Notes and More:A1", "/data/a:b.xlsx", "Notes and More", "A1"},
      {"Costs.xlsx$B$3", nullptr, nullptr, nullptr},
      {"Costs.xlsx:$B$3", nullptr, nullptr, nullptr},
      {":Sheet1:$B$3", nullptr, nullptr, nullptr},   // the colon at 0 does not cut
      {"Costs.xlsx::$B$3", nullptr, nullptr, nullptr},
      {"Costs.xlsx:Sheet1:", nullptr, nullptr, nullptr},
  };
  // clang-format on
  for (const SplitRow& row : rows) {
    SCOPED_TRACE(row.code);
    CString path, sheet, cell;
    bool ok = splitExcelCellCode(T(row.code), path, sheet, cell);
    EXPECT_EQ(ok, row.path != nullptr);
    // The evaluator finds the path's end alone before it splits the rest.
    EXPECT_EQ(excelCellPathEnd(T(row.code)), row.path ? static_cast<int>(T(row.path).GetLength()) : -1);
    if (!ok || !row.path) continue;
    EXPECT_EQ(U(path), row.path);
    EXPECT_EQ(U(sheet), row.sheet);
    EXPECT_EQ(U(cell), row.cell);
  }
}

// Three malformed codes, and a relative path next to a drawing never saved, all return
// kEvalInvalidCode without a single Excel start or workbook open.
TEST_F(ExcelCellTest, RefusedCodesNeverReachExcel) {
  Counts before = now();
  for (const char* argument : {"Costs.xlsx$B$3", ":Costs:$B$3", "Costs.xlsx::B2"}) {
    SCOPED_TRACE(argument);
    auto f = loose(argument);
    EXPECT_EQ(run(f.get()), kEvalInvalidCode);
  }
  // Relative to a drawing never saved: no folder to start from.
  FakeServices::get().currentDrawing = _T("Drawing1.dwg");
  db->setFileName(_T("Drawing1.dwg"));
  auto f = loose("Costs.xlsx:Costs:B2");
  EXPECT_EQ(run(f.get()), kEvalInvalidCode);
  EXPECT_EQ(since(before), (Counts{0, 0}));
  EXPECT_EQ(output, "");
}

struct ShownRow {
  const char* sheetAndCell;
  const char* shown;    // UTF-8
  const char* shown16;  // in the release-16 build
};

// The field shows the cell's displayed text, not its raw value: number formats, percentages,
// defined names, and "########" for a date too wide for its column. An empty cell shows one
// no-break space, except in release 16, where the text is empty and non-ASCII letters appear as
// \U+ escapes.
TEST_F(ExcelCellTest, ShowsTheTextExcelShows) {
  // clang-format off
  const ShownRow rows[] = {
      {"Costs:$B$2", "1,234.50", "1,234.50"},
      {"costs:B3", "12.5%", "12.5%"},                            // sheet names without case
      {"Costs:Total", "98,765", "98,765"},                       // a defined name
      {"Costs:B4", "########", "########"},                      // a date too wide for its column
      {"Costs:$C$1", "\xC2\xA0", ""},                            // empty: one no-break space
      {"Notes and More:A1", "\xC3\x9C" "berschrift \xC3\xA4\xC3\xB6\xC3\xBC",
       "\\U+00DCberschrift \\U+00E4\\U+00F6\\U+00FC"},
  };
  // clang-format on
  for (const ShownRow& row : rows) {
    SCOPED_TRACE(row.sheetAndCell);
    auto f = loose(code(row.sheetAndCell));
    EXPECT_EQ(run(f.get()), kEvalSuccess);
    EXPECT_EQ(text(f.get()), kRelease16 ? row.shown16 : row.shown);
  }
  EXPECT_EQ(output, "");
}

// A relative path is resolved against the current drawing's folder. The drawing lies in temp, so
// "Costs.xlsx" finds book.
TEST_F(ExcelCellTest, RelativePathStartsAtTheCurrentDrawing) {
  std::string drawing = temp.path() + "/Plan.dwg";
  FakeServices::get().currentDrawing = T(drawing.c_str());
  db->setFileName(T(drawing.c_str()));
  auto f = loose("Costs.xlsx:Costs:$B$2");
  EXPECT_EQ(run(f.get()), kEvalSuccess);
  EXPECT_EQ(text(f.get()), "1,234.50");
}

// A missing sheet succeeds and shows "<code> is not found." with nothing printed. A missing
// workbook matches that in release 16 but leaves no stamp. Elsewhere it returns kEvalOtherError,
// prints the message on a new line, and still stamps the field.
TEST_F(ExcelCellTest, MissingSheetShowsAMessageAndMissingWorkbookFails) {
  std::string sheetCode = code("Nowhere:A1");
  AcDbField* f = residentField(sheetCode);
  EXPECT_EQ(run(f), kEvalSuccess);
  EXPECT_EQ(text(f), sheetCode + " is not found.");
  EXPECT_EQ(output, "") << "a missing sheet prints nothing";
  // Outside release 16, a missing sheet still gets a stamp written.
  EXPECT_EQ(stamp(f).empty(), kRelease16) << "stamped with the time of the evaluation";
  f->close();

  std::string missingCode = temp.path() + "/Gone.xlsx:Costs:A1";
  Counts before = now();
  AcDbField* g = residentField(missingCode);
  int status = run(g);
  if (kRelease16) {
    EXPECT_EQ(status, kEvalSuccess);
    EXPECT_EQ(text(g), missingCode + " is not found.");
    EXPECT_EQ(output, "");
    EXPECT_EQ(stamp(g), "");
  } else {
    EXPECT_EQ(status, kEvalOtherError);
    EXPECT_EQ(output, "\n" + missingCode + " is not found.");
    EXPECT_NE(stamp(g), "");
  }
  // The workbook's absence is found before Excel is started, so neither a start nor an open is
  // counted.
  EXPECT_EQ(since(before), (Counts{0, 0})) << "Excel is not started for a missing file";
  g->close();
}

TEST_F(ExcelCellTest, AnUnknownNameKeepsTheValueUntilTheWorkbookChanges) {
  // A first successful read sets the value. Then the code is changed to an unknown name and the
  // workbook is touched.
  AcDbField* f = residentField(code("Costs:$B$2"));
  ASSERT_EQ(run(f), kEvalSuccess);
  std::string argument = code("Costs:NoSuchName");
  f->setFieldCode(T(("%<\\ExcelCell " + argument + ">%").c_str()));
  touch(book);
  EXPECT_EQ(run(f), kEvalSuccess);
  EXPECT_EQ(text(f), "1,234.50");
  if (kRelease16) {
    // Release 16 prints Excel's own error with the evaluator's prefix. Other builds print
    // "<argument> is not found."
    EXPECT_EQ(output, "\nAsdkExcelCellEvaluator:323:Method 'Range' of object '_Worksheet' failed");
  } else {
    EXPECT_EQ(output, "\n" + argument + " is not found.");
    // Stamped with the file's time: the next evaluation does not try again.
    Counts before = now();
    EXPECT_EQ(run(f), kEvalSuccess);
    // The field was stamped with the workbook's time, so the unchanged workbook answers with no
    // Excel start or open.
    EXPECT_EQ(since(before), (Counts{0, 0}));
  }
  f->close();
}

struct BatchRow {
  const char* name;
  bool inBatch;
  bool resident;
  // Starts and opens over all ten evaluations; the fields ending in 16 hold the release-16
  // expectations.
  Counts counts;  // for ten fields
  Counts counts16;
  size_t runningAfterEach;  // Excel instances running after each evaluation
  size_t runningAfterEach16;
};

// Resident fields in a reactor batch share one running Excel. Outside a batch, Excel is started
// and quit for each field, except in release 16, which keeps one. Preview fields belong to no
// drawing, so they start Excel every time, even in a batch.
TEST_F(ExcelCellTest, TenFieldsShareOneExcelInABatchOnly) {
  // clang-format off
  const BatchRow rows[] = {
      {"resident fields in a batch", true, true, {1, 1}, {1, 1}, 1, 1},
      {"resident fields one by one", false, true, {10, 10}, {1, 1}, 0, 1},
      {"preview fields in a batch", true, false, {10, 10}, {10, 10}, 0, 0},
  };
  // clang-format on
  for (const BatchRow& row : rows) {
    SCOPED_TRACE(row.name);
    touch(book);  // no stamp of an earlier row matches
    std::vector<AcDbField*> resident;
    std::vector<std::unique_ptr<AcDbField>> previews;
    for (int i = 0; i < 10; ++i) {
      // i % 6 + 1 cycles through $A$1 to $A$6, so ten fields read six cells; for example, i = 7
      // reads $A$2.
      std::string argument = code("Costs:$A$" + std::to_string(i % 6 + 1));
      if (row.resident)
        resident.push_back(residentField(argument));
      else
        previews.push_back(loose(argument));
    }
    if (row.inBatch) reactor.beginEvaluateFields(0, db);
    // The snapshot is taken after begin, so only the starts and opens of the ten evaluations are
    // counted.
    Counts before = now();
    for (int i = 0; i < 10; ++i) {
      AcDbField* f = row.resident ? resident[static_cast<size_t>(i)] : previews[static_cast<size_t>(i)].get();
      EXPECT_EQ(run(f), kEvalSuccess);
      EXPECT_EQ(standin::excelInstanceCount(), kRelease16 ? row.runningAfterEach16 : row.runningAfterEach);
    }
    EXPECT_EQ(since(before), kRelease16 ? row.counts16 : row.counts);
    if (row.inBatch) reactor.endEvaluateFields(0, db);
    // Quits any instance the end left running, such as the one release 16 keeps outside a batch,
    // before the count must be zero.
    quitExcel();
    EXPECT_EQ(standin::excelInstanceCount(), 0u) << "the batch end closes the shared Excel";
    for (AcDbField* f : resident) f->close();
  }
}

// The first run starts Excel and opens the workbook once. After quitExcel, the unchanged workbook
// is answered from the stamp with nothing new. After touch, the third run starts and opens again,
// bringing the totals to {2, 2}.
TEST_F(ExcelCellTest, UnchangedWorkbookIsAnsweredWithoutExcel) {
  AcDbField* f = residentField(code("Costs:$B$2"));
  Counts before = now();
  EXPECT_EQ(run(f), kEvalSuccess);
  quitExcel();
  EXPECT_EQ(run(f), kEvalSuccess);
  EXPECT_EQ(text(f), "1,234.50");
  EXPECT_EQ(since(before), (Counts{1, 1}));
  touch(book);
  EXPECT_EQ(run(f), kEvalSuccess);
  EXPECT_EQ(since(before), (Counts{2, 2}));
  f->close();
}

// A batch over unchanged workbooks costs one status query of each field's workbook, whichever way
// the code names it; a relative path looks for the drawing's folder once per batch.
struct WorkbookPathRow {
  const char* name;
  const char* path;  // "@" stands for the drawing's folder
  bool relative;
};
void PrintTo(const WorkbookPathRow& r, std::ostream* os) {
  *os << r.name;
}

class WorkbookStatusQueries : public ExcelCellTest, public ::testing::WithParamInterface<WorkbookPathRow> {};

TEST_P(WorkbookStatusQueries, UnchangedBatchQueriesEachWorkbookOnce) {
  const WorkbookPathRow& row = GetParam();
  const std::string folder = temp.path() + "/drawings";
  fs::create_directories(folder);
  fs::copy_file(book, folder + "/Costs.xlsx");
  const std::string drawing = folder + "/Plan.dwg";
  FakeServices::get().currentDrawing = T(drawing.c_str());
  db->setFileName(T(drawing.c_str()));
  std::string path = row.path;
  // "@/Costs.xlsx" becomes "<folder>/Costs.xlsx". The relative forms resolve against folder, where
  // "../Costs.xlsx" names book and the others name the copy.
  if (path[0] == '@') path = folder + path.substr(1);
  const int kFields = 3;
  std::vector<AcDbField*> fields;
  for (int i = 0; i < kFields; ++i) fields.push_back(residentField(path + ":Costs:$B$2"));
  auto batch = [&]() {
    reactor.beginEvaluateFields(0, db);
    for (AcDbField* f : fields) {
      EXPECT_EQ(run(f), kEvalSuccess);
      EXPECT_EQ(text(f), "1,234.50");
    }
    reactor.endEvaluateFields(0, db);
  };
  // The first batch stamps the fields, so the second batch finds the workbook unchanged.
  batch();
  const Counts before = now();
  const long queries = standin::fileStatusQueries();
  batch();
  // For example, the "dot" row expects 3 + 1 = 4 queries, and the "full" row expects 3.
  EXPECT_EQ(standin::fileStatusQueries() - queries, kFields + (row.relative ? 1 : 0));
  EXPECT_EQ(since(before), (Counts{0, 0}));
  for (AcDbField* f : fields) f->close();
}

// clang-format off
const WorkbookPathRow kWorkbookPaths[] = {
  {"full",      "@/Costs.xlsx",  false},
  {"dot",       "./Costs.xlsx",  true},
  {"up",        "../Costs.xlsx", true},
  {"bare name", "Costs.xlsx",    true},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Forms, WorkbookStatusQueries, ::testing::ValuesIn(kWorkbookPaths));

TEST_F(ExcelCellTest, OpensReadOnlyWithoutMacrosOrLinkUpdates) {
  // Records each automation call with its object, member, put value and arguments, so their order
  // can be checked.
  standin::recordExcelCalls(true);
  auto f = loose(code("Costs:$B$2"));
  ASSERT_EQ(run(f.get()), kEvalSuccess);
  const auto& calls = standin::excelCalls();
  // Returns the index of the first recorded call to member on object, or -1, so that two calls'
  // positions can be compared.
  auto at = [&](const char* object, DISPID member) {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].object == object && calls[i].member == member) return static_cast<long>(i);
    return -1L;
  };
  long security = at("Application", 0x6AD), open = at("Workbooks", 0x2AA);
  ASSERT_GE(security, 0);
  ASSERT_GE(open, 0);
  EXPECT_LT(security, open) << "macros are off before any workbook opens";
  EXPECT_EQ(calls[static_cast<size_t>(security)].put, "I4:3");
  std::vector<std::string> args = calls[static_cast<size_t>(open)].args;
  // The open call carries 13 arguments: the book path, two integers, and ten left missing.
  ASSERT_EQ(args.size(), 13u);
  EXPECT_EQ(args[0], "BSTR:" + book);
  EXPECT_EQ(args[1], "I4:0");
  EXPECT_EQ(args[2], "I4:1");
  for (size_t i = 3; i < args.size(); ++i) EXPECT_EQ(args[i], "missing");
  long caption = at("Application", 0x8B);
  ASSERT_GE(caption, 0);
  // The caption put is the marker, a space and this process's id, the form that
  // endStaleExcelInstances looks for.
  EXPECT_EQ(calls[static_cast<size_t>(caption)].put,
            "BSTR:3E9B52D7-A41C-4e86-9F0B-72C8D51A6E3F " + std::to_string(GetCurrentProcessId()));
}

// A workbook Excel cannot read (here corrupt, as a locked one would be) keeps the field's value
// and stamp, closes Excel even in a batch, and is tried again at the next evaluation.
TEST_F(ExcelCellTest, AWorkbookExcelCannotReadKeepsTheValueAndTriesAgain) {
  // The value and stamp come from a good read; then the book is overwritten with a corrupt file
  // and touched.
  AcDbField* f = residentField(code("Costs:$B$2"));
  ASSERT_EQ(run(f), kEvalSuccess);
  std::string kept = stamp(f);
  fs::copy_file(fixture("corrupt.xlsx"), book, fs::copy_options::overwrite_existing);
  touch(book);
  reactor.beginEvaluateFields(0, db);
  Counts before = now();
  EXPECT_EQ(run(f), kEvalSuccess);
  EXPECT_EQ(text(f), "1,234.50");
  EXPECT_EQ(stamp(f), kept);
  EXPECT_EQ(output,
            std::string("\nAsdkExcelCellEvaluator:") + (kRelease16 ? "323" : "358") +
                ":Excel cannot open the file 'Costs.xlsx' because the file format or file extension is "
                "not valid (it is not a zip package). Verify that the file has not been corrupted and "
                "that the file extension matches the format of the file.");
  // Even inside the batch, no instance stays running after the failed open.
  EXPECT_EQ(standin::excelInstanceCount(), 0u);
  EXPECT_EQ(run(f), kEvalSuccess);
  // The second run tries again: one start and open for each of the two runs.
  EXPECT_EQ(since(before), (Counts{2, 2}));
  reactor.endEvaluateFields(0, db);
  f->close();
}

// Without Excel installed, the field returns kEvalInvalidCode, the class-string error is printed,
// and no dispatch is kept.
TEST_F(ExcelCellTest, ExcelThatCannotStartFailsTheField) {
  standin::setExcelInstalled(false);
  auto f = loose(code("Costs:$B$2"));
  EXPECT_EQ(run(f.get()), kEvalInvalidCode);
  EXPECT_EQ(output, "\nAsdkExcelCellEvaluator:427:Invalid class string");
  EXPECT_EQ(excelApplication().m_lpDispatch, nullptr);
}

TEST_F(ExcelCellTest, QuitLetsNoErrorOfADeadExcelEscape) {
  // The process of this instance is ended next, so quitExcel talks to an Excel that no longer
  // exists.
  ASSERT_EQ(startTaggedExcel(), 1);
  standin::endAllExcel();  // its process was killed under the plug-in
  EXPECT_NO_THROW(quitExcel());
  // Even after the failure, the dispatch is cleared.
  EXPECT_EQ(excelApplication().m_lpDispatch, nullptr);
}

struct StaleRow {
  const char* name;
  std::string caption;  // "{self}" / "{other}" stand for this process and another running host
  const char* windowClass;
  // When set, the host named by "{other}" ends before the check.
  bool otherHostEnded;
  bool ended;
};

std::string marker() {
  return "3E9B52D7-A41C-4e86-9F0B-72C8D51A6E3F";
}

// An instance ends when its window class is XLMAIN, in any case, and its title contains the marker
// exactly as written, case included. It is kept only if the title names another process that is
// still running. The marker alone, this process's id, or an ended host's id all mark a leftover.
TEST_F(ExcelCellTest, EndsOnlyInstancesNoRunningHostHolds) {
  // clang-format off
  const StaleRow rows[] = {
      {"marker alone, left by an older run", marker(), "XLMAIN", false, true},
      {"marker of this process", marker() + " {self}", "XLMAIN", false, true},
      {"marker of another running host", marker() + " {other}", "XLMAIN", false, false},
      {"marker of a host that ended", marker() + " {other}", "XLMAIN", true, true},
      {"marker inside a longer title", "Costs.xlsx - " + marker() + " - x", "XLMAIN", false, true},
      {"class name without case", marker(), "xlmain", false, true},
      {"no marker", "Microsoft Excel", "XLMAIN", false, false},
      {"marker in another program's window", marker(), "Notepad", false, false},
      {"marker in lower case", "3e9b52d7-a41c-4e86-9f0b-72c8d51a6e3f", "XLMAIN", false, false},
  };
  // clang-format on
  for (const StaleRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh host process in each row supplies the id that replaces "{other}".
    DWORD otherHost = standin::createProcess("acad.exe", nullptr);
    std::string caption = row.caption;
    auto replace = [&](const std::string& key, DWORD pid) {
      size_t at = caption.find(key);
      if (at != std::string::npos) caption.replace(at, key.size(), std::to_string(pid));
    };
    replace("{self}", GetCurrentProcessId());
    replace("{other}", otherHost);
    if (row.otherHostEnded) standin::endProcess(otherHost);
    DWORD excel = standin::startOrphanExcel(caption);
    HWND other = nullptr;
    // For another class, the Excel window's title is reset, so only the other window carries the
    // marker and Excel must survive.
    if (std::string(row.windowClass) != "XLMAIN") {
      // The same caption on a window of another class; the Excel itself carries none.
      standin::setWindowTitle(FindWindow(_T("XLMAIN"), T(caption.c_str())), "Microsoft Excel");
      other = standin::createWindow(row.windowClass, caption, excel);
    }
    endStaleExcelInstances();
    EXPECT_EQ(standin::excelProcessRunning(excel), !row.ended);
    if (other) standin::destroyWindow(other);
    // Every Excel and the host are ended, so no row's instances reach the next row.
    standin::endAllExcel();
    standin::endProcess(otherHost);
  }
}

// Each of these calls ended only one stale instance and passed over the live host's. The live one
// is ended only after its host ends and endStaleExcelInstances is called again.
TEST_F(ExcelCellTest, EndsOneStaleInstancePerCallPastALiveOne) {
  DWORD otherHost = standin::createProcess("acad.exe", nullptr);
  DWORD live = standin::startOrphanExcel(marker() + " " + std::to_string(otherHost));
  DWORD first = standin::startOrphanExcel(marker());
  DWORD second = standin::startOrphanExcel(marker());
  // Loading the plug-in ends the first stale one; the next batch start the second.
  auto loaded = std::make_unique<AsdkExcelCellEvaluator>();
  EXPECT_FALSE(standin::excelProcessRunning(first));
  EXPECT_TRUE(standin::excelProcessRunning(second));
  reactor.beginEvaluateFields(0, db);
  EXPECT_FALSE(standin::excelProcessRunning(second));
  reactor.endEvaluateFields(0, db);
  EXPECT_TRUE(standin::excelProcessRunning(live)) << "another host's Excel in its batch";
  // That host ends; its Excel is a leftover now.
  standin::endProcess(otherHost);
  endStaleExcelInstances();
  EXPECT_FALSE(standin::excelProcessRunning(live));
}

}  // namespace
