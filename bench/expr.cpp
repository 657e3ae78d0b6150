// Formula speed: parse and evaluate a mix of formulas, SUM over ranges of growing size and over
// chains of ranges naming ranges, and the arithmetic formulas beside muparser (when
// installed) and native C++, with the ratio.
#ifdef HAVE_MUPARSER
// muparser is built with narrow strings: its header must not see the wide-character build.
#pragma push_macro("_UNICODE")
#undef _UNICODE
#include <muParser.h>
#pragma pop_macro("_UNICODE")
#undef _T
#endif
#include "ExpressionEngine.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// A drawing in memory: the context table has one column of numbers; table 2F4 two cells.
class CBenchContext : public CExpressionContext {
 public:
  explicit CBenchContext(int rows) {
    for (int r = 0; r < rows; ++r) {
      CString text;
      text.Format(_T("%d.5"), r % 100);
      m_column.push_back(text);
    }
  }
  BOOL HasContextTable() override { return TRUE; }
  BOOL GetTableSize(const CString& strHandle, int* pRows, int* pColumns) override {
    *pRows = strHandle.IsEmpty() ? static_cast<int>(m_column.size()) : 1;
    *pColumns = strHandle.IsEmpty() ? 3 : 2;
    return strHandle.IsEmpty() || strHandle == _T("2F4");
  }
  BOOL GetCellTexts(const CString& strHandle, int nFirstRow, int nFirstColumn, int nLastRow, int nLastColumn,
                    CCellTexts* pTexts) override {
    const CString other(_T("12"));
    for (int r = nFirstRow; r <= nLastRow; ++r)
      for (int c = nFirstColumn; c <= nLastColumn; ++c) {
        const CString& text = strHandle.IsEmpty() ? m_column[static_cast<size_t>(r)] : other;
        pTexts->Add(text, text.GetLength());
      }
    return TRUE;
  }
  CString EvaluateFieldCode(const CString& strCode) override { return strCode; }

 private:
  std::vector<CString> m_column;
};

// Arithmetic only: what muparser reads the same way (no "%", no chained "^").
const char* const kArithmetic[] = {
    "1+2",
    "(2+3)*4",
    "10/4-0.5",
    "(1.5+2.25)*(3-1)/2",
    "2^10-1",
    "-(3+4)*2+100/8",
    "((1+2)*(3+4)-(5*6))/7",
    "123456.78+0.22*3-1000",
    "1+2+3+4+5+6+7+8+9+10",
    "(((((1+1)*2)+3)*4)+5)*6",
};
const int kArithmeticCount = sizeof(kArithmetic) / sizeof(kArithmetic[0]);

// What the native baseline computes for each arithmetic formula.
double NativeArithmetic(int index, double one) {
  switch (index) {
    case 0:
      return one + 2;
    case 1:
      return (2 + 3) * 4 * one;
    case 2:
      return 10 / 4.0 * one - 0.5;
    case 3:
      return (1.5 + 2.25) * (3 - one) / 2;
    case 4:
      return std::pow(2.0, 10 * one) - 1;
    case 5:
      return -(3 + 4) * 2 * one + 100 / 8.0;
    case 6:
      return ((one + 2) * (3 + 4) - (5 * 6)) / 7;
    case 7:
      return 123456.78 + 0.22 * 3 * one - 1000;
    case 8:
      return one + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10;
    default:
      return (((((one + 1) * 2) + 3) * 4) + 5) * 6;
  }
}

// The other half of a representative mix: cells, ranges, texts, conditions, functions.
const char* const kTableFormulas[] = {
    "SUM(A1:C3)",
    "AVG(A1:A10)",
    "MAX(A1,B2,C3)-MIN(A1:C1)",
    "IF(A1>B1,'more','less')",
    "ROUND(A1*1.175,2)",
    "LEFT(UCASE('abcdef'),3)",
    "SUBSTITUTE('a-b-c','-','+')",
    "ABS(-A2)+SQRT(16)",
    "(A1+B1)*C1/2",
    "2F4!A1+2F4!B1",
};

CString Wide(const char* text) {
  return CString(CStringA(text));
}

// One formula: a fresh engine parses and evaluates it, as each field evaluation does.
void BM_ExprArithmetic(benchmark::State& state) {
  const CString formula = Wide(kArithmetic[state.range(0)]);
  for (auto _ : state) {
    CExpressionEngine engine(formula);
    CString result;
    engine.Evaluate(result);
    benchmark::DoNotOptimize(result);
  }
  state.SetLabel(kArithmetic[state.range(0)]);
}
BENCHMARK(BM_ExprArithmetic)->DenseRange(0, kArithmeticCount - 1);

#ifdef HAVE_MUPARSER
// The same formula through muparser: set the expression, evaluate (it parses on first use).
void BM_MuparserArithmetic(benchmark::State& state) {
  mu::Parser parser;
  const std::string formula = kArithmetic[state.range(0)];
  for (auto _ : state) {
    parser.SetExpr(formula);
    double value = parser.Eval();
    benchmark::DoNotOptimize(value);
  }
  state.SetLabel(kArithmetic[state.range(0)]);
}
BENCHMARK(BM_MuparserArithmetic)->DenseRange(0, kArithmeticCount - 1);
#endif

void BM_NativeArithmetic(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  double one = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(one);
    double value = NativeArithmetic(index, one);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_NativeArithmetic)->DenseRange(0, kArithmeticCount - 1);

// The mix of 20: ten arithmetic formulas and ten over a small table, per pass.
void BM_ExprMix(benchmark::State& state) {
  CBenchContext context(10);
  std::vector<CString> formulas;
  for (const char* text : kArithmetic) formulas.push_back(Wide(text));
  for (const char* text : kTableFormulas) formulas.push_back(Wide(text));
  for (auto _ : state) {
    for (const CString& formula : formulas) {
      CExpressionEngine engine(formula);
      engine.SetContext(&context);
      CString result;
      engine.Evaluate(result);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(formulas.size()));
}
BENCHMARK(BM_ExprMix);

// SUM over a column of n cells: reading the cells into the engine and adding them.
void BM_ExprRangeSum(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  CBenchContext context(rows);
  CString formula;
  formula.Format(_T("SUM(A1:A%d)"), rows);
  for (auto _ : state) {
    CExpressionEngine engine(formula);
    engine.SetContext(&context);
    CString result;
    engine.Evaluate(result);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ExprRangeSum)->Arg(10)->Arg(1000)->Arg(100000);

// Native baseline of the range sum: the same texts read as numbers and added.
void BM_NativeRangeSum(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::vector<std::string> texts;
  for (int r = 0; r < rows; ++r) texts.push_back(std::to_string(r % 100) + ".5");
  for (auto _ : state) {
    double sum = 0;
    for (const std::string& text : texts) sum += std::strtod(text.c_str(), nullptr);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_NativeRangeSum)->Arg(10)->Arg(1000)->Arg(100000);

// A chain of ranges down the rows: both cells of each row name the next row's two cells,
// and the row after the last link holds two 1s. Every path counts, so a SUM over the first
// row is 2^(links + 1); walking each range once keeps the time linear in the links.
class CChainContext : public CExpressionContext {
 public:
  explicit CChainContext(int links) {
    for (int row = 1; row <= links; ++row) {
      CString next;
      next.Format(_T("A%d:B%d"), row + 1, row + 1);
      m_rows.push_back({next, next});
    }
    m_rows.push_back({CString(_T("1")), CString(_T("1"))});
  }
  BOOL HasContextTable() override { return TRUE; }
  BOOL GetTableSize(const CString& strHandle, int* pRows, int* pColumns) override {
    *pRows = static_cast<int>(m_rows.size());
    *pColumns = 2;
    return strHandle.IsEmpty();
  }
  BOOL GetCellTexts(const CString& strHandle, int nFirstRow, int nFirstColumn, int nLastRow, int nLastColumn,
                    CCellTexts* pTexts) override {
    if (!strHandle.IsEmpty()) return FALSE;
    for (int r = nFirstRow; r <= nLastRow; ++r)
      for (int c = nFirstColumn; c <= nLastColumn; ++c) pTexts->Add(m_rows[static_cast<size_t>(r)][c]);
    return TRUE;
  }
  CString EvaluateFieldCode(const CString& strCode) override { return strCode; }

 private:
  std::vector<std::array<CString, 2>> m_rows;
};

// One SUM over a chain of n links, with a fresh engine as each field evaluation has;
// per_link is the time of one evaluation divided by the links.
void BM_RangeChain(benchmark::State& state) {
  const int links = static_cast<int>(state.range(0));
  CChainContext context(links);
  for (auto _ : state) {
    CExpressionEngine engine(_T("SUM(A1:B1)"));
    engine.SetContext(&context);
    CString result;
    engine.Evaluate(result);
    benchmark::DoNotOptimize(result);
  }
  state.SetComplexityN(links);
  state.counters["per_link"] =
      benchmark::Counter(static_cast<double>(links),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RangeChain)->RangeMultiplier(10)->Range(10, 1000)->Arg(30)->Arg(300)->Complexity();

// Keeps every repetition's time per iteration, so that the ratios of the medians can be printed
// after the table: one repetition on a busy machine says little.
class CRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Iteration)
        m_times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
      else if (run.aggregate_name == "median")
        m_medians[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    double product = 1;
    int count = 0;
    size_t repetitions = 0;
    std::printf("\nexpr / muparser, parse and evaluate per formula (medians):\n");
    for (int i = 0; i < kArithmeticCount; ++i) {
      double ours = 0, theirs = 0;
      if (!MedianOf("BM_ExprArithmetic/" + std::to_string(i), &ours, &repetitions) ||
          !MedianOf("BM_MuparserArithmetic/" + std::to_string(i), &theirs, &repetitions) || theirs <= 0)
        continue;
      double ratio = ours / theirs;
      std::printf("  %-26s %6.3f\n", kArithmetic[i], ratio);
      product *= ratio;
      ++count;
    }
    if (count > 0)
      std::printf(
          "  geometric mean             %6.3f (target: %.2f or less; %s)\n", std::pow(product, 1.0 / count),
          kTargetRatio,
          repetitions ? (std::to_string(repetitions) + " repetition(s)").c_str() : "reported medians");
    else
      std::printf("  (muparser not built in, or not run)\n");
  }

 private:
  // The median of the repetitions kept, or the median the library reported when only
  // aggregates were reported.
  bool MedianOf(const std::string& name, double* median, size_t* repetitions) const {
    auto times = m_times.find(name);
    if (times != m_times.end() && !times->second.empty()) {
      *median = Median(times->second);
      *repetitions = std::max(*repetitions, times->second.size());
      return true;
    }
    auto reported = m_medians.find(name);
    if (reported == m_medians.end()) return false;
    *median = reported->second;
    return true;
  }
  static double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  }
  // The engine should parse and evaluate in a quarter of muparser's time or less.
  static constexpr double kTargetRatio = 0.25;
  std::map<std::string, std::vector<double>> m_times;
  std::map<std::string, double> m_medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
