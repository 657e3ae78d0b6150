// CExpressionEngine, the program: the engine object and the conversion of the tokens into a
// postfix program with an operator-precedence stack. The scan, the variables, the evaluation and
// the functions are in ExpressionTokenize.cpp, ExpressionVariables.cpp, ExpressionEvaluate.cpp
// and ExpressionFunctions.cpp.
#include "ExpressionEngine.h"
#include "ExpressionText.h"
#include "ExpressionTokens.h"
#include "TvAssert.h"

namespace {

// Whether upper-casing may change the text: it has a lower-case or a non-ASCII character.
bool mayChangeInUpperCase(LPCTSTR text) {
  for (; *text; ++text)
    if ((*text >= 'a' && *text <= 'z') || static_cast<unsigned>(*text) >= 0x80) return true;
  return false;
}

// Listed in one of the operator lists. The lists hold punctuation only, so a word that begins
// with a letter or a digit (most operands) is in none of them.
bool isListedOperator(LPCTSTR text) {
  const TCHAR c = *text;
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
  return isListedIn(kArithmeticOperatorList, text) || isListedIn(kLogicalOperatorList, text) ||
         isListedIn(kComparisonOperatorList, text);
}

}  // namespace

CExpressionEngine::CExpressionEngine(LPCTSTR expression)
    : m_expression(expression),
      m_variables(&m_arena),
      m_tokenPositions(&m_arena),
      m_program(&m_arena),
      m_pContext(nullptr),
      m_walks(0) {}

CExpressionEngine::~CExpressionEngine() {}

void CExpressionEngine::SetExpression(LPCTSTR expression) {
  m_expression = expression;
  // A program of the old text would otherwise answer for the new one.
  ClearProgram();
  m_tokens.RemoveAll();
  m_tokenPositions.clear();
}

void CExpressionEngine::SetContext(CExpressionContext* pContext) {
  m_pContext = pContext;
}

void CExpressionEngine::Reset() {
  // Every container lets go of its block before the arena takes the memory back; otherwise an
  // engine reset over and over would grow without end.
  m_variables.clear();
  ClearProgram();
  decltype(m_program)(&m_arena).swap(m_program);
  decltype(m_tokenPositions)(&m_arena).swap(m_tokenPositions);
  m_arena.release();
  m_tokens.RemoveAll();
  m_expression.Empty();
  m_error.Clear();
}

bool CExpressionEngine::Fail(ExprErrorCode code, int position, const CString& token) {
  m_error.Set(code, position, token);
  return false;
}

bool CExpressionEngine::FailAt(ExprErrorCode code, const CExprInstruction& instruction,
                               const CString& token) {
  return Fail(code, m_tokenPositions[static_cast<size_t>(instruction.m_token)], token);
}

void CExpressionEngine::ClearProgram() {
  m_postfix.RemoveAll();
  m_program.clear();
  m_operands.clear();
}

bool CExpressionEngine::Parse(CString& strPostfix) {
  strPostfix.Empty();
  if (!Compile()) return false;
  GetPostfix();
  for (INT_PTR i = 0; i < m_postfix.GetSize(); ++i) {
    if (i > 0) strPostfix += _T(", ");
    strPostfix += m_postfix[i];
  }
  return true;
}

bool CExpressionEngine::Compile() {
  m_error.Clear();
  ClearProgram();
  if (!Tokenize()) return false;
  if (m_tokens.IsEmpty()) return Fail(kExprErrCannotTokenize, -1, CString());
  if (!ToPostfix()) {
    ClearProgram();
    return false;
  }
  return true;
}

const CStringArray& CExpressionEngine::GetPostfix() const {
  // One text per step; every change of the program empties the texts first.
  if (m_postfix.GetSize() == static_cast<INT_PTR>(m_program.size())) return m_postfix;
  m_postfix.RemoveAll();
  for (const CExprInstruction& step : m_program) {
    if (step.m_op == CExprInstruction::kArgumentStart)
      m_postfix.Add(CString(kArgumentStartMark));
    else if (step.m_op == CExprInstruction::kNegate)
      m_postfix.Add(CString(kUnaryMinusMark));
    else
      m_postfix.Add(m_tokens[step.m_token]);
  }
  return m_postfix;
}

void CExpressionEngine::AddToken(const CString& token, int position) {
  m_tokens.Add(token);
  m_tokenPositions.push_back(position);
}

void CExpressionEngine::AddToken(LPCTSTR text, int length, int position) {
  // The token is made in its place in the array, not made and then copied there.
  const INT_PTR index = m_tokens.GetSize();
  m_tokens.SetSize(index + 1);
  m_tokens[index] = CString(text, length);
  m_tokenPositions.push_back(position);
}

// Operator rule: pop what binds at least as tightly, then push. A prefix operator (unary
// minus, function name) never pops a unary minus, so -ABS(2) negates the function's result
// and --A1 negates twice.
void CExpressionEngine::PushOperator(COperatorStack& operators, const CPendingOperator& pending) {
  const bool prefix = pending.m_class == kClassUnaryMinus || pending.m_function >= 0;
  while (!operators.IsEmpty()) {
    const CPendingOperator& top = operators.TopRef();
    if (top.m_class == kClassOpen || top.m_precedence < pending.m_precedence) break;
    if (prefix && top.m_class == kClassUnaryMinus) break;
    EmitOperator(operators.Pop());
  }
  operators.Push(pending);
}

void CExpressionEngine::EmitOperator(const CPendingOperator& pending) {
  CExprInstruction instruction = {CExprInstruction::kCallFunction, pending.m_token, pending.m_function, 0};
  switch (pending.m_class) {
    case kClassUnaryMinus:
      instruction.m_op = CExprInstruction::kNegate;
      break;
    case kClassPower:
      instruction.m_op = CExprInstruction::kPower;
      break;
    case kClassMultiply:
      instruction.m_op = CExprInstruction::kMultiply;
      break;
    case kClassDivide:
      instruction.m_op = CExprInstruction::kDivide;
      break;
    case kClassModulo:
      instruction.m_op = CExprInstruction::kModulo;
      break;
    case kClassPlus:
      instruction.m_op = CExprInstruction::kAdd;
      break;
    case kClassMinus:
      instruction.m_op = CExprInstruction::kSubtract;
      break;
    case kClassEqual:
      instruction.m_op = CExprInstruction::kEqual;
      break;
    case kClassNotEqual:
      instruction.m_op = CExprInstruction::kNotEqual;
      break;
    case kClassLess:
      instruction.m_op = CExprInstruction::kLess;
      break;
    case kClassLessEqual:
      instruction.m_op = CExprInstruction::kLessEqual;
      break;
    case kClassGreater:
      instruction.m_op = CExprInstruction::kGreater;
      break;
    case kClassGreaterEqual:
      instruction.m_op = CExprInstruction::kGreaterEqual;
      break;
    case kClassAnd:
      instruction.m_op = CExprInstruction::kAnd;
      break;
    case kClassOr:
      instruction.m_op = CExprInstruction::kOr;
      break;
    default:
      TV_ASSERT(pending.m_function >= 0);
      break;
  }
  m_program.push_back(instruction);
}

void CExpressionEngine::EmitArgumentStart(int token) {
  CExprInstruction instruction = {CExprInstruction::kArgumentStart, token, -1, 0};
  m_program.push_back(instruction);
}

// Operands are classed once here: string constant, number, boolean, or a name that may
// stand for a variable when the program runs. Numbers and plain texts are read from their
// tokens; only string constants (without their mark) and names (in upper case) need texts of
// their own.
void CExpressionEngine::EmitOperand(int token) {
  const CString& text = m_tokens[token];
  CExprInstruction instruction = {CExprInstruction::kPushText, token, -1, 0};
  if (!text.IsEmpty() && text[0] == kStringMark) {
    instruction.m_op = CExprInstruction::kPushString;
    instruction.m_operand = AddOperand(text.Mid(1));
  } else if (isNumericText(text)) {
    instruction.m_op = CExprInstruction::kPushNumber;
    instruction.m_number = parseNumericText(text);
  } else if (!isBooleanText(text) && !isListedOperator(text)) {
    // Booleans and operators stay plain texts (function names are operators of the conversion);
    // anything else may be a name.
    instruction.m_op = CExprInstruction::kPushName;
    // A name written in upper case, as cell references mostly are, is its own key.
    if (mayChangeInUpperCase(text)) {
      instruction.m_operand = AddOperand(text);
      m_operands.back().MakeUpper();
    }
  }
  m_program.push_back(instruction);
}

int CExpressionEngine::AddOperand(const CString& text) {
  // One block for all of them.
  if (m_operands.empty()) m_operands.reserve(static_cast<size_t>(m_tokens.GetSize()));
  m_operands.push_back(text);
  return static_cast<int>(m_operands.size()) - 1;
}

// <postfix> from the tokens with an operator stack: "(" and ")" group, "," separates the
// arguments of a function, "-" and "+" after an operator, "(" or "," are signs.
bool CExpressionEngine::ToPostfix() {
  ClearProgram();
  // The pending operators of most formulas fit a block on the machine stack.
  CInlineArena<CPendingOperator, 32> arena;
  COperatorStack operators(&arena, 16);
  const int count = static_cast<int>(m_tokens.GetSize());
  m_program.reserve(static_cast<size_t>(count));
  // Only a plus or minus asks whether it stands where a sign would.
  auto signPosition = [this](int i) { return i == 0 || isSignPosition(m_tokens[i - 1]); };
  for (int i = 0; i < count; ++i) {
    const CString& token = m_tokens[i];
    const int tokenClass = getTokenClass(token);
    switch (tokenClass) {
      case kClassOpen:
        if (!operators.IsEmpty() && operators.TopRef().m_function >= 0) EmitArgumentStart(i);
        operators.Push(CPendingOperator{i, kClassOpen, kPrecedenceOpen, -1});
        break;
      case kClassClose:
        for (;;) {
          if (operators.IsEmpty())
            return Fail(kExprErrUnbalancedParenthesis, m_tokenPositions[static_cast<size_t>(i)], token);
          CPendingOperator top = operators.Pop();
          if (top.m_class == kClassOpen) break;
          EmitOperator(top);
        }
        break;
      case kClassComma:
        while (!operators.IsEmpty() && operators.TopRef().m_class != kClassOpen)
          EmitOperator(operators.Pop());
        break;
      case kClassPlus:
        if (!signPosition(i))
          PushOperator(operators, CPendingOperator{i, kClassPlus, getClassPrecedence(kClassPlus, false), -1});
        break;
      case kClassMinus: {
        int opClass = signPosition(i) ? kClassUnaryMinus : kClassMinus;
        PushOperator(operators, CPendingOperator{i, opClass, getClassPrecedence(opClass, false), -1});
        break;
      }
      case kClassPower:
      case kClassMultiply:
      case kClassDivide:
      case kClassModulo:
      case kClassAnd:
      case kClassOr:
      case kClassGreater:
      case kClassLess:
      case kClassEqual:
      case kClassGreaterEqual:
      case kClassLessEqual:
      case kClassNotEqual:
        PushOperator(operators, CPendingOperator{i, tokenClass, getClassPrecedence(tokenClass, false), -1});
        break;
      default:
        if (const int function = getFunctionIndex(token); function >= 0)
          PushOperator(operators, CPendingOperator{i, kClassOther, kPrecedenceFunction, function});
        else
          EmitOperand(i);
        break;
    }
  }
  while (!operators.IsEmpty()) {
    CPendingOperator top = operators.Pop();
    if (top.m_class != kClassOpen) EmitOperator(top);
  }
  if (m_program.empty()) return Fail(kExprErrCannotConvert, -1, CString());
  return true;
}
