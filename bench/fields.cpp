// Field evaluation over large drawings: one area field naming many circles, and a batch of
// many length fields evaluated by the host's engine; the cost should grow linearly with both.
// Beside each, the same sums read straight from the objects, without the handle list.
#include "AsdkAreaEvaluator.h"
#include "AsdkEvaluatorLoader.h"
#include "AsdkLengthEvaluator.h"
#include "dbcircle.h"
#include "dbline.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "standin_dbtext.h"

namespace {

// A drawing of n circles (or lines) in model space, with their ids.
struct Drawing {
  explicit Drawing(int n, bool lines) {
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < n; ++i) {
      AcDbEntity* e = lines
                          ? static_cast<AcDbEntity*>(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 3, 4)))
                          : new AcDbCircle(AcGePoint3d(i, 0, 0), AcGeVector3d::kZAxis, 1 + i % 7);
      AcDbObjectId id;
      space->appendAcDbEntity(id, e);
      e->close();
      ids.push_back(id);
    }
    space->close();
  }
  AcDbDatabase db;
  std::vector<AcDbObjectId> ids;
};

class NullResult : public AcFdFieldResult {
 public:
  Acad::ErrorStatus setFieldValue(const AcValue* v) override {
    if (v) value = *v;
    return Acad::eOk;
  }
  Acad::ErrorStatus setEvaluationStatus(int, int, const ACHAR*) override { return Acad::eOk; }
  AcValue value;
};

// One area field whose handle list names every circle of the drawing.
void BM_AreaFieldOverHandles(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Drawing drawing(n, false);
  CString list = _T("%<\\AcArea Object(<");
  for (int i = 0; i < n; ++i)
    list += (i ? _T(";") : _T("")) + standin::handleText(drawing.ids[static_cast<size_t>(i)].handle());
  list += _T(">)>%");
  AcDbField field(list);
  AsdkAreaEvaluator evaluator;
  NullResult result;
  evaluator.compile(&field, &drawing.db, &result);
  for (auto _ : state) {
    evaluator.evaluate(&field, 0, &drawing.db, &result);
    benchmark::DoNotOptimize(result.value);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_AreaFieldOverHandles)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Baseline: the same areas summed from the ids, with no handle text to read or look up.
void BM_AreaDirectFromIds(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Drawing drawing(n, false);
  for (auto _ : state) {
    double sum = 0;
    for (const AcDbObjectId& id : drawing.ids) sum += getCircleArea(id);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_AreaDirectFromIds)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// n lines, each measured by a length field in its own multiline text.
struct LengthDrawing {
  explicit LengthDrawing(int n) : lines(n, true) {
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, lines.db.modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < n; ++i) {
      CString code = _T("%<\\AcLength Object(<") +
                     standin::handleText(lines.ids[static_cast<size_t>(i)].handle()) +
                     _T(">) \\f \"%lu2%pr2\">%");
      auto* text = new AcDbMText();
      text->setContents(code);
      space->appendAcDbEntity(text);
      auto* field = new AcDbField(code, true);
      AcDbObjectId fieldId;
      text->setField(_T("TEXT"), field, fieldId);
      field->close();
      text->close();
    }
    space->close();
  }
  int evaluate() {
    int found = 0, evaluated = 0;
    acdbEvaluateFields(AcDbObjectIdArray(), AcDbField::kDemand, &lines.db, &found, &evaluated);
    return evaluated;
  }
  Drawing lines;
};

// The loader the host asks for the length evaluator, for as long as a benchmark runs.
struct RegisteredLoader {
  RegisteredLoader() { acdbGetFieldEngine()->registerEvaluatorLoader(&loader); }
  ~RegisteredLoader() { acdbGetFieldEngine()->unregisterEvaluatorLoader(&loader); }
  AsdkEvaluatorLoader loader;
};

// n length fields evaluated again as one batch (a REGEN of an unchanged drawing): the cost per
// field should stay flat from 100 to 100,000 fields. The first evaluation, which writes every
// text, is left out of the loop: with few iterations of a large batch it would weigh more than
// with many of a small one.
void BM_LengthFieldsInOneBatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RegisteredLoader loader;
  LengthDrawing drawing(n);
  drawing.evaluate();
  for (auto _ : state) benchmark::DoNotOptimize(drawing.evaluate());
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_LengthFieldsInOneBatch)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The first evaluation of n new length fields, which computes each length and writes each text.
void BM_LengthFieldsFirstEvaluation(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RegisteredLoader loader;
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<LengthDrawing>(n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(drawing->evaluate());
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_LengthFieldsFirstEvaluation)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Baseline: the same lengths summed from the ids, outside the field engine.
void BM_LengthDirectFromIds(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Drawing drawing(n, true);
  for (auto _ : state) {
    double sum = 0;
    for (const AcDbObjectId& id : drawing.ids) sum += getLineLength(id);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_LengthDirectFromIds)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
