// Excel cell fields: 1,000 fields typed into multiline text over 10 workbooks, evaluated by the
// host in one batch. The first batch starts Excel once and opens each workbook once; a second
// batch over unchanged workbooks finds every stamp matching and starts no Excel at all, and
// should cost little more than the bare status query of each field's workbook beside it. The
// counters report the starts and opens the stand-in Excel counted, and the status queries.
#include "AsdkEvaluatorLoader.h"
#include "AsdkFieldReactor.h"
#include "arxHeaders.h"
#include "standin_editor.h"
#include "standin_excel.h"
#include "standin_files.h"
#include "FakeServices.h"
#include "standin_afxfile.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

const int kWorkbooks = 10;
const int kFields = 1000;

std::string fixture(const char* name) {
  return std::string(BENCH_FIXTURE_DIR) + "/" + name;
}

// How the fields name their workbooks: in full, or beside the drawing (the drawing is saved in
// the workbooks' folder).
enum PathForm { kFullPath, kRelativePath };

struct Drawing {
  explicit Drawing(PathForm form = kFullPath) {
    root = fs::temp_directory_path() / ("tallyver-bench-excelcell-" + std::to_string(getpid()));
    fs::create_directories(root);
    for (int i = 0; i < kWorkbooks; ++i)
      fs::copy_file(fixture("costs-openpyxl.xlsx"), root / ("costs" + std::to_string(i) + ".xlsx"),
                    fs::copy_options::overwrite_existing);
    db = standin::newDocument()->database();
    if (form == kRelativePath) {
      const CString drawingName(CStringA((root / "costs.dwg").string().c_str()));
      db->setFileName(drawingName);
      FakeServices::get().currentDrawing = drawingName;
    }
    acdbGetFieldEngine()->registerEvaluatorLoader(&loader);
    acdbAddFieldReactor(&reactor);
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    const char* const cells[] = {"$A$2", "$B$2", "$B$3", "$B$4", "Total"};
    for (int i = 0; i < kFields; ++i) {
      std::string code = "Cost: %<\\ExcelCell " + workbook(i % kWorkbooks, form) +
                         ":Costs:" + cells[(i / kWorkbooks) % 5] + ">%";
      CString text(CStringA(code.c_str()));
      auto* mtext = new AcDbMText;
      mtext->setContents(text);
      AcDbObjectId id;
      ms->appendAcDbEntity(id, mtext);
      auto* field = new AcDbField(text, true);
      field->setEvaluationOption(AcDbField::kAutomatic);
      AcDbObjectId fieldId;
      mtext->setField(_T("TEXT"), field, fieldId);
      field->close();
      mtext->close();
    }
    ms->close();
  }
  std::string workbook(int i, PathForm form) const {
    const std::string name = "costs" + std::to_string(i) + ".xlsx";
    return form == kFullPath ? (root / name).string() : name;
  }
  ~Drawing() {
    FakeServices::get().currentDrawing.Empty();
    acdbRemoveFieldReactor(&reactor);
    acdbGetFieldEngine()->unregisterEvaluatorLoader(&loader);
    standin::closeAllDocuments();
    standin::endAllExcel();
    fs::remove_all(root);
  }
  // One batch over every field of the drawing, as REGEN makes it.
  void pass() {
    int found = 0, evaluated = 0;
    acdbEvaluateFields(AcDbObjectIdArray(), AcDbField::kRegen, db, &found, &evaluated);
    benchmark::DoNotOptimize(evaluated);
  }
  // Every workbook written again: the next batch reads them all.
  void touchWorkbooks() {
    for (int i = 0; i < kWorkbooks; ++i) {
      fs::path p = root / ("costs" + std::to_string(i) + ".xlsx");
      fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(2));
    }
  }
  fs::path root;
  AcDbDatabase* db = nullptr;
  AsdkEvaluatorLoader loader;
  AsdkFieldReactor reactor;
};

void BM_ExcelCellChangedWorkbooks(benchmark::State& state) {
  Drawing drawing;
  long starts = 0, opens = 0;
  for (auto _ : state) {
    state.PauseTiming();
    drawing.touchWorkbooks();
    long startsBefore = standin::excelStartCount(), opensBefore = standin::excelWorkbookOpenCount();
    state.ResumeTiming();
    drawing.pass();
    starts = standin::excelStartCount() - startsBefore;
    opens = standin::excelWorkbookOpenCount() - opensBefore;
  }
  if (starts != 1 || opens != kWorkbooks)
    state.SkipWithError("a batch started Excel or opened a workbook twice");
  state.counters["fields"] = kFields;
  state.counters["excel_starts"] = static_cast<double>(starts);
  state.counters["workbook_opens"] = static_cast<double>(opens);
  state.SetItemsProcessed(state.iterations() * kFields);
}

// A batch of its own in a profile.
__attribute__((noinline)) void timedPass(Drawing& drawing) {
  drawing.pass();
}

// Range 0: full paths; 1: paths relative to the drawing.
void BM_ExcelCellUnchangedWorkbooks(benchmark::State& state) {
  Drawing drawing(state.range(0) ? kRelativePath : kFullPath);
  drawing.pass();
  long startsBefore = standin::excelStartCount(), opensBefore = standin::excelWorkbookOpenCount();
  long queriesBefore = standin::fileStatusQueries();
  for (auto _ : state) timedPass(drawing);
  long starts = standin::excelStartCount() - startsBefore;
  long opens = standin::excelWorkbookOpenCount() - opensBefore;
  if (starts != 0 || opens != 0) state.SkipWithError("an unchanged workbook was opened again");
  state.counters["fields"] = kFields;
  state.counters["excel_starts"] = static_cast<double>(starts);
  state.counters["workbook_opens"] = static_cast<double>(opens);
  state.counters["queries_per_field"] = static_cast<double>(standin::fileStatusQueries() - queriesBefore) /
                                        static_cast<double>(state.iterations() * kFields);
  state.SetItemsProcessed(state.iterations() * kFields);
}

// Baseline for the unchanged batch: one bare status query per field, on the same workbooks.
void BM_StatusQueryPerField(benchmark::State& state) {
  Drawing drawing;
  std::vector<CString> paths;
  for (int i = 0; i < kFields; ++i)
    paths.emplace_back(CStringA(drawing.workbook(i % kWorkbooks, kFullPath).c_str()));
  for (auto _ : state) {
    int found = 0;
    for (const CString& path : paths) {
      CFileStatus status;
      found += CFile::GetStatus(path, status);
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["fields"] = kFields;
  state.SetItemsProcessed(state.iterations() * kFields);
}

BENCHMARK(BM_ExcelCellChangedWorkbooks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcelCellUnchangedWorkbooks)->ArgName("relative")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusQueryPerField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
