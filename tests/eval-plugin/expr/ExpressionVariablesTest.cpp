// Expression engine, variables and nested fields: cells are read once and only as far as
// the table goes; ranges naming ranges; variables set by hand; ACAD_FIELD's nested code.
#include "ExpressionEngine.h"
#include "ExpressionTokens.h"
#include "FakeExpressionContext.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class ExprVariablesTest : public testing::Test {
 protected:
  void SetUp() override {
    m_context.SetTable("", {{"1", "2", "3"}, {"4", "5", "6"}});
    m_context.SetTable("A0", {{"x", "y"}});
    m_engine.SetContext(&m_context);
  }

  std::string Run(const char* expression) {
    m_engine.SetExpression(T(expression));
    CString result;
    BOOL ok = m_engine.Evaluate(result);
    return (ok ? "" : "!") + Show(result);
  }

  CFakeExpressionContext m_context;
  CExpressionEngine m_engine;
};

TEST_F(ExprVariablesTest, ReadsEachReferenceOnce) {
  EXPECT_EQ(Run("A1+A1*a1+SUM(A1:C1,A1:C1)"), "14");
  // A1 once, A1:C1 once: the map keeps them for the whole evaluation.
  EXPECT_EQ(m_context.m_cellsRead, 4);
  EXPECT_EQ(m_context.m_tableOpens, 2);
}

TEST_F(ExprVariablesTest, CutsARangeToTheTableBeforeReading) {
  EXPECT_EQ(Run("SUM(A1:ZZ2000000000)"), "21");
  EXPECT_EQ(m_context.m_cellsRead, 6);
  EXPECT_EQ(Run("SUM(A1:A99999999999)"), "5");  // a row number past the int range
}

TEST_F(ExprVariablesTest, OtherTableByHandle) {
  EXPECT_EQ(Run("a0!b1"), "y");
  CString value;
  ASSERT_TRUE(m_engine.GetVariable(_T("A0!B1"), value));
  EXPECT_EQ(U(value), "y");
  EXPECT_EQ(Run("UCASE(A0!A1:B1)"), "#X,Y");
}

TEST_F(ExprVariablesTest, ResolveVariableRefusesOperatorsNumbersAndFunctions) {
  for (const char* operand : {"", "12", "TRUE", "SUM", "<=", "&", ":", "'A1"}) {
    SCOPED_TRACE(operand);
    EXPECT_FALSE(m_engine.ResolveVariable(T(operand)));
  }
  EXPECT_TRUE(m_engine.ResolveVariable(_T("b2")));
  EXPECT_EQ(m_context.m_cellsRead, 1);
}

TEST_F(ExprVariablesTest, LoadCellRangeRefusesMalformedReferences) {
  for (const char* reference : {"", ":A1", "A1:", "A1:B1:C1", "A0", "A1:B0", "1A"}) {
    SCOPED_TRACE(reference);
    EXPECT_FALSE(m_engine.LoadCellRange(_T("X"), T(reference), CString()));
  }
  EXPECT_FALSE(m_engine.LoadCellRange(_T("X"), _T("A1"), _T("FFFF")));  // no such table
  EXPECT_TRUE(m_engine.LoadCellRange(_T("x"), _T("b1:a2"), CString()));
  CString value;
  ASSERT_TRUE(m_engine.GetVariable(_T("X"), value));
  EXPECT_EQ(Show(value), "#1,2,4,5");
}

TEST_F(ExprVariablesTest, SetVariableByHand) {
  m_engine.SetVariable(_T("total"), _T("40"));
  m_engine.SetVariable(_T("LIST"), _T("\x14"
                                      "1,,2,3"));
  EXPECT_EQ(Run("TOTAL+2"), "42");
  EXPECT_EQ(Run("SUM(list)"), "6");
  CString value;
  EXPECT_FALSE(m_engine.GetVariable(_T("nothing"), value));
  EXPECT_EQ(U(m_engine.GetError().GetMessage()), "Variable [NOTHING] not defined");
}

// A variable stored again, by hand or from the table, holds only its new value; an engine
// reset between formulas reads afresh, also past the memory it keeps on hand (a 3,000-cell range).
TEST_F(ExprVariablesTest, VariablesStoredAgainAndAfterReset) {
  m_engine.SetVariable(_T("X"), _T("\x14"
                                   "7,8"));
  ASSERT_TRUE(m_engine.LoadCellRange(_T("X"), _T("A2:C2"), CString()));
  EXPECT_EQ(Run("SUM(X)"), "15");
  m_engine.SetVariable(_T("X"), _T("3"));
  EXPECT_EQ(Run("X*2"), "6");

  CFakeExpressionContext::Rows column(3000, std::vector<std::string>{"1.5"});
  m_context.SetTable("", column);
  for (int round = 1; round <= 3; ++round) {
    m_engine.Reset();
    EXPECT_EQ(Run("SUM(A1:A3000)+A2"), "4501.5") << round;
    EXPECT_EQ(Run("SUM(A1:A2)"), "3") << round;
  }
}

// Ranges that name ranges. A chain across columns: every link column holds one or two
// cells, each naming the next column's cells as a range; the column after the last link
// holds the ends. With two cells a link, every path down the chain counts its ends, so a
// walk that follows each path (2^links of them) would never finish.
std::string ColumnName(int column) {
  std::string name;
  if (column >= 26) name += static_cast<char>('A' + column / 26 - 1);
  return name + static_cast<char>('A' + column % 26);
}

CFakeExpressionContext::Rows Chain(int links, const std::vector<std::string>& ends) {
  CFakeExpressionContext::Rows rows(ends.size());
  for (int link = 0; link < links; ++link) {
    std::string next = ColumnName(link + 1);
    for (auto& row : rows) row.push_back(next + "1:" + next + std::to_string(ends.size()));
  }
  for (size_t r = 0; r < ends.size(); ++r) rows[r].push_back(ends[r]);
  return rows;
}

struct ChainRow {
  const char* what;
  int links;
  std::vector<std::string> ends;  // one cell a link, or two
  const char* formula;
  const char* result;  // a message begins with "!"
};

void PrintTo(const ChainRow& row, std::ostream* os) {
  *os << row.what;
}

class RangeChainTest : public testing::TestWithParam<ChainRow> {};

TEST_P(RangeChainTest, EvaluatesEveryPathReadingEachRangeOnce) {
  const ChainRow& row = GetParam();
  CFakeExpressionContext context;
  context.SetTable("", Chain(row.links, row.ends));
  CExpressionEngine engine(T(row.formula));
  engine.SetContext(&context);
  CString result;
  BOOL ok = engine.Evaluate(result);
  EXPECT_EQ((ok ? "" : "!") + Show(result), row.result);
  // Every column's range is read once, however many paths reach it.
  EXPECT_EQ(context.m_cellsRead, (row.links + 1) * static_cast<int>(row.ends.size()));
  EXPECT_EQ(context.m_tableOpens, row.links + 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, RangeChainTest, testing::Values(
    ChainRow{"straight", 60, {"2"}, "SUM(A1:A1)", "2"},
    ChainRow{"doubling_sum", 60, {"1", "1"}, "SUM(A1:A2)", "2305843009213690000"},  // 2^61 paths
    ChainRow{"doubling_avg", 60, {"0.5", "1.5"}, "AVG(A1:A2)", "1"},
    ChainRow{"doubling_max", 60, {"-4", "7"}, "MAX(A1:A2)", "7"},
    ChainRow{"doubling_min", 60, {"-4", "7"}, "MIN(A1:A2)", "-4"},
    ChainRow{"doubling_twice", 60, {"1", "1"}, "SUM(A1:A2)-SUM(B1:B2,A1:A2)", "-1152921504606850000"},
    ChainRow{"loop_to_start", 60, {"A1:A1"}, "SUM(A1:A1)", "!SUM requires numaric operands only."},
    ChainRow{"doubling_loop_to_start", 60, {"A1:A2", "A1:A2"}, "SUM(A1:A2)",
             "!SUM requires numaric operands only."},
    ChainRow{"doubling_loop_to_middle", 60, {"1", "AD1:AD2"}, "SUM(A1:A2)",
             "!SUM requires numaric operands only."},
    ChainRow{"doubling_loop_text", 60, {"1", "x"}, "SUM(A1:A2)", "!SUM requires numaric operands only."}
));
// clang-format on

// Two ranges naming the same cells: the shared cells count once for each range naming them,
// as a walk along every path counts them.
class RangeDiamondTest : public ExprVariablesTest {
 protected:
  void SetUp() override {
    // A1 -> B1:C1; B1 -> D1:E1 and C1 -> E1:F1 share E1.
    m_context.SetTable("", {{"B1:C1", "D1:E1", "E1:F1", "1", "10", "100"}});
    m_engine.SetContext(&m_context);
  }
};

TEST_F(RangeDiamondTest, SharedCellCountsForEachRangeNamingIt) {
  EXPECT_EQ(Run("SUM(A1:A1)"), "121");
  EXPECT_EQ(m_context.m_cellsRead, 7);  // A1, B1:C1, D1:E1, E1:F1
  EXPECT_EQ(Run("AVG(A1:A1)"), "30.25");
  EXPECT_EQ(Run("MIN(A1:A1)"), "1");
  EXPECT_EQ(Run("MAX(A1:A1)"), "100");
  // A range met again, inside another argument, as an argument, or in another aggregate.
  EXPECT_EQ(Run("SUM(A1:A1,B1:C1)"), "242");
  EXPECT_EQ(Run("SUM(B1:C1,A1:A1)"), "242");
  EXPECT_EQ(Run("SUM(A1:A1,D1:E1,E1)"), "142");
  EXPECT_EQ(Run("SUM(A1:A1)+AVG(A1:A1)"), "151.25");
  EXPECT_EQ(Run("SUM(A1:A1)"), "121");  // the same engine again
  EXPECT_EQ(m_context.m_cellsRead, 8);  // only E1 as a cell was new
}

TEST(ExprNoContext, ReferencesStayTextAndFieldsHaveNoValue) {
  CExpressionEngine engine;
  engine.SetExpression(_T("A1"));
  CString result;
  ASSERT_TRUE(engine.Evaluate(result));
  EXPECT_EQ(U(result), "A1");
  EXPECT_EQ(U(engine.EvaluateAcadField(_T("%<\\AcVar Filename>%"))), "####");
}

// The nested code as the formula page writes it: U+001F between its characters.
std::string Separated(const std::string& code) {
  std::string separated;
  for (char c : code) separated += std::string(1, c) + "\x1f";
  return separated;
}

struct FieldRow {
  std::string argument;  // written between single quotes
  const char* result;
};

void PrintTo(const FieldRow& row, std::ostream* os) {
  *os << Show(T(row.argument.c_str()));
}

class AcadFieldTest : public testing::TestWithParam<FieldRow> {};

TEST_P(AcadFieldTest, EvaluatesNestedCode) {
  CFakeExpressionContext context;
  context.SetField("%<\\AcVar Filename>%", "plan.dwg");
  context.SetField("%<\\AcVar Count>%", "41");
  CExpressionEngine engine(T(("ACAD_FIELD('" + GetParam().argument + "')").c_str()));
  engine.SetContext(&context);
  CString result;
  engine.Evaluate(result);
  EXPECT_EQ(Show(result), GetParam().result);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, AcadFieldTest, testing::Values(
    FieldRow{Separated("%<\\AcVar Filename>%"), "plan.dwg"},
    FieldRow{Separated("%<\\AcVar Unknown>%"), "####"},
    FieldRow{Separated("no field here"), "no field here"},
    FieldRow{"plain text", "plain text"},                      // no separator: the text itself
    FieldRow{"\x1f" "abc", "|abc"},                            // a separator first: the text itself
    FieldRow{"a\x1f", "####"},                                 // one character left
    FieldRow{"", ""}
));
// clang-format on

TEST(ExprAcadField, ValueTakesPartInArithmetic) {
  CFakeExpressionContext context;
  context.SetField("%<\\AcVar Count>%", "41");
  CString expression = T(("ACAD_FIELD('" + Separated("%<\\AcVar Count>%") + "')+1").c_str());
  CExpressionEngine engine(expression);
  engine.SetContext(&context);
  CString result;
  ASSERT_TRUE(engine.Evaluate(result));
  EXPECT_EQ(U(result), "42");
  ASSERT_EQ(context.m_fieldCodes.size(), 1u);
  EXPECT_EQ(context.m_fieldCodes[0], "%<\\AcVar Count>%");
}

}  // namespace
