// Range.Text over 100,000 formatted cells of a workbook opened by the stand-in Excel, read
// cell by cell through automation as a client reads them. Beside it, the same texts rendered
// straight from the values, without automation.
#include "afxdisp.h"
#include "standin_excel.h"
#include "xlnumformat.h"
#include "xlsxfile.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

const int kCells = 100000;
const int kStandardRoom = 8;  // the characters of a standard column

// The formats a costing sheet uses, one after another down column A.
const char* const kCodes[] = {"General",
                              "#,##0.00",
                              "0.0%",
                              "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)",
                              "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)",
                              "0.00E+00",
                              "# ?/?",
                              "m/d/yyyy",
                              "[h]:mm:ss",
                              "[>=1000]#,##0,\"K\";0.0"};
const int kCodeCount = sizeof kCodes / sizeof kCodes[0];

double valueOf(int i) {
  return (i % 2 ? -1 : 1) * (45000.0 + i * 0.731);
}

struct Workbook {
  Workbook() {
    path = (fs::temp_directory_path() / ("tallyver-bench-xltext-" + std::to_string(getpid()) + ".xlsx"))
               .string();
    xl::Book book;
    auto sheet = std::make_shared<xl::Sheet>();
    sheet->name = "Sheet1";
    for (int i = 0; i < kCells; ++i) {
      xl::Cell& cell = sheet->at(i + 1, 1);
      cell.value = xl::CellValue::number_(valueOf(i));
      cell.editFormat().numberFormat = kCodes[i % kCodeCount];
    }
    book.sheets.push_back(sheet);
    std::string error;
    if (!xl::writeXlsx(path, book, error)) throw std::runtime_error(error);
  }
  ~Workbook() { fs::remove(path); }
  std::string path;
};

LPDISPATCH getObject(COleDispatchDriver& d, DISPID id) {
  LPDISPATCH r = nullptr;
  d.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &r, VTS_NONE);
  return r;
}

void BM_RangeText(benchmark::State& state) {
  Workbook workbook;
  COleDispatchDriver app;
  app.CreateDispatch(_T("Excel.Application"));
  COleDispatchDriver books(getObject(app, 0x23C));
  static BYTE openParams[] = VTS_BSTR;
  LPDISPATCH opened = nullptr;
  CString path(CStringA(workbook.path.c_str()));
  books.InvokeHelper(0x2AA, DISPATCH_METHOD, VT_DISPATCH, &opened, openParams, path.GetString());
  COleDispatchDriver book(opened);
  COleDispatchDriver sheet(getObject(book, 0x133));  // ActiveSheet
  // Cell references made before timing, so that the loop measures Range and Text only.
  std::vector<COleVariant> refs;
  for (int i = 0; i < kCells; ++i)
    refs.emplace_back(CString(CStringA(("A" + std::to_string(i + 1)).c_str())));
  static BYTE rangeParams[] = VTS_VARIANT;
  for (auto _ : state) {
    size_t shown = 0;
    for (const COleVariant& ref : refs) {
      LPDISPATCH r = nullptr;
      sheet.InvokeHelper(0xC5, DISPATCH_PROPERTYGET, VT_DISPATCH, &r, rangeParams,
                         static_cast<const VARIANT*>(&ref));
      COleDispatchDriver range(r);
      CString text;
      range.InvokeHelper(0x8A, DISPATCH_PROPERTYGET, VT_BSTR, &text, VTS_NONE);
      shown += static_cast<size_t>(text.GetLength());
    }
    benchmark::DoNotOptimize(shown);
  }
  state.SetItemsProcessed(state.iterations() * kCells);
  sheet.ReleaseDispatch();
  book.ReleaseDispatch();
  books.ReleaseDispatch();
  app.ReleaseDispatch();
  standin::endAllExcel();
}
BENCHMARK(BM_RangeText)->Unit(benchmark::kMillisecond);

// Baseline: the renderer alone over the same values and codes.
void BM_DisplayTextDirect(benchmark::State& state) {
  std::vector<xl::CellValue> values;
  for (int i = 0; i < kCells; ++i) values.push_back(xl::CellValue::number_(valueOf(i)));
  for (auto _ : state) {
    size_t shown = 0;
    for (int i = 0; i < kCells; ++i)
      shown += xl::displayText(values[static_cast<size_t>(i)], kCodes[i % kCodeCount], kStandardRoom).size();
    benchmark::DoNotOptimize(shown);
  }
  state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_DisplayTextDirect)->Unit(benchmark::kMillisecond);

// A malformed code (an escaped multi-byte character repeated in a date) of growing length:
// the time per character stays flat.
void BM_MalformedCode(benchmark::State& state) {
  std::string code = "yyyy";
  while (code.size() < static_cast<size_t>(state.range(0))) code += "\\\xE6\x97\xA5";
  const xl::CellValue value = xl::CellValue::number_(45291.75);
  for (auto _ : state) benchmark::DoNotOptimize(xl::displayText(value, code, xl::kUnbounded));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MalformedCode)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();

}  // namespace

BENCHMARK_MAIN();
