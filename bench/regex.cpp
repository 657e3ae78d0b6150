// The pattern matcher on the texts that once took it seconds: the release-16 table cell
// pattern over a code of repeated "TABLE()" and three repeats over a text they cannot end in.
// Both grow linearly with the text; the baseline is a plain search for the same literal.
#include "RegexMatch.h"
#include <benchmark/benchmark.h>

namespace {

CString repeated(const TCHAR* unit, int64_t length) {
  CString text;
  while (text.GetLength() < length) text += unit;
  return text;
}

void BM_TableCellPatternNoMatch(benchmark::State& state) {
  CString text = repeated(_T("TABLE()"), state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(regexMatch(text, _T("TABLE\\({.*}\\)\\.{.*}"), nullptr));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TableCellPatternNoMatch)->Range(512, 16384);

void BM_ThreeRepeatsNoMatch(benchmark::State& state) {
  CString text = repeated(_T("a"), state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(regexMatch(text, _T("{.*}{.*}{.*}c"), nullptr));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ThreeRepeatsNoMatch)->Range(512, 16384);

// Baseline: finding the one character the pattern needs, without a matcher.
void BM_FindBaseline(benchmark::State& state) {
  CString text = repeated(_T("a"), state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(text.Find(_T('c')));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindBaseline)->Range(512, 16384);

}  // namespace

BENCHMARK_MAIN();
