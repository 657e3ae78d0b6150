// Text file fields: fields typed into multiline text over 100 files, evaluated by the host with
// the two plug-ins loaded as a user loads them. The first pass reads every field's file; the second finds
// each file unchanged by its stamp and reads none (stat only), and should cost little more than the bare
// status query beside it, whichever way the fields name their files: in full, or relative to the
// drawing (saved in the files' folder) as a bare name, "./name" or "../folder/name".
#include "TallyverServices.h"
#include "standin_files.h"
#include "arxHeaders.h"
#include "standin_afxfile.h"
#include "standin_editor.h"
#include "standin_dbaccess.h"
#include "standin_linker.h"
#include <stdexcept>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "standin_array.h"

namespace {
namespace fs = std::filesystem;

const int kFiles = 100;

// One drawing with kFields multiline texts, each holding a text field typed as a user types it
// ("Note: %<\TextField path>%") over one of kFiles files, evaluated by the host's field
// evaluation: the text field's child does the reading and keeps the stamp.
enum PathForm { kFull, kBare, kDot, kUp };

struct Drawing {
  explicit Drawing(int fields = 10000, PathForm form = kFull) : kFields(fields) {
    root = fs::temp_directory_path() / ("tallyver-bench-textfile-" + std::to_string(getpid()));
    fs::create_directories(root);
    for (int i = 0; i < kFiles; ++i) {
      std::ofstream(root / ("f" + std::to_string(i) + ".txt"), std::ios::binary)
          << "File " << i << " line one\r\nline two with some more text\r\n";
    }
    db = standin::newDocument()->database();
    db->setFileName(CString(CStringA((root / "notes.dwg").string().c_str())));
    if (acedArxLoad(_T(BENCH_PLUGIN_DIR "/Tallyver.arx")) != RTNORM) throw std::runtime_error("no plug-ins");
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < kFields; ++i) {
      const std::string name = "f" + std::to_string(i % kFiles) + ".txt";
      const std::string forms[] = {(root / name).string(), name, "./" + name,
                                   "../" + root.filename().string() + "/" + name};
      const std::string& path = forms[form];
      CString text = CString(_T("Note: %<\\TextField ")) + CString(CStringA(path.c_str())) + _T(">%");
      auto* mtext = new AcDbMText;
      mtext->setContents(text);
      AcDbObjectId id;
      ms->appendAcDbEntity(id, mtext);
      auto* field = new AcDbField(text, true);
      field->setEvaluationOption(AcDbField::kAutomatic);
      AcDbObjectId fieldId;
      mtext->setField(_T("TEXT"), field, fieldId);
      AcDbField* child = nullptr;
      if (field->getChild(0, child, AcDb::kForRead) == Acad::eOk) {
        children.append(child->objectId());
        child->close();
      }
      field->close();
      mtext->close();
    }
    ms->close();
  }
  ~Drawing() {
    standin::LinkerAccess::unloadAll();
    standin::closeAllDocuments();
    fs::remove_all(root);
  }
  // One evaluation of every field of the drawing, as REGEN makes it; returns the files read.
  long pass() {
    long before = standin::filesOpenedForReading();
    int found = 0, evaluated = 0;
    acdbEvaluateFields(AcDbObjectIdArray(), AcDbField::kRegen, db, &found, &evaluated);
    benchmark::DoNotOptimize(evaluated);
    return standin::filesOpenedForReading() - before;
  }
  void dropStamps() {
    resbuf* rb = acutBuildList(1001, kTimestampAppName, RTNONE);
    for (const AcDbObjectId& id : standin::items(children)) {
      AcDbObject* child = nullptr;
      if (acdbOpenObject(child, id, AcDb::kForWrite) != Acad::eOk) continue;
      child->setXData(rb);
      child->close();
    }
    acutRelRb(rb);
  }
  const int kFields;
  fs::path root;
  AcDbDatabase* db = nullptr;
  AcDbObjectIdArray children;
};

void BM_TextFieldFirstPass(benchmark::State& state) {
  Drawing drawing(static_cast<int>(state.range(0)));
  long reads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    drawing.dropStamps();
    state.ResumeTiming();
    reads = drawing.pass();
  }
  state.counters["fields"] = drawing.kFields;
  state.counters["files_read"] = static_cast<double>(reads);
  state.SetItemsProcessed(state.iterations() * drawing.kFields);
}

__attribute__((noinline)) long timedPass(Drawing& d) {
  return d.pass();
}
// Range 0: fields; range 1: how they name their files (0 full, 1 bare name, 2 "./", 3 "../").
void BM_TextFieldSecondPass(benchmark::State& state) {
  Drawing drawing(static_cast<int>(state.range(0)), static_cast<PathForm>(state.range(1)));
  drawing.pass();
  long reads = 0;
  const long queries = standin::fileStatusQueries();
  for (auto _ : state) reads += timedPass(drawing);
  if (reads != 0) state.SkipWithError("an unchanged file was read again");
  state.counters["fields"] = drawing.kFields;
  state.counters["files_read"] = static_cast<double>(reads);
  state.counters["queries_per_field"] = static_cast<double>(standin::fileStatusQueries() - queries) /
                                        static_cast<double>(state.iterations() * drawing.kFields);
  state.SetItemsProcessed(state.iterations() * drawing.kFields);
}

// Baseline for the second pass: one bare status query per field, on the same files.
void BM_StatusQueryPerField(benchmark::State& state) {
  Drawing drawing(static_cast<int>(state.range(0)));
  std::vector<CString> paths;
  for (int i = 0; i < drawing.kFields; ++i)
    paths.emplace_back(
        CStringA((drawing.root / ("f" + std::to_string(i % kFiles) + ".txt")).string().c_str()));
  for (auto _ : state) {
    int found = 0;
    for (const CString& path : paths) {
      CFileStatus status;
      found += CFile::GetStatus(path, status);
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["fields"] = drawing.kFields;
  state.SetItemsProcessed(state.iterations() * drawing.kFields);
}

BENCHMARK(BM_TextFieldFirstPass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFieldSecondPass)
    ->ArgNames({"fields", "form"})
    ->ArgsProduct({{1000, 10000, 100000}, {kFull, kBare, kDot, kUp}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusQueryPerField)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
