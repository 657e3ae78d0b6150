// Block counting over large drawings: n references counted plain, with an attribute filter,
// through dynamic blocks' anonymous representations, and with nesting on. The cost should grow
// linearly with the references; beside them, a plain walk over the same references as baseline.
#include "AsdkBlockCountEvaluator.h"
#include "AcadDatabase.h"
#include "dbattdef.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbdynblk.h"
#include "dbline.h"
#include "standin_dynblock.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

AcDbObjectId addBlock(AcDbDatabase& db, const ACHAR* name, bool withAttribute) {
  AcDbBlockTable* table = nullptr;
  db.getBlockTable(table, AcDb::kForWrite);
  auto* rec = new AcDbBlockTableRecord();
  rec->setName(name);
  AcDbObjectId id;
  table->add(id, rec);
  table->close();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  rec->appendAcDbEntity(line);
  line->close();
  if (withAttribute) {
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), _T("0"), _T("SIZE"), _T("Size"));
    rec->appendAcDbEntity(def);
    def->close();
  }
  rec->close();
  return id;
}

AcDbObjectId insert(AcDbObjectId owner, AcDbObjectId block, double x, const ACHAR* size) {
  AcDbBlockTableRecord* space = nullptr;
  acdbOpenObject(space, owner, AcDb::kForWrite);
  auto* ref = new AcDbBlockReference(AcGePoint3d(x, 0, 0), block);
  AcDbObjectId id;
  space->appendAcDbEntity(id, ref);
  space->close();
  if (size) {
    auto* attribute = new AcDbAttribute(AcGePoint3d(x, 0, 0), size, _T("SIZE"));
    ref->appendAttribute(attribute);
    attribute->close();
  }
  ref->close();
  return id;
}

enum Kind { kPlain, kDynamic, kDistinct, kNested };

// n references of DOOR in model space, SIZE 0 to 19 in turn; for dynamic, n references of
// CHAIR whose Width takes 50 values (so 49 representations); for distinct, n references of
// CHAIR each with a Width of its own (so n representations: as many anonymous blocks as
// references); for nested, n/2 references of HOLDER whose definition holds two DOORs.
struct Drawing {
  Drawing(int n, Kind kind) {
    AcDbObjectId ms = db.modelSpaceId();
    CString size;
    if (kind == kPlain) {
      AcDbObjectId door = addBlock(db, _T("DOOR"), true);
      for (int i = 0; i < n; ++i) {
        size.Format(_T("%d"), i % 20);
        refs.push_back(insert(ms, door, i, size));
      }
    } else if (kind == kDynamic || kind == kDistinct) {
      AcDbObjectId chair = addBlock(db, _T("CHAIR"), false);
      standin::DynProperty width;
      width.name = _T("Width");
      width.type = AcDb::kDwgReal;
      width.value = _T("0");
      standin::defineDynProperty(chair, width);
      for (int i = 0; i < n; ++i) {
        AcDbObjectId id = insert(ms, chair, i, nullptr);
        width.value.Format(_T("%d"), kind == kDistinct ? i + 1 : i % 50);
        standin::setDynValues(id, {width});
        refs.push_back(id);
      }
    } else {
      AcDbObjectId door = addBlock(db, _T("DOOR"), true);
      AcDbObjectId holder = addBlock(db, _T("HOLDER"), false);
      insert(holder, door, 0, _T("1"));
      insert(holder, door, 1, _T("2"));
      for (int i = 0; i < n / 2; ++i) refs.push_back(insert(ms, holder, i, nullptr));
    }
  }
  AcDbDatabase db;
  std::vector<AcDbObjectId> refs;
};

void runCount(benchmark::State& state, Kind kind, const ACHAR* name, const ACHAR* tag, bool nested) {
  const int n = static_cast<int>(state.range(0));
  Drawing drawing(n, kind);
  CStringArray names, layers;
  names.Add(name);
  for (auto _ : state) {
    int count =
        countBlockReferences(names, layers, tag, _T(">="), _T("10"), nullptr, nullptr, nested, &drawing.db);
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

void BM_CountPlain(benchmark::State& state) {
  runCount(state, kPlain, _T("DOOR"), _T(""), false);
}
void BM_CountAttributeFilter(benchmark::State& state) {
  runCount(state, kPlain, _T("DOOR"), _T("SIZE"), false);
}
void BM_CountDynamicBlocks(benchmark::State& state) {
  runCount(state, kDynamic, _T("CHAIR"), _T("Width"), false);
}
void BM_CountNested(benchmark::State& state) {
  runCount(state, kNested, _T("DOOR"), _T(""), true);
}
// Every reference through an anonymous block of its own: plain, and with a property filter.
void BM_CountDistinctDynamic(benchmark::State& state) {
  runCount(state, kDistinct, _T("CHAIR"), _T(""), false);
}
void BM_CountDistinctDynamicFilter(benchmark::State& state) {
  runCount(state, kDistinct, _T("CHAIR"), _T("Width"), false);
}

// The drawing made as insertions make it: each reference placed and given its values, which
// finds or makes its representation. Plain references beside those with values of their own.
void runBuild(benchmark::State& state, Kind kind) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto drawing = std::make_unique<Drawing>(n, kind);
    benchmark::DoNotOptimize(drawing->refs.data());
    // Closing the drawing is not timed.
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
void BM_BuildPlain(benchmark::State& state) {
  runBuild(state, kPlain);
}
void BM_BuildDistinctDynamic(benchmark::State& state) {
  runBuild(state, kDistinct);
}

// What the block count page reads when it opens: every block of the drawing with its
// references, here with as many anonymous blocks as references.
void BM_ReadBlocksDistinctDynamic(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Drawing drawing(n, kDistinct);
  AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(&drawing.db);
  for (auto _ : state) {
    AcadBlockArray blocks;
    blocks.ReadDrawing();
    benchmark::DoNotOptimize(blocks.GetSize());
  }
  acdbHostApplicationServices()->setWorkingDatabase(before);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

// Baseline: open every reference once and read its block, with no filter and no lookup.
void BM_WalkReferences(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Drawing drawing(n, kPlain);
  for (auto _ : state) {
    int count = 0;
    for (const AcDbObjectId& id : drawing.refs) {
      AcDbBlockReference* ref = nullptr;
      if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      count += ref->blockTableRecord().isNull() ? 0 : 1;
      ref->close();
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

#define BLOCK_COUNT_BENCHMARK(name) \
  BENCHMARK(name)                   \
      ->RangeMultiplier(10)         \
      ->Range(1000, 100000)         \
      ->Complexity(benchmark::oN)   \
      ->Unit(benchmark::kMillisecond)
BLOCK_COUNT_BENCHMARK(BM_CountPlain);
BLOCK_COUNT_BENCHMARK(BM_CountAttributeFilter);
BLOCK_COUNT_BENCHMARK(BM_CountDynamicBlocks);
BLOCK_COUNT_BENCHMARK(BM_CountNested);
BLOCK_COUNT_BENCHMARK(BM_CountDistinctDynamic);
BLOCK_COUNT_BENCHMARK(BM_CountDistinctDynamicFilter);
BLOCK_COUNT_BENCHMARK(BM_BuildPlain);
BLOCK_COUNT_BENCHMARK(BM_BuildDistinctDynamic);
BLOCK_COUNT_BENCHMARK(BM_ReadBlocksDistinctDynamic);
BLOCK_COUNT_BENCHMARK(BM_WalkReferences);

}  // namespace

BENCHMARK_MAIN();
