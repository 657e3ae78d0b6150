// CExpressionEngine, first half: the engine object, the scan of a formula into tokens and
// the conversion of the tokens into a postfix program with an operator-precedence stack.
#include "ExpressionEngine.h"
#include "ExpressionText.h"
#include "ExpressionTokens.h"

CExpressionEngine::CExpressionEngine(LPCTSTR expression) : m_expression(expression), m_pContext(nullptr) {}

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
  m_variables.clear();
  ClearProgram();
  m_tokens.RemoveAll();
  m_tokenPositions.clear();
  m_expression.Empty();
  m_error.Clear();
}

BOOL CExpressionEngine::Fail(ExprErrorCode code, int position, const CString& token) {
  m_error.Set(code, position, token);
  return FALSE;
}

BOOL CExpressionEngine::FailAt(ExprErrorCode code, const CExprInstruction& instruction,
                               const CString& token) {
  return Fail(code, m_tokenPositions[static_cast<size_t>(instruction.m_token)], token);
}

void CExpressionEngine::ClearProgram() {
  m_postfix.RemoveAll();
  m_program.clear();
  m_operands.clear();
}

BOOL CExpressionEngine::Parse(CString& strPostfix) {
  m_error.Clear();
  strPostfix.Empty();
  ClearProgram();
  if (!Tokenize()) return FALSE;
  if (m_tokens.IsEmpty()) return Fail(EXPR_ERR_CANNOT_TOKENIZE, -1, CString());
  if (!ToPostfix()) {
    ClearProgram();
    return FALSE;
  }
  for (INT_PTR i = 0; i < m_postfix.GetSize(); ++i) {
    if (i > 0) strPostfix += _T(", ");
    strPostfix += m_postfix[i];
  }
  return TRUE;
}

void CExpressionEngine::AddToken(const CString& token, int position) {
  m_tokens.Add(token);
  m_tokenPositions.push_back(position);
}

// <expression> = <token> { <token> }, tokens split at blanks, quotes, parentheses, commas and
// operators; a sign right after an operator, "(" or "," joins the digits that follow it.
BOOL CExpressionEngine::Tokenize() {
  m_tokens.RemoveAll();
  m_tokenPositions.clear();
  CString text(m_expression);
  int fullLength = text.GetLength();
  text.TrimLeft();
  const int offset = fullLength - text.GetLength();
  text.TrimRight();
  const int length = text.GetLength();

  CString current;
  int currentStart = 0;
  std::vector<int> open;  // positions of the "(" not yet closed
  int balance = 0;
  auto flush = [&]() {
    if (!current.IsEmpty()) {
      AddToken(current, offset + currentStart);
      current.Empty();
    }
  };

  for (int i = 0; i < length; ++i) {
    const TCHAR c = text[i];
    const TCHAR next = i + 1 < length ? text[i + 1] : 0;
    switch (c) {
      case ' ':
        flush();
        break;
      case '"':
      case '\'': {
        flush();
        // No escape: a string cannot hold its own quote character.
        int close = text.Find(c, i + 1);
        if (close < 0) return Fail(EXPR_ERR_UNTERMINATED_STRING, offset + i, CString(c));
        AddToken(CString(EXPR_STRING_MARK) + text.Mid(i + 1, close - i - 1), offset + i);
        i = close;
        break;
      }
      case '(':
        flush();
        AddToken(CString(c), offset + i);
        ++balance;
        open.push_back(offset + i);
        break;
      case ')':
        flush();
        AddToken(CString(c), offset + i);
        --balance;
        if (!open.empty()) open.pop_back();
        break;
      case '%':
      case '*':
      case ',':
      case '/':
      case '=':
      case '^':
        flush();
        AddToken(CString(c), offset + i);
        break;
      case '&':
      case '|':
        // Doubled, they are the logical operators; alone, an ordinary operand.
        flush();
        if (next == c) {
          AddToken(CString(c, 2), offset + i);
          ++i;
        } else
          AddToken(CString(c), offset + i);
        break;
      case '<':
        flush();
        if (next == '=' || next == '>') {
          AddToken(CString(c) + next, offset + i);
          ++i;
        } else
          AddToken(CString(c), offset + i);
        break;
      case '>':
        flush();
        if (next == '=') {
          AddToken(CString(_T(">=")), offset + i);
          ++i;
        } else
          AddToken(CString(c), offset + i);
        break;
      case '+':
      case '-': {
        flush();
        BOOL signPosition =
            (i == 0) || (!m_tokens.IsEmpty() && isSignPosition(m_tokens[m_tokens.GetUpperBound()]));
        if (signPosition && next >= '0' && next <= '9') {
          current = c;
          currentStart = i;
        } else
          AddToken(CString(c), offset + i);
        break;
      }
      default:
        if (current.IsEmpty()) currentStart = i;
        current += c;
        break;
    }
  }
  // A surplus of ")" is found by the conversion, where the unmatched one stands.
  if (balance > 0)
    return Fail(EXPR_ERR_UNBALANCED_PARENTHESIS, open.empty() ? offset + length : open.front(),
                CString(_T("(")));
  flush();
  return TRUE;
}

// Operator rule: pop what binds at least as tightly, then push. A prefix operator (unary
// minus, function name) never pops a unary minus, so -ABS(2) negates the function's result
// and --A1 negates twice.
void CExpressionEngine::PushOperator(COperatorStack& operators, const CPendingOperator& pending) {
  const BOOL prefix = pending.m_class == kClassUnaryMinus || pending.m_bFunction;
  while (!operators.IsEmpty()) {
    const CPendingOperator& top = operators.TopRef();
    if (top.m_class == kClassOpen || top.m_precedence < pending.m_precedence) break;
    if (prefix && top.m_class == kClassUnaryMinus) break;
    EmitOperator(operators.Pop());
  }
  operators.Push(pending);
}

void CExpressionEngine::EmitOperator(const CPendingOperator& pending) {
  CExprInstruction instruction = {CExprInstruction::kCallFunction, pending.m_token, -1, 0};
  const CString& token = m_tokens[pending.m_token];
  if (pending.m_bFunction) instruction.m_operand = getFunctionIndex(token);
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
      ASSERT(pending.m_bFunction);
      break;
  }
  m_postfix.Add(pending.m_class == kClassUnaryMinus ? CString(EXPR_UNARY_MINUS) : token);
  m_program.push_back(instruction);
}

void CExpressionEngine::EmitArgumentStart(int token) {
  m_postfix.Add(CString(EXPR_ARGUMENT_START));
  CExprInstruction instruction = {CExprInstruction::kArgumentStart, token, -1, 0};
  m_program.push_back(instruction);
}

// Operands are classed once here: string constant, number, boolean, or a name that may
// stand for a variable when the program runs.
void CExpressionEngine::EmitOperand(int token) {
  const CString& text = m_tokens[token];
  m_postfix.Add(text);
  CExprInstruction instruction = {CExprInstruction::kPushText, token, static_cast<int>(m_operands.size()), 0};
  if (!text.IsEmpty() && text[0] == EXPR_STRING_MARK) {
    instruction.m_op = CExprInstruction::kPushString;
    m_operands.push_back(text.Mid(1));
  } else if (isNumericText(text)) {
    instruction.m_op = CExprInstruction::kPushNumber;
    instruction.m_number = parseNumericText(text);
    m_operands.push_back(text);
  } else if (isBooleanText(text) || isListedIn(g_arithmeticOperatorList, text) ||
             isListedIn(g_logicalOperatorList, text) || isListedIn(g_comparisonOperatorList, text) ||
             isFunctionName(text)) {
    m_operands.push_back(text);
  } else {
    instruction.m_op = CExprInstruction::kPushName;
    CString upper(text);
    m_operands.push_back(upper.MakeUpper());
  }
  m_program.push_back(instruction);
}

// <postfix> from the tokens with an operator stack: "(" and ")" group, "," separates the
// arguments of a function, "-" and "+" after an operator, "(" or "," are signs.
BOOL CExpressionEngine::ToPostfix() {
  ClearProgram();
  COperatorStack operators;
  const int count = static_cast<int>(m_tokens.GetSize());
  for (int i = 0; i < count; ++i) {
    const CString& token = m_tokens[i];
    const int tokenClass = getTokenClass(token);
    const BOOL signPosition = (i == 0) || isSignPosition(m_tokens[i - 1]);
    switch (tokenClass) {
      case kClassOpen:
        if (!operators.IsEmpty() && operators.TopRef().m_bFunction) EmitArgumentStart(i);
        operators.Push(CPendingOperator{i, kClassOpen, EXPR_PRECEDENCE_OPEN, FALSE});
        break;
      case kClassClose:
        for (;;) {
          if (operators.IsEmpty())
            return Fail(EXPR_ERR_UNBALANCED_PARENTHESIS, m_tokenPositions[static_cast<size_t>(i)], token);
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
        if (!signPosition)
          PushOperator(operators,
                       CPendingOperator{i, kClassPlus, getClassPrecedence(kClassPlus, FALSE), FALSE});
        break;
      case kClassMinus: {
        int opClass = signPosition ? kClassUnaryMinus : kClassMinus;
        PushOperator(operators, CPendingOperator{i, opClass, getClassPrecedence(opClass, FALSE), FALSE});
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
        PushOperator(operators,
                     CPendingOperator{i, tokenClass, getClassPrecedence(tokenClass, FALSE), FALSE});
        break;
      default:
        if (isFunctionName(token))
          PushOperator(operators, CPendingOperator{i, kClassOther, EXPR_PRECEDENCE_FUNCTION, TRUE});
        else
          EmitOperand(i);
        break;
    }
  }
  while (!operators.IsEmpty()) {
    CPendingOperator top = operators.Pop();
    if (top.m_class != kClassOpen) EmitOperator(top);
  }
  if (m_postfix.IsEmpty()) return Fail(EXPR_ERR_CANNOT_CONVERT, -1, CString());
  return TRUE;
}
