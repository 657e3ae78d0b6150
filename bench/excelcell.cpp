// Excel cell fields: 1,000 fields typed into multiline text over 10 workbooks, evaluated by the
// host in one batch. The first batch starts Excel once and opens each workbook once; a second
// batch over unchanged workbooks finds every stamp matching and starts no Excel at all. The
// counters report the starts and opens the stand-in Excel counted.
#include "AsdkEvaluatorLoader.h"
#include "AsdkFieldReactor.h"
#include "arxHeaders.h"
#include "standin_editor.h"
#include "standin_excel.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const int kWorkbooks = 10;
const int kFields = 1000;

std::string fixture(const char* name) {
  return std::string(BENCH_FIXTURE_DIR) + "/" + name;
}

struct Drawing {
  Drawing() {
    root = fs::temp_directory_path() / ("tallyver-bench-excelcell-" + std::to_string(getpid()));
    fs::create_directories(root);
    for (int i = 0; i < kWorkbooks; ++i)
      fs::copy_file(fixture("costs-openpyxl.xlsx"), root / ("costs" + std::to_string(i) + ".xlsx"),
                    fs::copy_options::overwrite_existing);
    db = standin::newDocument()->database();
    acdbGetFieldEngine()->registerEvaluatorLoader(&loader);
    acdbAddFieldReactor(&reactor);
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    const char* const cells[] = {"$A$2", "$B$2", "$B$3", "$B$4", "Total"};
    for (int i = 0; i < kFields; ++i) {
      std::string code = "Cost: %<\\ExcelCell " +
                         (root / ("costs" + std::to_string(i % kWorkbooks) + ".xlsx")).string() +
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
  ~Drawing() {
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

void BM_ExcelCellUnchangedWorkbooks(benchmark::State& state) {
  Drawing drawing;
  drawing.pass();
  long startsBefore = standin::excelStartCount(), opensBefore = standin::excelWorkbookOpenCount();
  for (auto _ : state) drawing.pass();
  long starts = standin::excelStartCount() - startsBefore;
  long opens = standin::excelWorkbookOpenCount() - opensBefore;
  if (starts != 0 || opens != 0) state.SkipWithError("an unchanged workbook was opened again");
  state.counters["fields"] = kFields;
  state.counters["excel_starts"] = static_cast<double>(starts);
  state.counters["workbook_opens"] = static_cast<double>(opens);
  state.SetItemsProcessed(state.iterations() * kFields);
}

BENCHMARK(BM_ExcelCellChangedWorkbooks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcelCellUnchangedWorkbooks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
