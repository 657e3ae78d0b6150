// Reading a workbook of 1,000,000 numeric cells (10,000 rows of 100): the time to read it and
// the memory the read takes at its peak, counted as the rise of the process's resident peak
// over what it held before (Linux: /proc/self/clear_refs resets that peak).
#include "xlsxfile.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const int kRows = 10000;
const int kColumns = 100;

// Kilobytes of a /proc/self/status line ("VmHWM:", "VmRSS:").
long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, std::char_traits<char>::length(key), key) == 0)
      return std::stol(line.substr(line.find(':') + 1));
  return 0;
}

bool resetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

// The workbook is written by a child process so that building it leaves no memory behind here.
std::string makeWorkbook() {
  std::string path =
      (fs::temp_directory_path() / ("tallyver-bench-xlsx-" + std::to_string(getpid()) + ".xlsx")).string();
  pid_t child = fork();
  if (child == 0) {
    xl::Book book;
    auto sheet = std::make_shared<xl::Sheet>();
    sheet->name = "Numbers";
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c)
        sheet->at(r, c).value = xl::CellValue::number_(r * 0.25 + c * 1000.5);
    book.sheets.push_back(sheet);
    std::string error;
    _exit(xl::writeXlsx(path, book, error) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? path : std::string();
}

struct Workbook {
  std::string path = makeWorkbook();
  ~Workbook() {
    if (!path.empty()) fs::remove(path);
  }
};

void BM_ReadWorkbook(benchmark::State& state) {
  static const Workbook workbook;
  const std::string& path = workbook.path;
  if (path.empty()) {
    state.SkipWithError("the workbook could not be written");
    return;
  }
  bool peaks = resetPeak();
  long peakKb = 0;
  size_t cells = 0;
  for (auto _ : state) {
    long before = statusKb("VmRSS:");
    if (peaks) resetPeak();
    xl::Book book;
    std::string error;
    if (!xl::readXlsx(path, book, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    peakKb = std::max(peakKb, statusKb("VmHWM:") - before);
    cells = book.sheets[0]->cells.size();
    benchmark::DoNotOptimize(book);
  }
  state.counters["cells"] = static_cast<double>(cells);
  // Without a resettable peak this is the peak of the whole process.
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows * kColumns);
}
BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
