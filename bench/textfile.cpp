// Text file fields: 10,000 fields over 100 files evaluated twice. The first pass reads every
// field's file; the second finds each file unchanged by its stamp and reads none (stat only).
#include "AsdkTextFileEvaluator.h"
#include "standin_files.h"
#include "arxHeaders.h"
#include "standin_editor.h"
#include "standin_dbaccess.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

const int kFiles = 100;
const int kFields = 10000;

class NullResult : public AcFdFieldResult {
 public:
  Acad::ErrorStatus setFieldValue(const AcValue* v) override {
    value = v ? *v : AcValue();
    return Acad::eOk;
  }
  Acad::ErrorStatus setEvaluationStatus(int s, int, const ACHAR*) override {
    status = s;
    return Acad::eOk;
  }
  AcValue value;
  int status = 0;
};

// One drawing with kFields MText fields, each naming one of kFiles files.
struct Drawing {
  Drawing() {
    root = fs::temp_directory_path() / ("tallyver-bench-textfile-" + std::to_string(getpid()));
    fs::create_directories(root);
    for (int i = 0; i < kFiles; ++i) {
      std::ofstream(root / ("f" + std::to_string(i) + ".txt"), std::ios::binary)
          << "File " << i << " line one\r\nline two with some more text\r\n";
    }
    db = standin::newDocument()->database();
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < kFields; ++i) {
      AcDbMText* mtext = new AcDbMText;
      AcDbObjectId id;
      ms->appendAcDbEntity(id, mtext);
      std::string code =
          "%<\\TextField " + (root / ("f" + std::to_string(i % kFiles) + ".txt")).string() + ">%";
      AcDbField* field = new AcDbField(CString(CStringA(code.c_str())));
      AcDbObjectId fieldId;
      mtext->setField(_T("TEXT"), field, fieldId);
      mtext->close();
      fields.push_back(field);  // kept open for write, as the engine holds it while evaluating
    }
    ms->close();
  }
  ~Drawing() {
    for (AcDbField* f : fields) f->close();
    standin::closeAllDocuments();
    fs::remove_all(root);
  }
  // One evaluation of every field as the host makes it; returns the files read.
  long pass() {
    long before = standin::filesOpenedForReading();
    for (AcDbField* f : fields) {
      NullResult result;
      evaluator.compile(f, db, &result);
      evaluator.evaluate(f, 0, db, &result);
      if (result.status == AcDbField::kSuccess)
        standin::DbAccess::setResult(f, &result.value, result.status, 0, nullptr);
    }
    return standin::filesOpenedForReading() - before;
  }
  void dropStamps() {
    for (AcDbField* f : fields) {
      resbuf* rb = acutBuildList(1001, kTimestampAppName, RTNONE);
      f->setXData(rb);
      acutRelRb(rb);
    }
  }
  fs::path root;
  AcDbDatabase* db = nullptr;
  std::vector<AcDbField*> fields;
  AsdkTextFileEvaluator evaluator;
};

void BM_TextFieldFirstPass(benchmark::State& state) {
  Drawing drawing;
  long reads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    drawing.dropStamps();
    state.ResumeTiming();
    reads = drawing.pass();
  }
  state.counters["fields"] = kFields;
  state.counters["files_read"] = static_cast<double>(reads);
}

void BM_TextFieldSecondPass(benchmark::State& state) {
  Drawing drawing;
  drawing.pass();
  long reads = 0;
  for (auto _ : state) reads += drawing.pass();
  if (reads != 0) state.SkipWithError("an unchanged file was read again");
  state.counters["fields"] = kFields;
  state.counters["files_read"] = static_cast<double>(reads);
}

BENCHMARK(BM_TextFieldFirstPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFieldSecondPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
