// Expression engine, evaluation: formulas over a small context table and a second table
// addressed by its handle -> result text or message.
#include "ExpressionEngine.h"
#include "FakeExpressionContext.h"
#include <gtest/gtest.h>

namespace {

// Context table (columns A..M):
//        A        B      C       D        E        F        G       ...  M
//   1    1        2      3       -3       E1:E2    G1:G1    F1:F1
//   2    (empty)  5      abc     TRUE     4        D3:D3    007          99
//   3    -1       -2     -3      A1:C1    x        1,5
//   4    1234567  2.5    M2      123456.78
// Table 2F4: A1 10, B1 20, A2 (empty), B2 7.
class ExprTableFixture {
 public:
  // The constructor loads both tables before each test body runs, and gtest builds a new fixture
  // for every parameter, so every row sees the same data unchanged.
  ExprTableFixture() {
    // The table with the empty handle is the one that plain names such as A1 resolve against. Each
    // inner list is one row, with columns from A onward. Row 2 is padded with empty texts so that
    // 99 lands in M2. Cells E1, F1, G1, F2 and D3 hold range texts, so rows can follow a cell that
    // names a range: D3 -> A1:C1 sums to 6, F2 -> D3 -> A1:C1 also gives 6, and the loops E1 ->
    // E1:E2 and F1 -> G1 -> F1 both fail.
    m_context.SetTable("", {
                               {"1", "2", "3", "-3", "E1:E2", "G1:G1", "F1:F1"},
                               {"", "5", "abc", "TRUE", "4", "D3:D3", "007", "", "", "", "", "", "99"},
                               {"-1", "-2", "-3", "A1:C1", "x", "1,5"},
                               {"1234567", "2.5", "M2", "123456.78"},
                           });
    // This table is reached only through its handle, as in 2F4!B2. Its A2 is left empty, so
    // ABS(2F4!A2) reports the cell as not defined.
    m_context.SetTable("2F4", {{"10", "20"}, {"", "7"}});
  }

  // The result text, or the message prefixed with "!" so that a row shows which it is.
  std::string Evaluate(const char* expression) {
    // Each call builds a new engine, so no parsed program or error from an earlier row carries
    // over.
    CExpressionEngine engine(T(expression));
    // m_context is a fixture member, so it lives longer than this local engine.
    engine.SetContext(&m_context);
    CString result;
    // The one CString receives the result text on success and the error message on failure, which
    // is why the failed branch below can show it the same way.
    BOOL ok = engine.Evaluate(result);
    // "1/0" succeeds with "INF", while "1/0+1" fails and gives "!Addition not supported for
    // strings.". A successful text that itself begins with "!" looks the same, as the row "!A1" ->
    // "!A1" shows.
    return (ok ? "" : "!") + Show(result);
  }

  // No test changes it, so every row reads the tables exactly as the constructor set them.
  CFakeExpressionContext m_context;
};

// One evaluation case: the formula and what Evaluate is expected to give for it.
struct EvalRow {
  const char* expression;
  // An empty expected text means a successful empty result, as for Z9 outside the table.
  const char* result;  // a message begins with "!"
};

// gtest calls this overload to name a failing parameter by its formula instead of dumping the
// struct's bytes.
void PrintTo(const EvalRow& row, std::ostream* os) {
  *os << '"' << row.expression << '"';
}

// The table fixture is mixed in as a second base, so each parameterized instance owns its own copy
// of the tables.
class EvaluateTest : public testing::TestWithParam<EvalRow>, public ExprTableFixture {};

// This one body serves every suite below; the suites differ only in their rows.
TEST_P(EvaluateTest, GivesResult) {
  EXPECT_EQ(Evaluate(GetParam().expression), GetParam().result);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Operators, EvaluateTest, testing::Values(
    EvalRow{"(2+3)*4", "20"},
    EvalRow{"2+3*4", "14"},
    EvalRow{"(10/4)", "2.5"},
    EvalRow{"(7%3)", "1"},
    EvalRow{"(-7%3)", "-1"},
    EvalRow{"(7.9%2.9)", "1"},                               // operands cut to whole numbers
    EvalRow{"(2^10)", "1024"},
    EvalRow{"2^3^2", "64"},
    EvalRow{"10-4-3", "3"},
    EvalRow{"(1/3)", "0.333333333333333"},
    EvalRow{"1/0", "INF"},
    EvalRow{"1/0+1", "!Addition not supported for strings."},  // INF is no numeric text
    EvalRow{"5%0", "NAN"},
    EvalRow{"5%0.5", "NAN"},                                 // the divisor cuts to 0
    EvalRow{"1e3*2", "!Either one of the operand is not a number can not perform [*]"},  // no exponents
    EvalRow{"3000000000%7", "4"},                            // past the 32-bit range
    EvalRow{"-3000000000%7", "-4"},
    EvalRow{"(1=1.000001)", "TRUE"},
    EvalRow{"(1<1.000001)", "FALSE"},
    EvalRow{"(1<>1.1)", "TRUE"},
    EvalRow{"(2>1)", "TRUE"},
    EvalRow{"(2>=2.000001)", "TRUE"},
    EvalRow{"(2<=1.999999)", "TRUE"},
    EvalRow{"(TRUE=true)", "TRUE"},
    EvalRow{"(TRUE<>FALSE)", "TRUE"},
    EvalRow{"(TRUE>FALSE)", "TRUE"},                         // compared as texts
    EvalRow{"('abc'='ABC')", "TRUE"},
    EvalRow{"('abc'<'abd')", "TRUE"},
    EvalRow{"('b'>'a')", "TRUE"},
    EvalRow{"('_'<'a')", "TRUE"},                            // case folded to lower, as _wcsicmp
    EvalRow{"('5'=5)", "TRUE"},                              // comparisons see the constant's text
    EvalRow{"(C2='abc')", "TRUE"},
    EvalRow{"(B2=5)", "TRUE"},
    EvalRow{"(A2=0)", "TRUE"},                               // an empty cell is the number 0
    EvalRow{"(TRUE+1)", "!Can not perform Addition with boolean values."},
    EvalRow{"(1-FALSE)", "!Can not perform Substraction with boolean values."},
    EvalRow{"('a'+1)", "!Addition not supported for strings."},
    EvalRow{"('5'+1)", "!Addition not supported for strings."},  // arithmetic keeps the quotes
    EvalRow{"(abc-1)", "!Substraction not supported for strings."},
    EvalRow{"(TRUE/2)", "!Either one of the operand is not a number can not perform [/]"},
    EvalRow{"('2'*2)", "!Either one of the operand is not a number can not perform [*]"},
    EvalRow{"(x^2)", "!Either one of the operand is not a number can not perform [^]"},
    EvalRow{"(x%2)", "!Either one of the operand is not a number can not perform [%]"},
    EvalRow{"(1 2)", "!Unable to evaluate expression."},
    EvalRow{"(3-)", "!Stack is empty, can not perform [-]"},
    EvalRow{"(*3)", "!Stack is empty, can not perform [*]"},
    EvalRow{"-", "!No operand to negate."},
    EvalRow{"-'a'", "!Not a numaric value."},
    EvalRow{"-C2", "!Not a numaric value."},
    EvalRow{"(2*-D1)", "6"},
    EvalRow{"-D1", "3"},
    EvalRow{"--D1", "-3"},
    EvalRow{"(TRUE&&FALSE)", "FALSE"},
    EvalRow{"(1<2||'x'='y')", "TRUE"},
    EvalRow{"(1&&TRUE)", "!Logical operator requires LHS & RHS of boolean type."},
    EvalRow{"(D2&&TRUE)", "TRUE"},
    EvalRow{"a&b", "!Unable to evaluate expression."},        // a single & is an operand
    EvalRow{"abc", "abc"},
    EvalRow{"'quoted text'", "quoted text"},
    EvalRow{"007", "007"}
));

// These rows check that values keep their precision across operators. For example, A4*1000+1 =
// 1234567*1000+1 = 1234567001, which is past the 32-bit range, and (1000000*1000000)/1000000
// returns 1000000. The written text keeps at most 15 significant digits, so 0.1+0.2 reads "0.3"
// and 1/3*3 reads "1".
INSTANTIATE_TEST_SUITE_P(Precision, EvaluateTest, testing::Values(
    EvalRow{"123456.78+0", "123456.78"},
    EvalRow{"1000000+1", "1000001"},
    EvalRow{"A4*1000+1", "1234567001"},
    EvalRow{"D4+0", "123456.78"},
    EvalRow{"0.1+0.2", "0.3"},
    EvalRow{"1/3*3", "1"},
    EvalRow{"0.00001/4", "0.0000025"},
    EvalRow{"10^20", "100000000000000000000"},
    EvalRow{"(1000000*1000000)/1000000", "1000000"}           // stays a number throughout
));

// Function names match in any case, but messages echo the name as written ("acos", "Atan"). Count
// checks come before kind checks. A quoted constant reaches a function as its bare text, so
// SUM('2',3) gives 5 while '2'*2 fails. HEX passes its count and kind checks and only then reports
// that it is not implemented. ACOS, ASIN and ATAN report that for any count, even none.
INSTANTIATE_TEST_SUITE_P(Functions, EvaluateTest, testing::Values(
    EvalRow{"SUM(1,2,3)", "6"},
    EvalRow{"AVG(1,2)", "1.5"},
    EvalRow{"MAX(1,5,3)", "5"},
    EvalRow{"MIN(4,2,8)", "2"},
    EvalRow{"SUM(5)", "!SUM requires at least two operands."},
    EvalRow{"AVG()", "!AVG requires at least two operands."},
    EvalRow{"SUM(1,'x')", "!SUM requires numaric operands only."},
    EvalRow{"MAX(1,TRUE)", "!MAX requires numaric operands only."},
    EvalRow{"SUM('2',3)", "5"},                               // functions see the constant's text
    EvalRow{"ABS(-2)", "2"},
    EvalRow{"ABS()", "!ABS requires at least one argument."},
    EvalRow{"ABS(1,2)", "!ABS requires only one argument."},
    EvalRow{"ABS('x')", "!ABS operates on numeric operands only."},
    EvalRow{"COS(0)", "1"},
    EvalRow{"SIN(0)", "0"},
    EvalRow{"TAN(0)", "0"},
    EvalRow{"SQRT(16)", "4"},
    EvalRow{"SQRT(-1)", "NAN"},
    EvalRow{"LOG(1000)", "3"},
    EvalRow{"LOG(0)", "-INF"},
    EvalRow{"FIXED(-2.5)", "-3"},
    EvalRow{"FIXED(2.9)", "2"},
    EvalRow{"SQRT(x)", "!SQRT operates on numeric operands only."},
    EvalRow{"HEX(255)", "!Function [HEX] is not implemented."},
    EvalRow{"HEX()", "!HEX requires at least one argument."},
    EvalRow{"HEX('z')", "!HEX operates on numeric operands only."},
    EvalRow{"acos(1)", "!Function [acos] is not implemented."},
    EvalRow{"ASIN()", "!Function [ASIN] is not implemented."},
    EvalRow{"Atan(1)", "!Function [Atan] is not implemented."},
    EvalRow{"ASC('A')", "65"},
    EvalRow{"ASC('é')", "233"},
    EvalRow{"ASC('a','b')", "!ASC requires only one argument."},
    EvalRow{"ASC()", "!ASC requires at least one argument."},
    EvalRow{"ASC('')", "!ASC requires a char type operand."},
    EvalRow{"LCASE('AbC')", "abc"},
    EvalRow{"UCASE('AbC')", "ABC"},
    EvalRow{"ucase(C2)", "ABC"},
    EvalRow{"UCASE()", "!UCASE requires at least one argument."},
    EvalRow{"LCASE('a','b')", "!LCASE requires only one argument."},
    EvalRow{"LEFT('abcdef',2)", "ab"},
    EvalRow{"RIGHT('abcdef',2)", "ef"},
    EvalRow{"LEFT('abc',-1)", ""},
    EvalRow{"RIGHT('abc',10)", "abc"},
    EvalRow{"LEFT('abc',1.9)", "a"},
    EvalRow{"LEFT(12345,3)", "123"},
    EvalRow{"LEFT(G2,2)", "00"},                              // cell text, not its number
    EvalRow{"LEFT('abc')", "!LEFT requires at least two arguments."},
    EvalRow{"RIGHT('abc',1,2)", "!RIGHT requires only two arguments."},
    EvalRow{"LEFT('abc','x')", "!LEFT oprator requires numaric length."},
    EvalRow{"MID('abcdef',0,2)", "ab"},
    EvalRow{"MID('abcdef',3,10)", "cdef"},
    EvalRow{"MID('abcdef',2,-1)", ""},
    EvalRow{"MID('abc',1)", "!MID requires at least three arguments."},
    EvalRow{"MID('abc',1,2,3)", "!MID requires only three arguments."},
    EvalRow{"MID('abc','x',1)", "!MID oprator requires numaric lengths."},
    EvalRow{"MID('abc',1,'y')", "!MID oprator requires numaric lengths."},
    EvalRow{"SUBSTITUTE('a-b-c','-','+')", "a+b+c"},
    EvalRow{"SUBSTITUTE('aAa','a','x')", "xAx"},
    EvalRow{"SUBSTITUTE('abc','','x')", "abc"},
    EvalRow{"SUBSTITUTE('abc','b')", "!SUBSTITUTE requires at least three arguments."},
    EvalRow{"IF(1<2,'yes','no')", "yes"},
    EvalRow{"IF(1>2,'yes','no')", "no"},
    EvalRow{"IF('true',1,2)", "1"},
    EvalRow{"IF(D2,B2,0)", "5"},
    EvalRow{"IF(1,'yes','no')", "!IF oprator requires boolean condition."},
    EvalRow{"IF(TRUE,1)", "!IF requires at least three arguments."},
    EvalRow{"IF(TRUE,1,A2)", "!Variable [A2] not defined"},   // both branches are resolved
    EvalRow{"ROUND(2.346,2)", "2.35"},
    EvalRow{"ROUND(-2.5,0)", "-3"},
    EvalRow{"ROUND(2.5,0)", "3"},
    EvalRow{"ROUND(1234,-2)", "1200"},
    EvalRow{"ROUND(1250,-2)", "1300"},
    EvalRow{"ROUNDDOWN(-2.99,0)", "-2"},
    EvalRow{"ROUNDDOWN(2.99,1)", "2.9"},
    EvalRow{"ROUNDUP(2.01,0)", "3"},
    EvalRow{"ROUNDUP(-2.01,0)", "-3"},
    EvalRow{"ROUNDUP(2.000001,0)", "2"},
    EvalRow{"ROUNDUP(1234,-2)", "1300"},
    EvalRow{"ROUND('abc',2)", "0"},                           // the number is read, not checked
    EvalRow{"ROUND(2.5)", "!ROUND requires at least two arguments."},
    EvalRow{"ROUNDUP(1,2,3)", "!ROUNDUP requires only two arguments."},
    EvalRow{"ROUNDDOWN(1,'x')", "!ROUNDDOWN oprator requires numaric length."},
    // Mended: tiny positive values, large values and extreme digit counts.
    EvalRow{"ROUND(0.000004,6)", "0.000004"},
    EvalRow{"ROUND(0.000006,5)", "0.00001"},
    EvalRow{"ROUND(5000000000.4,0)", "5000000000"},
    EvalRow{"ROUNDDOWN(-5000000000.7,0)", "-5000000000"},
    EvalRow{"ROUNDUP(5000000000.2,0)", "5000000001"},
    EvalRow{"ROUND(1.5,400)", "1.5"},
    EvalRow{"ROUND(123,-400)", "0"},
    EvalRow{"ROUND(1,99999999999)", "1"},
    // Minus before a function.
    EvalRow{"-ABS(2)", "-2"},
    EvalRow{"1+-SQRT(4)", "-1"},
    EvalRow{"-ABS(2)^2", "4"},
    EvalRow{"2*-MAX(1,3)", "-6"},
    EvalRow{"XYZ(1)", "!Unable to evaluate expression."},
    EvalRow{"ABS SQRT(4)", "!ABS requires at least one argument."}
));

// Cell names match in any case and ignore "$". A range gives the same cells whichever corner comes
// first, and it is cut to the table's size: B1:B100000000 adds 2+5-2+2.5 = 7.5. Inside a range an
// empty cell is skipped, so AVG(A1:A3) averages 1 and -1 to 0. A named empty cell counts as 0 in
// aggregates, so AVG(A1,A2) = 0.5. The same cell is "not defined" for one-argument functions such
// as ABS.
INSTANTIATE_TEST_SUITE_P(Cells, EvaluateTest, testing::Values(
    EvalRow{"A1+B1", "3"},
    EvalRow{"a1+$B$1", "3"},
    EvalRow{"B4*2", "5"},
    EvalRow{"SUM(A1:C1)", "6"},
    EvalRow{"AVG(A1:C1)", "2"},
    EvalRow{"MAX(A1:C1)", "3"},
    EvalRow{"MIN(A1:C1)", "1"},
    EvalRow{"MAX(A3:C3)", "-1"},
    EvalRow{"MIN(A3:C3)", "-3"},
    EvalRow{"SUM(A1:B3)", "5"},
    EvalRow{"SUM(B3:A1)", "5"},                               // corners in reverse
    EvalRow{"SUM(C1:A1)", "6"},
    EvalRow{"SUM(A1:A3)", "0"},                               // the empty A2 is skipped
    EvalRow{"AVG(A1:A3)", "0"},
    EvalRow{"AVG(A1,A2,A3)", "0"},
    EvalRow{"AVG(A1,A2)", "0.5"},                             // a named empty cell counts as 0
    EvalRow{"SUM(A1)", "1"},
    EvalRow{"SUM(A1,A2)", "1"},
    EvalRow{"ABS(A2)", "!Variable [A2] not defined"},
    EvalRow{"LEFT(A2,1)", "!Variable [A2] not defined"},
    EvalRow{"LEFT(B1,a2)", "!Variable [a2] not defined"},
    EvalRow{"SUM(A1:C2)", "!SUM requires numaric operands only."},  // abc in C2
    EvalRow{"SUM(D3:D3)", "6"},                               // a cell naming a range
    EvalRow{"SUM(E1:E2)", "!SUM requires numaric operands only."},  // names its own range
    EvalRow{"SUM(F1:F1)", "!SUM requires numaric operands only."},  // F1 -> G1 -> F1
    EvalRow{"SUM(F2:F2)", "6"},                               // F2 -> D3 -> A1:C1
    EvalRow{"SUM(F3:F3)", "!SUM requires numaric operands only."},  // 1,5 is one text
    EvalRow{"SUM(A1:C100000000)", "!SUM requires numaric operands only."},
    EvalRow{"SUM(B1:B100000000)", "7.5"},                      // cut to the table's four rows
    EvalRow{"SUM(A4:B4)", "1234569.5"},
    EvalRow{"SUM(Z100:Z200)", "!SUM requires at least one value."},
    EvalRow{"AVG(Z100:AA200)", "!AVG requires at least one value."},
    EvalRow{"MAX(Z1:Z2,Z3:Z4)", "!MAX requires at least one value."},
    EvalRow{"SUM(Z1:Z2,5)", "5"},
    EvalRow{"Z9", ""},                                        // outside the table: empty text
    EvalRow{"Z9+1", "1"},
    EvalRow{"A0", "A0"},                                      // row 0 is no cell
    EvalRow{"ABC1", "ABC1"},                                  // three letters are no cell
    EvalRow{"A1:B1", "#1,2"},
    EvalRow{"A1:B1+1", "!Addition not supported for strings."},
    EvalRow{"A1:B1:C1", "A1:B1:C1"},
    EvalRow{"(M2)", "99"},
    EvalRow{"'M2'", "M2"},                                    // a quoted constant is no cell
    EvalRow{"UCASE('m2')", "M2"},
    EvalRow{"IF(TRUE,'M2',0)", "M2"},
    EvalRow{"IF(TRUE,'M2',0)+1", "!Addition not supported for strings."},
    EvalRow{"LEFT('B1',2)", "B1"},
    EvalRow{"ACAD_FIELD('A1')", "A1"},
    EvalRow{"LEFT(C4,2)", "M2"},                              // a cell's text is a value, not a name
    EvalRow{"2F4!B2", "7"},
    EvalRow{"2f4!b2*2", "14"},
    EvalRow{"SUM(2F4!A1:B1)", "30"},
    EvalRow{"SUM(2F4!A1:B2)", "37"},
    EvalRow{"ABS(2F4!A2)", "!Variable [2F4!A2] not defined"},
    EvalRow{"FFF!A1", "FFF!A1"},                              // no such table: plain text
    EvalRow{"FFF!A1+1", "!Addition not supported for strings."},
    EvalRow{"!A1", "!A1"},
    EvalRow{"SUM(A1:C1,2F4!A1:B1,100)", "136"}
));

// Every count rule of the function table: too few and too many for each function, checked
// before the arguments' kinds and values.
INSTANTIATE_TEST_SUITE_P(ArgumentCounts, EvaluateTest, testing::Values(
    EvalRow{"MAX()", "!MAX requires at least two operands."},
    EvalRow{"MIN(5)", "!MIN requires at least two operands."},
    EvalRow{"AVG('x')", "!AVG requires at least two operands."},
    EvalRow{"SUM('A1')", "!SUM requires at least two operands."},  // a quoted name is no cell
    EvalRow{"MIN(A1)", "1"},                                       // a lone cell will do
    EvalRow{"AVG(A2)", "0"},
    EvalRow{"SUM(1,2,3,4,5)", "15"},                               // no upper bound
    EvalRow{"ACOS(1,2,3)", "!Function [ACOS] is not implemented."},  // any count
    EvalRow{"ASIN(1,2)", "!Function [ASIN] is not implemented."},
    EvalRow{"ATAN()", "!Function [ATAN] is not implemented."},
    EvalRow{"COS()", "!COS requires at least one argument."},
    EvalRow{"COS(1,2)", "!COS requires only one argument."},
    EvalRow{"FIXED()", "!FIXED requires at least one argument."},
    EvalRow{"FIXED(1,2)", "!FIXED requires only one argument."},
    EvalRow{"HEX(1,2)", "!HEX requires only one argument."},
    EvalRow{"LOG()", "!LOG requires at least one argument."},
    EvalRow{"LOG(1,2)", "!LOG requires only one argument."},
    EvalRow{"SIN()", "!SIN requires at least one argument."},
    EvalRow{"SIN(1,2)", "!SIN requires only one argument."},
    EvalRow{"SQRT()", "!SQRT requires at least one argument."},
    EvalRow{"SQRT(1,2)", "!SQRT requires only one argument."},
    EvalRow{"TAN()", "!TAN requires at least one argument."},
    EvalRow{"TAN(1,2)", "!TAN requires only one argument."},
    EvalRow{"LCASE()", "!LCASE requires at least one argument."},
    EvalRow{"UCASE('a','b')", "!UCASE requires only one argument."},
    EvalRow{"ACAD_FIELD()", "!ACAD_FIELD requires at least one argument."},
    EvalRow{"acad_field('a','b')", "!acad_field requires only one argument."},
    EvalRow{"RIGHT('abc')", "!RIGHT requires at least two arguments."},
    EvalRow{"LEFT('abc',1,2)", "!LEFT requires only two arguments."},
    EvalRow{"ROUND(1,2,3)", "!ROUND requires only two arguments."},
    EvalRow{"ROUNDUP(1)", "!ROUNDUP requires at least two arguments."},
    EvalRow{"ROUNDDOWN(1)", "!ROUNDDOWN requires at least two arguments."},
    EvalRow{"ROUNDDOWN(1,2,3)", "!ROUNDDOWN requires only two arguments."},
    EvalRow{"IF(TRUE,1,2,3)", "!IF requires only three arguments."},
    EvalRow{"SUBSTITUTE('a','b','c','d')", "!SUBSTITUTE requires only three arguments."},
    EvalRow{"ABS('x','y')", "!ABS requires only one argument."},   // before the kind
    EvalRow{"ABS(A2,1)", "!ABS requires only one argument."},      // before an empty cell
    EvalRow{"IF(1,2)", "!IF requires at least three arguments."},
    EvalRow{"LEFT('a','x','y')", "!LEFT requires only two arguments."}
));
// clang-format on

struct CountErrorRow {
  // Evaluated with no context set, so no row here may depend on a cell.
  const char* expression;
  // The code read from GetError once Evaluate has failed.
  ExprErrorCode code;
  // This counts from 0 and includes leading blanks, so " 2*sum(5)" gives 3.
  int position;       // where the function's name stands
  // It is compared case for case, so "Ucase" stays "Ucase".
  const char* token;  // the name as written
};

// This names a failing row by its formula, as the overload for EvalRow does.
void PrintTo(const CountErrorRow& row, std::ostream* os) {
  *os << '"' << row.expression << '"';
}

// There is no table fixture here, since these engines get no context.
class CountErrorTest : public testing::TestWithParam<CountErrorRow> {};

// The position reported is that of the innermost function that fails its check, not of an
// enclosing one. In "LEFT(Abs(),2)" it is Abs at 5, not LEFT at 0.
TEST_P(CountErrorTest, ReportsCodePositionAndName) {
  CExpressionEngine engine(T(GetParam().expression));
  CString result;
  EXPECT_FALSE(engine.Evaluate(result));
  EXPECT_EQ(engine.GetError().m_code, GetParam().code);
  EXPECT_EQ(engine.GetError().m_position, GetParam().position);
  EXPECT_EQ(U(engine.GetError().m_token), GetParam().token);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, CountErrorTest, testing::Values(
    CountErrorRow{"1+MID('a',1)", kExprErrAtLeastThreeArguments, 2, "MID"},
    CountErrorRow{" 2*sum(5)", kExprErrAtLeastTwoOperands, 3, "sum"},
    CountErrorRow{"ROUND(1,2,3)", kExprErrOnlyTwoArguments, 0, "ROUND"},
    CountErrorRow{"LEFT(Abs(),2)", kExprErrAtLeastOneArgument, 5, "Abs"},
    CountErrorRow{"'a'+Ucase(1, 2)", kExprErrOnlyOneArgument, 4, "Ucase"},
    CountErrorRow{"IF(TRUE,1)", kExprErrAtLeastThreeArguments, 0, "IF"},
    CountErrorRow{"2*ASIN(1,2,3)", kExprErrNotImplemented, 2, "ASIN"}
));
// clang-format on

TEST(ExprEvaluate, WithoutContextTableCellsStayText) {
  // This context has no table under the empty handle.
  CFakeExpressionContext context;
  context.SetTable("2F4", {{"10"}});
  CExpressionEngine engine(_T("A1"));
  engine.SetContext(&context);
  CString result;
  // With no context table, A1 is not resolved and comes back as its own text, like any unknown
  // word.
  ASSERT_TRUE(engine.Evaluate(result));
  EXPECT_EQ(U(result), "A1");
  // A table named by its handle still answers.
  engine.SetExpression(_T("2F4!A1+1"));
  ASSERT_TRUE(engine.Evaluate(result));
  EXPECT_EQ(U(result), "11");
}

TEST(ExprEvaluate, RuntimeErrorsCarryPositionAndToken) {
  // No context is set, and the failure comes only during evaluation, once ABS meets a quoted text.
  CExpressionEngine engine(_T("1 + ABS('x')"));
  CString result;
  EXPECT_FALSE(engine.Evaluate(result));
  EXPECT_EQ(engine.GetError().m_code, kExprErrOperatesOnNumeric);
  // This counts the blanks around "+": in "1 + ABS", the A of ABS sits at index 4.
  EXPECT_EQ(engine.GetError().m_position, 4);
  EXPECT_EQ(U(engine.GetError().m_token), "ABS");
}

}  // namespace
