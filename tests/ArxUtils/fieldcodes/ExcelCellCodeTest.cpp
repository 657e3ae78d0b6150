// The Excel cell code: built from its parts, then cut back at its last two colons as the page,
// the workbooks manager and the evaluator all read it.
#include "FieldCodeArgument.h"
#include "fieldcodes/ExcelCellCode.h"

namespace {

struct Row {
  const char *path, *sheet, *cell;
  const char* code;
  const char *readPath, *readSheet, *readCell;  // readPath null: the argument is refused
};
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.code;
}
class ExcelCellCodeRoundTrip : public ::testing::TestWithParam<Row> {};

TEST_P(ExcelCellCodeRoundTrip, BuildsAndCutsBack) {
  const Row& r = GetParam();
  const CString code = buildExcelCellFieldCode(T(r.path), T(r.sheet), T(r.cell));
  EXPECT_EQ(U(code), r.code);
  const CString argument = argumentOf(code, kExcelCellEvaluatorId);
  CString path = _T("untouched"), sheet = _T("untouched"), cell = _T("untouched");
  ASSERT_EQ(splitExcelCellCode(argument, path, sheet, cell), r.readPath != nullptr);
  const int pathEnd = excelCellPathEnd(argument);
  if (!r.readPath) {
    EXPECT_EQ(pathEnd, -1);
    EXPECT_EQ(U(path) + U(sheet) + U(cell), "untoucheduntoucheduntouched");
    return;
  }
  EXPECT_EQ(U(path), r.readPath);
  EXPECT_EQ(U(sheet), r.readSheet);
  EXPECT_EQ(U(cell), r.readCell);
  // The evaluator finds the path's end first and cuts the rest only when the workbook is read.
  EXPECT_EQ(pathEnd, T(r.readPath).GetLength());
  CString sheetAlone, cellAlone;
  splitExcelCellSheetAndCell(argument, pathEnd, sheetAlone, cellAlone);
  EXPECT_EQ(U(sheetAlone), r.readSheet);
  EXPECT_EQ(U(cellAlone), r.readCell);
}

// clang-format off
const Row kRows[] = {
    {"/d/Costs.xlsx", "Sheet1", "$B$3", "%<\\ExcelCell /d/Costs.xlsx:Sheet1:$B$3>%", "/d/Costs.xlsx", "Sheet1", "$B$3"},
    {"C:/d/Costs.xlsx", "Sheet1", "Total", "%<\\ExcelCell C:/d/Costs.xlsx:Sheet1:Total>%",
     "C:/d/Costs.xlsx", "Sheet1", "Total"},  // a drive colon stays in the path
    {"/data/a:b.xlsx", "Notes and More", "A1", "%<\\ExcelCell /data/a:b.xlsx:Notes and More:A1>%",
     "/data/a:b.xlsx", "Notes and More", "A1"},
    {"./Costs.xlsx", "50% off", "$AB$12", "%<\\ExcelCell ./Costs.xlsx:50% off:$AB$12>%",
     "./Costs.xlsx", "50% off", "$AB$12"},
    {"/d/c.xlsx", "a:b", "$B$3", "%<\\ExcelCell /d/c.xlsx:a:b:$B$3>%",
     "/d/c.xlsx:a", "b", "$B$3"},  // a colon in the sheet moves into the path
    {"/d/c.xlsx", "Sheet1", "", "%<\\ExcelCell /d/c.xlsx:Sheet1:>%", nullptr, nullptr, nullptr},
    {"/d/c.xlsx", "", "$B$3", "%<\\ExcelCell /d/c.xlsx::$B$3>%", nullptr, nullptr, nullptr},
    {"", "Sheet1", "$B$3", "%<\\ExcelCell :Sheet1:$B$3>%", nullptr, nullptr, nullptr},  // a colon at 0 does not cut
    {"", "", "", "%<\\ExcelCell ::>%", nullptr, nullptr, nullptr},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Parts, ExcelCellCodeRoundTrip, ::testing::ValuesIn(kRows));

}  // namespace
