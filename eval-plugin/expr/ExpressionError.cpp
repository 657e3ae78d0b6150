// The message table of the expression engine. The texts are the product's own, spelling
// included: formulas and their results in drawings already show them.
#include "ExpressionError.h"

namespace {

struct ExprMessage {
  ExprErrorCode code;
  const TCHAR* text;
};

constexpr ExprMessage s_messages[] = {
    {EXPR_OK, _T("")},
    {EXPR_ERR_UNTERMINATED_STRING, _T("Unterminated string constant")},
    {EXPR_ERR_UNBALANCED_PARENTHESIS, _T("Unbalanced parenthesis.")},
    {EXPR_ERR_CANNOT_TOKENIZE, _T("Unable to tokanize the expression.")},
    {EXPR_ERR_CANNOT_CONVERT, _T("Unable to convert the expression to postfix form.")},
    {EXPR_ERR_CANNOT_PARSE, _T("Unable to parse the expression.")},
    {EXPR_ERR_CANNOT_EVALUATE, _T("Unable to evaluate expression.")},
    {EXPR_ERR_NO_OPERAND_TO_NEGATE, _T("No operand to negate.")},
    {EXPR_ERR_NOT_NUMERIC, _T("Not a numaric value.")},
    {EXPR_ERR_STACK_EMPTY, _T("Stack is empty, can not perform [%s]")},
    {EXPR_ERR_OPERAND_NOT_NUMBER, _T("Either one of the operand is not a number can not perform [%s]")},
    {EXPR_ERR_BOOLEAN_ARITHMETIC, _T("Can not perform %s with boolean values.")},
    {EXPR_ERR_STRING_ARITHMETIC, _T("%s not supported for strings.")},
    {EXPR_ERR_LOGICAL_OPERANDS, _T("Logical operator requires LHS & RHS of boolean type.")},
    {EXPR_ERR_UNSUPPORTED_FUNCTION, _T("Unsupported function token [%s]")},
    {EXPR_ERR_NOT_IMPLEMENTED, _T("Function [%s] is not implemented.")},
    {EXPR_ERR_AT_LEAST_ONE_ARGUMENT, _T("%s requires at least one argument.")},
    {EXPR_ERR_ONLY_ONE_ARGUMENT, _T("%s requires only one argument.")},
    {EXPR_ERR_AT_LEAST_TWO_ARGUMENTS, _T("%s requires at least two arguments.")},
    {EXPR_ERR_ONLY_TWO_ARGUMENTS, _T("%s requires only two arguments.")},
    {EXPR_ERR_AT_LEAST_THREE_ARGUMENTS, _T("%s requires at least three arguments.")},
    {EXPR_ERR_ONLY_THREE_ARGUMENTS, _T("%s requires only three arguments.")},
    {EXPR_ERR_AT_LEAST_TWO_OPERANDS, _T("%s requires at least two operands.")},
    {EXPR_ERR_NUMERIC_OPERANDS_ONLY, _T("%s requires numaric operands only.")},
    {EXPR_ERR_OPERATES_ON_NUMERIC, _T("%s operates on numeric operands only.")},
    {EXPR_ERR_CHAR_OPERAND, _T("%s requires a char type operand.")},
    {EXPR_ERR_NUMERIC_LENGTH, _T("%s oprator requires numaric length.")},
    {EXPR_ERR_NUMERIC_LENGTHS, _T("%s oprator requires numaric lengths.")},
    {EXPR_ERR_BOOLEAN_CONDITION, _T("%s oprator requires boolean condition.")},
    // An aggregate over an empty range has nothing to average or compare.
    {EXPR_ERR_NO_VALUES, _T("%s requires at least one value.")},
    {EXPR_ERR_VARIABLE_NOT_DEFINED, _T("Variable [%s] not defined")},
};

// Every code has its row, in code order, and every error row has a text.
constexpr bool messagesComplete() {
  if (sizeof(s_messages) / sizeof(s_messages[0]) != EXPR_ERROR_COUNT) return false;
  for (int i = 0; i < EXPR_ERROR_COUNT; ++i) {
    if (s_messages[i].code != i || s_messages[i].text == nullptr) return false;
    if (i != EXPR_OK && s_messages[i].text[0] == 0) return false;
  }
  return true;
}
static_assert(messagesComplete(), "every expression error code needs its message, in code order");

}  // namespace

LPCTSTR getExpressionMessage(ExprErrorCode code) {
  int index = static_cast<int>(code);
  return (index >= 0 && index < EXPR_ERROR_COUNT) ? s_messages[index].text : _T("");
}

void CExprError::Set(ExprErrorCode code, int position, const CString& token) {
  m_code = code;
  m_position = position;
  m_token = token;
}

void CExprError::Clear() {
  m_code = EXPR_OK;
  m_position = -1;
  m_token.Empty();
}

CString CExprError::GetMessage() const {
  CString message(getExpressionMessage(m_code));
  // The token may hold "%" itself (the modulo operator), so it is spliced in, not formatted.
  int slot = message.Find(_T("%s"));
  if (slot >= 0) message = message.Left(slot) + m_token + message.Mid(slot + 2);
  return message;
}
