// cadhost over long scripts, as a user runs it: N circles each with an area field on its handle,
// kept with SETQ or written out, and N insertions of a block, plain or dynamic with values of
// their own. Each run is a fresh cadhost process; the time is its wall time, and the counter
// cpu_s the process's own processor time. Ten times the circles should cost about ten times as
// much, whether the script keeps the handles or writes them out.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

fs::path scratch() {
  static const fs::path dir = [] {
    fs::path p = fs::temp_directory_path() / ("tallyver-bench-script-" + std::to_string(getpid()));
    fs::create_directories(p);
    return p;
  }();
  return dir;
}

struct Run {
  bool ok = false;
  double wallSeconds = 0, cpuSeconds = 0;
};

// cadhost on the script in the scratch folder, its transcript written to `transcript`.
Run runCadhost(const fs::path& script, const fs::path& transcript) {
  Run run;
  const std::string registry = (scratch() / "registry.json").string();
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    int out = open(transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || chdir(scratch().c_str()) != 0) _exit(127);
    execl(BENCH_CADHOST, BENCH_CADHOST, "--registry", registry.c_str(), script.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const char* const kAreaField = "%<\\AcArea Object(<{HANDLE}>) \\f \"%lu2%pr3\">%";

// n circles, each followed by multiline text with a field on the circle's area: the handle
// kept with SETQ and written as {cI}, or given as it is (first + I * stride, in hexadecimal).
std::string circleScript(int n, bool setq, unsigned long first, unsigned long stride) {
  std::ostringstream s;
  for (int i = 0; i < n; ++i) {
    s << "CIRCLE\n" << 3 * i << ",0\n1\n";
    std::string handle;
    if (setq) {
      s << "SETQ c" << i << "\n";
      handle = "{c" + std::to_string(i) + "}";
    } else {
      char hex[32];
      std::snprintf(hex, sizeof hex, "%lX", first + static_cast<unsigned long>(i) * stride);
      handle = hex;
    }
    std::string field = kAreaField;
    field.replace(field.find("{HANDLE}"), 8, handle);
    s << "MTEXT\n" << 3 * i << ",-5\n" << field << "\n";
  }
  s << "QUIT\n";
  return s.str();
}

// The handles the circles take, read from a run of two: the first and the step between them.
bool circleHandles(unsigned long* first, unsigned long* stride) {
  fs::path script = scratch() / "probe.scr", transcript = scratch() / "probe.txt";
  std::ofstream(script) << circleScript(2, true, 0, 0);
  if (!runCadhost(script, transcript).ok) return false;
  std::string text = readAll(transcript);
  std::regex object("Object\\(<([0-9A-F]+)>\\)");
  std::vector<unsigned long> handles;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), object); it != std::sregex_iterator(); ++it)
    handles.push_back(std::stoul((*it)[1].str(), nullptr, 16));
  if (handles.size() != 2 || handles[1] <= handles[0]) return false;
  *first = handles[0];
  *stride = handles[1] - handles[0];
  return true;
}

void runScript(benchmark::State& state, const std::string& name, const std::string& text,
               const std::string& expectedTranscript = std::string()) {
  fs::path script = scratch() / (name + ".scr"), transcript = scratch() / (name + ".txt");
  std::ofstream(script) << text;
  double cpu = 0;
  for (auto _ : state) {
    Run run = runCadhost(script, transcript);
    if (!run.ok) {
      state.SkipWithError("cadhost failed");
      return;
    }
    state.SetIterationTime(run.wallSeconds);
    cpu += run.cpuSeconds;
  }
  if (!expectedTranscript.empty() && readAll(transcript) != expectedTranscript)
    state.SkipWithError("the transcript differs from the other form's");
  state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CirclesHandlesWrittenOut(benchmark::State& state) {
  unsigned long first = 0, stride = 0;
  if (!circleHandles(&first, &stride)) {
    state.SkipWithError("the circles' handles could not be read");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  runScript(state, "written" + std::to_string(n), circleScript(n, false, first, stride));
}

void BM_CirclesSetq(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string expected;
  fs::path written = scratch() / ("written" + std::to_string(n) + ".txt");
  if (fs::exists(written)) expected = readAll(written);
  runScript(state, "setq" + std::to_string(n), circleScript(n, true, 0, 0), expected);
}

// A block DOOR (one line) inserted n times, then a field counting the DOORs; dynamic: a Width
// property, each insertion with a value of its own, so each goes through a representation of
// its own.
std::string insertScript(int n, bool dynamic) {
  std::ostringstream s;
  s << "LINE\n0,0\n1,1\n\n-BLOCK\nDOOR\n0,0\nALL\n\n";
  if (dynamic) s << "-BPROPERTY\nDOOR\nWidth\nReal\n1\nNo\n";
  for (int i = 0; i < n; ++i) {
    s << "-INSERT\nDOOR\n" << 2 * i << ",0\n\n\n\n";
    if (dynamic) s << 2 + i << "\n";
  }
  // The count, evaluated as it is typed.
  s << "MTEXT\n0,-10\nDoors %<\\AcBlockCount \"DOOR\">%\nLISTFIELDS\nQUIT\n";
  return s.str();
}

void BM_InsertPlain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  runScript(state, "plain" + std::to_string(n), insertScript(n, false));
}

void BM_InsertDynamicDistinct(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  runScript(state, "dynamic" + std::to_string(n), insertScript(n, true));
}

BENCHMARK(BM_CirclesHandlesWrittenOut)->Arg(2000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CirclesSetq)->Arg(2000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertPlain)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertDynamicDistinct)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(scratch(), ec);
  return 0;
}
