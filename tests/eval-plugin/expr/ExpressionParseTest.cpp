// Expression engine, first stages: text -> tokens (with positions), tokens -> postfix form,
// and the errors of both with their positions.
#include "ExpressionEngine.h"
#include "ExpressionTokens.h"
#include "FakeExpressionContext.h"
#include <gtest/gtest.h>

namespace {

// The postfix array is filled only by a successful Parse; after a failure it is empty, as
// ParseErrorTest checks.
std::string JoinPostfix(const CExpressionEngine& engine) {
  std::string joined;
  for (INT_PTR i = 0; i < engine.GetPostfix().GetSize(); ++i)
    joined += (i ? " " : "") + Show(engine.GetPostfix()[i]);
  return joined;
}

// The postfix tokens separated by blanks, or the error message.
std::string PostfixOf(const char* expression) {
  // Each call uses a new engine with no context, since converting never needs cell values.
  CExpressionEngine engine(T(expression));
  CString postfix;
  // The message is returned without a "!" mark, because postfix texts never look like these
  // messages.
  if (!engine.Parse(postfix)) return U(engine.GetError().GetMessage());
  return JoinPostfix(engine);
}

// One tokenizing case: the source text, the expected tokens, and their start offsets.
struct TokenRow {
  const char* text;
  std::vector<std::string> tokens;
  // Leave this empty to skip the position check; when given, it runs parallel to the tokens.
  std::vector<int> positions;
};

void PrintTo(const TokenRow& row, std::ostream* os) {
  *os << '"' << row.text << '"';
}

class TokenizeTest : public testing::TestWithParam<TokenRow> {};

// Only Tokenize is called, so tokens are checked before any conversion to postfix.
TEST_P(TokenizeTest, SplitsText) {
  CExpressionEngine engine(T(GetParam().text));
  ASSERT_TRUE(engine.Tokenize()) << U(engine.GetError().GetMessage());
  std::vector<std::string> tokens;
  for (INT_PTR i = 0; i < engine.GetTokens().GetSize(); ++i) tokens.push_back(Show(engine.GetTokens()[i]));
  EXPECT_EQ(tokens, GetParam().tokens);
  // Positions are compared only when the row gives them.
  if (!GetParam().positions.empty()) {
    const auto& positions = engine.GetTokenPositions();
    EXPECT_EQ(std::vector<int>(positions.begin(), positions.end()), GetParam().positions);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, TokenizeTest, testing::Values(
    TokenRow{"(-5)", {"(", "-5", ")"}, {0, 1, 3}},
    TokenRow{"(2-5)", {"(", "2", "-", "5", ")"}, {0, 1, 2, 3, 4}},
    TokenRow{"  -A1", {"-", "A1"}, {2, 3}},                       // leading blanks count in positions
    TokenRow{"(+3)", {"(", "+3", ")"}, {}},
    TokenRow{"2*-3", {"2", "*", "-3"}, {}},
    TokenRow{"2<>-3", {"2", "<>", "-3"}, {}},
    TokenRow{"MAX(1,-2)", {"MAX", "(", "1", ",", "-2", ")"}, {}},
    TokenRow{"A1-5", {"A1", "-", "5"}, {}},
    TokenRow{"'a b'", {"'a b"}, {0}},
    TokenRow{"\"a b\"", {"'a b"}, {}},
    TokenRow{"''", {"'"}, {}},
    TokenRow{"'x'\"y\"", {"'x", "'y"}, {0, 3}},
    TokenRow{"a<=b", {"a", "<=", "b"}, {}},
    TokenRow{"a< =b", {"a", "<", "=", "b"}, {}},
    TokenRow{"a>=b>c", {"a", ">=", "b", ">", "c"}, {}},
    TokenRow{"a==b", {"a", "=", "=", "b"}, {}},
    TokenRow{"a!=b", {"a!", "=", "b"}, {}},
    TokenRow{"SUM($A$1:B3)", {"SUM", "(", "$A$1:B3", ")"}, {}},
    TokenRow{"2F4!A1:C1", {"2F4!A1:C1"}, {}},
    TokenRow{"1e5", {"1e5"}, {}},
    TokenRow{"a\tb", {"a\tb"}, {}},                                // a tab belongs to the token
    TokenRow{"a%b^c/d", {"a", "%", "b", "^", "c", "/", "d"}, {}},
    TokenRow{"TRUE&&FALSE||x", {"TRUE", "&&", "FALSE", "||", "x"}, {}},
    TokenRow{"a&b|c", {"a", "&", "b", "|", "c"}, {}}
));
// clang-format on

struct PostfixRow {
  const char* expression;
  const char* postfix;  // tokens separated by blanks, or the message
};

void PrintTo(const PostfixRow& row, std::ostream* os) {
  *os << '"' << row.expression << '"';
}

// These rows show the postfix form. "@" marks where a function's arguments begin, "~" is negation,
// and parentheses and commas are dropped. An unknown name before "(" is no function, so XYZ(1)
// becomes "XYZ 1".
class PostfixTest : public testing::TestWithParam<PostfixRow> {};

TEST_P(PostfixTest, Converts) {
  EXPECT_EQ(PostfixOf(GetParam().expression), GetParam().postfix);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, PostfixTest, testing::Values(
    PostfixRow{"(1+2)*3", "1 2 + 3 *"},
    PostfixRow{"1+2*3", "1 2 3 * +"},
    PostfixRow{"1*2+3", "1 2 * 3 +"},
    PostfixRow{"2^3^2", "2 3 ^ 2 ^"},                           // left-associative
    PostfixRow{"2*3^2", "2 3 2 ^ *"},
    PostfixRow{"8/4/2", "8 4 / 2 /"},
    PostfixRow{"7%3*2", "7 3 % 2 *"},
    PostfixRow{"1+2<4-1", "1 2 + 4 1 - <"},
    PostfixRow{"1<2=TRUE", "1 2 < TRUE ="},
    PostfixRow{"1<2&&3>2||FALSE", "1 2 < 3 2 > && FALSE ||"},
    PostfixRow{"(MAX(A1,2)-3)*-B2", "@ A1 2 MAX 3 - B2 ~ *"},
    PostfixRow{"(2*-A1)", "2 A1 ~ *"},
    PostfixRow{"MAX(1,-A1)", "@ 1 A1 ~ MAX"},
    PostfixRow{"-A1", "A1 ~"},
    PostfixRow{"-A1^2", "A1 ~ 2 ^"},                             // unary minus binds tightest
    PostfixRow{"(+A1)", "A1"},
    PostfixRow{"(+3)", "+3"},
    PostfixRow{"SUM(A1:A3)", "@ A1:A3 SUM"},
    PostfixRow{"sum(A1,B1,C1)", "@ A1 B1 C1 sum"},
    PostfixRow{"IF(A1>1,LEFT('ab',1),'c')", "@ A1 1 > @ 'ab 1 LEFT 'c IF"},
    PostfixRow{"A1-", "A1 -"},
    PostfixRow{"XYZ(1)", "XYZ 1"},
    // A minus before a function applies to the function's result.
    PostfixRow{"-ABS(2)", "@ 2 ABS ~"},
    PostfixRow{"1+-SQRT(4)", "1 @ 4 SQRT ~ +"},
    PostfixRow{"--A1", "A1 ~ ~"},
    // Errors.
    PostfixRow{"((1)", "Unbalanced parenthesis."},
    PostfixRow{"(1))", "Unbalanced parenthesis."},
    PostfixRow{")(", "Unbalanced parenthesis."},
    PostfixRow{"", "Unable to tokanize the expression."},
    PostfixRow{"   ", "Unable to tokanize the expression."},
    PostfixRow{"+", "Unable to convert the expression to postfix form."},
    PostfixRow{"()", "Unable to convert the expression to postfix form."},
    PostfixRow{"'abc", "Unterminated string constant"},
    PostfixRow{"\"abc'", "Unterminated string constant"}
));
// clang-format on

struct ErrorRow {
  // Same input handling as the postfix rows, but the code and position are checked directly.
  const char* expression;
  ExprErrorCode code;
  // -1 when the error belongs to no single place, as for empty text or a lone "+".
  int position;
};

void PrintTo(const ErrorRow& row, std::ostream* os) {
  *os << '"' << row.expression << '"';
}

class ParseErrorTest : public testing::TestWithParam<ErrorRow> {};

// Besides the code and position, this checks that a failed Parse leaves the postfix array empty.
TEST_P(ParseErrorTest, ReportsCodeAndPosition) {
  CExpressionEngine engine(T(GetParam().expression));
  CString postfix;
  EXPECT_FALSE(engine.Parse(postfix));
  EXPECT_EQ(engine.GetError().m_code, GetParam().code);
  EXPECT_EQ(engine.GetError().m_position, GetParam().position);
  // A failed parse leaves no program behind.
  EXPECT_EQ(engine.GetPostfix().GetSize(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Expr, ParseErrorTest, testing::Values(
    ErrorRow{"1+'abc", kExprErrUnterminatedString, 2},
    ErrorRow{" (1+(2)", kExprErrUnbalancedParenthesis, 1},    // the first "(" left open
    ErrorRow{"(1))+2", kExprErrUnbalancedParenthesis, 3},     // the ")" without its "("
    ErrorRow{"", kExprErrCannotTokenize, -1},
    ErrorRow{"+", kExprErrCannotConvert, -1}
));
// clang-format on

TEST(ExprParse, ParsingTwiceGivesTheSameProgram) {
  // Parsing the same text twice gives the same program. Its text form separates tokens with ", ",
  // not the blanks that JoinPostfix uses.
  CExpressionEngine engine(_T("1+2"));
  CString first, second;
  ASSERT_TRUE(engine.Parse(first));
  ASSERT_TRUE(engine.Parse(second));
  EXPECT_EQ(first, second);
  EXPECT_EQ(U(first), "1, 2, +");
}

// Evaluate parses by itself, and SetExpression makes the next Evaluate parse the new text. After
// Reset there is nothing to tokenize, so Evaluate fails and the message lands in the result.
TEST(ExprParse, NewExpressionIsParsedAfresh) {
  CExpressionEngine engine(_T("1+2"));
  CString result;
  ASSERT_TRUE(engine.Evaluate(result));
  EXPECT_EQ(U(result), "3");
  engine.SetExpression(_T("2*5"));
  ASSERT_TRUE(engine.Evaluate(result));
  EXPECT_EQ(U(result), "10");
  engine.Reset();
  EXPECT_FALSE(engine.Evaluate(result));
  EXPECT_EQ(U(result), "Unable to tokanize the expression.");
}

}  // namespace
