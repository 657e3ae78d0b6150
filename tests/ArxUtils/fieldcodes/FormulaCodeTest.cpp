// The formula code: the formula written in parentheses (with the format option when there is
// one), and read back out of the kept argument, which holds no format.
#include "FieldCodeArgument.h"
#include "fieldcodes/FormulaCode.h"

namespace {

struct Row {
  const char *formula, *format;
  const char* code;
};
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.code;
}
class FormulaCodeRoundTrip : public ::testing::TestWithParam<Row> {};

TEST_P(FormulaCodeRoundTrip, BuildsAndReadsTheFormulaBack) {
  const Row& r = GetParam();
  EXPECT_EQ(U(buildFormulaFieldCode(T(r.formula), T(r.format))), r.code);
  const CString stored = argumentOf(buildFormulaFieldCode(T(r.formula), CString()), kFormulaEvaluatorId);
  EXPECT_EQ(U(formulaFromData(stored)), r.formula);
}

// clang-format off
const Row kRows[] = {
    {"A1*2", "", "%<\\TvExpr (A1*2)>%"},
    {"(A1)+(B2)", "%lu2%pr2", "%<\\TvExpr ((A1)+(B2)) \\f \"%lu2%pr2\">%"},
    {"", "", "%<\\TvExpr ()>%"},
    {"\"50%\"&\">%\"", "", "%<\\TvExpr (\"50%\"&\">%\")>%"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Formulas, FormulaCodeRoundTrip, ::testing::ValuesIn(kRows));

TEST(FormulaCodeRead, TooShortADataGivesNoFormula) {
  EXPECT_EQ(U(formulaFromData(_T("("))), "");
  EXPECT_EQ(U(formulaFromData(_T(""))), "");
}

}  // namespace
