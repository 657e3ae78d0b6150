// The driver a fuzz target links when the compiler has no libFuzzer: it runs the given input
// files (folders are read whole), then, for -max_total_time seconds, random mutations of them.
// It takes libFuzzer's flags that the test scripts pass and ignores the others, so a target runs
// the same way with either. Without coverage it only mutates at random: good for replaying the
// corpus and for a short bounded run, while a long session wants libFuzzer.
#include "FuzzSupport.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>
#include <vector>

// Present when a sanitizer's runtime is linked in: it then calls back before the process ends.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

// The input being run, kept where a signal handler can write it out.
std::vector<uint8_t> g_current;
std::string g_artifactPrefix = "./";
char g_crashPath[4096];
char g_timeoutPath[4096];

void WriteCurrent(const char* path) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  size_t done = 0;
  while (done < g_current.size()) {
    ssize_t n = ::write(fd, g_current.data() + done, g_current.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  const char note[] = "\nfuzz: the input that failed is in ";
  (void)!::write(2, note, sizeof note - 1);
  (void)!::write(2, path, std::strlen(path));
  (void)!::write(2, "\n", 1);
}

void OnCrash() {
  WriteCurrent(g_crashPath);
}

void OnSignal(int sig) {
  if (sig == SIGALRM) {
    const char note[] = "\nfuzz: an input ran past the time limit\n";
    (void)!::write(2, note, sizeof note - 1);
    WriteCurrent(g_timeoutPath);
    _exit(70);
  }
  OnCrash();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

bool Flag(const char* arg, const char* name, long& value) {
  size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  value = std::strtol(arg + n + 1, nullptr, 10);
  return true;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Run(const std::vector<uint8_t>& input, long timeout) {
  g_current = input;
  if (timeout > 0) alarm(static_cast<unsigned>(timeout));
  LLVMFuzzerTestOneInput(g_current.data(), g_current.size());
  if (timeout > 0) alarm(0);
}

// One random edit of the kinds that find parser faults: flip, replace, insert, erase, repeat a
// piece, or splice in a piece of another input.
void Mutate(std::vector<uint8_t>& data, const std::vector<std::vector<uint8_t>>& pool, std::mt19937_64& rng,
            size_t maxLen) {
  auto pick = [&rng](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
  static const char kInteresting[] = "%<>\\{}()[]*+.$:;,\"'#@ \n0123456789-eE";
  int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits; ++e) {
    switch (pick(6)) {
      case 0:
        if (!data.empty()) data[pick(data.size())] ^= static_cast<uint8_t>(1u << pick(8));
        break;
      case 1:
        if (!data.empty())
          data[pick(data.size())] = static_cast<uint8_t>(kInteresting[pick(sizeof kInteresting - 1)]);
        break;
      case 2:
        data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)),
                    static_cast<uint8_t>(pick(2) ? kInteresting[pick(sizeof kInteresting - 1)] : pick(256)));
        break;
      case 3:
        if (!data.empty()) {
          size_t at = pick(data.size());
          size_t n = 1 + pick(std::min<size_t>(data.size() - at, 16));
          data.erase(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
        }
        break;
      case 4:
        if (!data.empty()) {
          size_t at = pick(data.size());
          size_t n = 1 + pick(std::min<size_t>(data.size() - at, 32));
          std::vector<uint8_t> piece(data.begin() + static_cast<long>(at),
                                     data.begin() + static_cast<long>(at + n));
          size_t times = 1 + pick(64);
          for (size_t t = 0; t < times; ++t)
            data.insert(data.begin() + static_cast<long>(at), piece.begin(), piece.end());
        }
        break;
      default: {
        const std::vector<uint8_t>& other = pool[pick(pool.size())];
        if (other.empty()) break;
        size_t from = pick(other.size());
        size_t n = 1 + pick(other.size() - from);
        data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)),
                    other.begin() + static_cast<long>(from), other.begin() + static_cast<long>(from + n));
      }
    }
  }
  if (data.size() > maxLen) data.resize(maxLen);
}

}  // namespace

int main(int argc, char** argv) {
  long seconds = 0, runs = -1, timeout = 25, maxLen = 4096, seed = 0;
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (a[0] == '-') {
      if (Flag(a, "-max_total_time", seconds) || Flag(a, "-runs", runs) || Flag(a, "-timeout", timeout) ||
          Flag(a, "-max_len", maxLen) || Flag(a, "-seed", seed))
        continue;
      if (std::strncmp(a, "-artifact_prefix=", 17) == 0) g_artifactPrefix = a + 17;
      continue;
    }
    std::filesystem::path p(a);
    if (std::filesystem::is_directory(p)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(p))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else {
      inputs.push_back(p);
    }
  }
  std::snprintf(g_crashPath, sizeof g_crashPath, "%scrash-input", g_artifactPrefix.c_str());
  std::snprintf(g_timeoutPath, sizeof g_timeoutPath, "%stimeout-input", g_artifactPrefix.c_str());
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnCrash);
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, OnSignal);
  std::signal(SIGALRM, OnSignal);

  std::vector<std::vector<uint8_t>> pool;
  for (const auto& path : inputs) {
    pool.push_back(ReadFile(path));
    std::fprintf(stderr, "fuzz: %s\n", path.c_str());
    Run(pool.back(), timeout);
  }
  std::fprintf(stderr, "fuzz: ran %zu inputs\n", pool.size());
  if (seconds <= 0 && runs <= 0) return 0;
  if (pool.empty()) pool.emplace_back();

  std::mt19937_64 rng(seed ? static_cast<uint64_t>(seed) : std::random_device{}());
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds > 0 ? seconds : 1L << 30);
  long done = 0;
  while ((runs < 0 || done < runs) && std::chrono::steady_clock::now() < until) {
    std::vector<uint8_t> input = pool[static_cast<size_t>(rng() % pool.size())];
    Mutate(input, pool, rng, static_cast<size_t>(maxLen));
    Run(input, timeout);
    ++done;
    // Keep some mutants as parents, so edits pile up over the run.
    if (rng() % 16 == 0 && pool.size() < 4096) pool.push_back(std::move(input));
  }
  std::fprintf(stderr, "fuzz: ran %ld random inputs\n", done);
  return 0;
}
