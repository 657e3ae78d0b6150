// Date texts read back: a text file field's stamp is the text VarBstrFromDate wrote for the
// user's locale, parsed again on every cached evaluation. Each locale's stamp as written, and the
// same text behind a blank as the baseline, which only the general parser reads.
#include "oleauto.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

struct Stamp {
  const char* locale;
  LCID lcid;
};
const Stamp kStamps[] = {{"en-US", 0x0409}, {"ja-JP", 0x0411}, {"en-GB", 0x0809}, {"de-DE", 0x0407}};

// 2026-12-14 15:04:05, a time of the afternoon so that en-US writes its designator.
std::wstring stampText(LCID lcid) {
  SYSTEMTIME st{2026, 12, 0, 14, 15, 4, 5, 0};
  DATE dt = 0;
  SystemTimeToVariantTime(&st, &dt);
  BSTR b = nullptr;
  VarBstrFromDate(dt, lcid, 0, &b);
  std::wstring text(b, SysStringLen(b));
  SysFreeString(b);
  return text;
}

void parseLoop(benchmark::State& state, const std::wstring& text, LCID lcid) {
  for (auto _ : state) {
    DATE dt = 0;
    benchmark::DoNotOptimize(VarDateFromStr(text.c_str(), lcid, 0, &dt));
    benchmark::DoNotOptimize(dt);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_VarDateFromStr(benchmark::State& state) {
  const Stamp& s = kStamps[state.range(0)];
  state.SetLabel(s.locale);
  parseLoop(state, stampText(s.lcid), s.lcid);
}
BENCHMARK(BM_VarDateFromStr)->DenseRange(0, 3);

// Baseline: a leading blank is no shape VarBstrFromDate writes, so the text takes the general parser.
void BM_VarDateFromStrGeneral(benchmark::State& state) {
  const Stamp& s = kStamps[state.range(0)];
  state.SetLabel(s.locale);
  parseLoop(state, L" " + stampText(s.lcid), s.lcid);
}
BENCHMARK(BM_VarDateFromStrGeneral)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
