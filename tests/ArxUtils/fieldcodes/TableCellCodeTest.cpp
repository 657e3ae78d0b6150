// The table cell code: a reference built from a handle and a cell address, then read back as the
// evaluator of each release and the editor reactor read it.
#include "FieldCodeArgument.h"
#include "fieldcodes/TableCellCode.h"

namespace {

struct Row {
  const char* text;    // a stored argument, or a whole code as the editor reactor reads it
  const char* handle;  // null: not read
  const char* cell;
  const char* release16Handle;  // the release-16 reading; null: not read
  const char* release16Cell;
};
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.text;
}
class TableCellCodeRead : public ::testing::TestWithParam<Row> {};

TEST_P(TableCellCodeRead, ReadsHandleAndCell) {
  const Row& r = GetParam();
  CString handle, cell;
  ASSERT_EQ(readTableCellReference(T(r.text), &handle, &cell), r.handle != nullptr);
  if (r.handle) {
    EXPECT_EQ(U(handle), r.handle);
    EXPECT_EQ(U(cell), r.cell);
  }
  CString handle16, cell16;
  ASSERT_EQ(readRelease16TableCellReference(T(r.text), &handle16, &cell16), r.release16Handle != nullptr);
  if (r.release16Handle) {
    EXPECT_EQ(U(handle16), r.release16Handle);
    EXPECT_EQ(U(cell16), r.release16Cell);
  }
}

// clang-format off
const Row kReadRows[] = {
    {"Table(<2F0>).$B$3", "2F0", "$B$3", "<2F0>", "$B$3"},
    {"table(<2f0>).$b$3", "2F0", "$B$3", "<2F0>", "$B$3"},  // read without letter case
    {"Table(2F0).$B$3", "2F0", "$B$3", "2F0", "$B$3"},      // as release 16 wrote it
    {"Table(<2F-0>).$B$3", nullptr, nullptr, "<2F-0>", "$B$3"},  // a handle holds letters and digits only
    {"%<\\TableCell Table(<2F0>).$B$3>%", "2F0", "$B$3>%", "<2F0>", "$B$3>%"},  // the cell runs to the end
    {"Table(<2F0>)$B$3", nullptr, nullptr, nullptr, nullptr},
    {"", nullptr, nullptr, nullptr, nullptr},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Texts, TableCellCodeRead, ::testing::ValuesIn(kReadRows));

TEST(TableCellCodeRoundTrip, TheBuiltReferenceReadsBack) {
  const CString reference = buildTableCellReference(_T("2f0"), _T("$AB$12"));
#ifdef TALLYVER_R16
  EXPECT_EQ(U(reference), "Table(2f0).$AB$12");
#else
  EXPECT_EQ(U(reference), "Table(<2f0>).$AB$12");
#endif
  const CString code = buildTableCellCode(reference);
  EXPECT_EQ(U(code), "%<\\TableCell " + U(reference) + ">%");
  CString handle, cell;
#ifdef TALLYVER_R16
  ASSERT_TRUE(readRelease16TableCellReference(argumentOf(code, kTableCellEvaluatorId), &handle, &cell));
#else
  ASSERT_TRUE(readTableCellReference(argumentOf(code, kTableCellEvaluatorId), &handle, &cell));
#endif
  EXPECT_EQ(U(handle), "2F0");
  EXPECT_EQ(U(cell), "$AB$12");
}

}  // namespace
