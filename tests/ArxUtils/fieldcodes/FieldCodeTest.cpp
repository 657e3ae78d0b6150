// The parts every kind's code shares: the envelope, the format option and the data key under
// which the evaluator keeps the argument, for each kind's evaluator id.
#include "FieldCodeArgument.h"
#include "fieldcodes/AreaLengthCode.h"
#include "fieldcodes/BlockCountCode.h"
#include "fieldcodes/DefinedObjectCode.h"
#include "fieldcodes/ExcelCellCode.h"
#include "fieldcodes/FormulaCode.h"
#include "fieldcodes/TableCellCode.h"
#include "fieldcodes/TextFileCode.h"

namespace {

struct EnvelopeRow {
  const TCHAR* id;
  const char* argument;
  const char* format;
  const char* code;  // buildFieldCode(id, argument + fieldFormatOption(format))
  const char* dataKey;
};
void PrintTo(const EnvelopeRow& r, std::ostream* os) {
  *os << r.code;
}
class FieldCodeEnvelope : public ::testing::TestWithParam<EnvelopeRow> {};

TEST_P(FieldCodeEnvelope, WrapsTheArgumentAndReadsItBack) {
  const EnvelopeRow& r = GetParam();
  const CString code = buildFieldCode(r.id, T(r.argument) + fieldFormatOption(T(r.format)));
  EXPECT_EQ(U(code), r.code);
  if (!*r.format) {
    EXPECT_EQ(U(argumentOf(code, r.id)), r.argument);
  }
  EXPECT_EQ(U(fieldDataKey(r.id)), r.dataKey);
}

// clang-format off
const EnvelopeRow kEnvelopeRows[] = {
    {kTextFileEvaluatorId, "/d/notes.txt", "", "%<\\TextField /d/notes.txt>%", "TextField Data"},
    {kTextFileEvaluatorId, "", "", "%<\\TextField >%", "TextField Data"},  // the incomplete code
    {kTextFileEvaluatorId, " lead.txt", "", "%<\\TextField  lead.txt>%", "TextField Data"},  // blanks kept
    {kExcelCellEvaluatorId, "", "", "%<\\ExcelCell >%", "ExcelCell Data"},
    {kBlockCountEvaluatorId, "", "", "%<\\AcBlockCount >%", "AcBlockCount Data"},
    {kTableCellEvaluatorId, "", "", "%<\\TableCell >%", "TableCell Data"},
    {kDefinedObjectEvaluatorId, "", "", "%<\\AcDefinedObj >%", "AcDefinedObj Data"},
    {kAreaEvaluatorId, "x", "", "%<\\AcArea x>%", "AcArea Data"},
    {kLengthEvaluatorId, "x", "%lu2", "%<\\AcLength x \\f \"%lu2\">%", "AcLength Data"},
    {kFormulaEvaluatorId, "(1)", "%lu2%pr3", "%<\\TvExpr (1) \\f \"%lu2%pr3\">%", "TvExpr Data"},
    {kFormulaEvaluatorId, "50% off", "", "%<\\TvExpr 50% off>%", "TvExpr Data"},  // a lone percent stays
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Kinds, FieldCodeEnvelope, ::testing::ValuesIn(kEnvelopeRows));

}  // namespace
