// The message table of the expression engine. The texts are the product's own, spelling
// included: formulas and their results in drawings already show them.
#include "ExpressionError.h"

namespace {

// Each row pairs a code with its pattern. getExpressionMessage indexes the table by position, so
// the stored code is there only to let messagesComplete confirm that row i belongs to code i.
struct CExprMessage {
  ExprErrorCode m_code;
  const TCHAR* m_text;
};

// The kExprOk row has an empty text. A pattern holds at most one "%s", which GetMessage fills with
// the error's token.
constexpr CExprMessage kMessages[] = {
    {kExprOk, _T("")},
    {kExprErrUnterminatedString, _T("Unterminated string constant")},
    {kExprErrUnbalancedParenthesis, _T("Unbalanced parenthesis.")},
    {kExprErrCannotTokenize, _T("Unable to tokanize the expression.")},
    {kExprErrCannotConvert, _T("Unable to convert the expression to postfix form.")},
    {kExprErrCannotParse, _T("Unable to parse the expression.")},
    {kExprErrCannotEvaluate, _T("Unable to evaluate expression.")},
    {kExprErrNoOperandToNegate, _T("No operand to negate.")},
    {kExprErrNotNumeric, _T("Not a numaric value.")},
    {kExprErrStackEmpty, _T("Stack is empty, can not perform [%s]")},
    {kExprErrOperandNotNumber, _T("Either one of the operand is not a number can not perform [%s]")},
    {kExprErrBooleanArithmetic, _T("Can not perform %s with boolean values.")},
    {kExprErrStringArithmetic, _T("%s not supported for strings.")},
    {kExprErrLogicalOperands, _T("Logical operator requires LHS & RHS of boolean type.")},
    {kExprErrUnsupportedFunction, _T("Unsupported function token [%s]")},
    {kExprErrNotImplemented, _T("Function [%s] is not implemented.")},
    {kExprErrAtLeastOneArgument, _T("%s requires at least one argument.")},
    {kExprErrOnlyOneArgument, _T("%s requires only one argument.")},
    {kExprErrAtLeastTwoArguments, _T("%s requires at least two arguments.")},
    {kExprErrOnlyTwoArguments, _T("%s requires only two arguments.")},
    {kExprErrAtLeastThreeArguments, _T("%s requires at least three arguments.")},
    {kExprErrOnlyThreeArguments, _T("%s requires only three arguments.")},
    {kExprErrAtLeastTwoOperands, _T("%s requires at least two operands.")},
    {kExprErrNumericOperandsOnly, _T("%s requires numaric operands only.")},
    {kExprErrOperatesOnNumeric, _T("%s operates on numeric operands only.")},
    {kExprErrCharOperand, _T("%s requires a char type operand.")},
    {kExprErrNumericLength, _T("%s oprator requires numaric length.")},
    {kExprErrNumericLengths, _T("%s oprator requires numaric lengths.")},
    {kExprErrBooleanCondition, _T("%s oprator requires boolean condition.")},
    // An aggregate over an empty range has nothing to average or compare.
    {kExprErrNoValues, _T("%s requires at least one value.")},
    {kExprErrVariableNotDefined, _T("Variable [%s] not defined")},
};

// Every code has its row, in code order, and every error row has a text.
constexpr bool messagesComplete() {
  // The row count must equal kExprErrorCount, so adding a code without adding its row stops the
  // build.
  if (sizeof(kMessages) / sizeof(kMessages[0]) != kExprErrorCount) return false;
  for (int i = 0; i < kExprErrorCount; ++i) {
    if (kMessages[i].m_code != i || kMessages[i].m_text == nullptr) return false;
    // Only kExprOk may have an empty text. Any other code with an empty pattern would show the
    // user nothing.
    if (i != kExprOk && kMessages[i].m_text[0] == 0) return false;
  }
  return true;
}
static_assert(messagesComplete(), "every expression error code needs its message, in code order");

}  // namespace

LPCTSTR getExpressionMessage(ExprErrorCode code) {
  int index = static_cast<int>(code);
  // A code outside the table, such as kExprErrorCount itself or a negative cast, yields an empty
  // text and is never used as an index.
  return (index >= 0 && index < kExprErrorCount) ? kMessages[index].m_text : _T("");
}

void CExprError::Set(ExprErrorCode code, int position, const CString& token) {
  m_code = code;
  m_position = position;
  m_token = token;
}

void CExprError::Clear() {
  m_code = kExprOk;
  m_position = -1;
  // Clearing sets the code to kExprOk, so IsError turns false, and position -1 marks that there is
  // no place.
  m_token.Empty();
}

CString CExprError::GetMessage() const {
  CString message(getExpressionMessage(m_code));
  // The token may hold "%" itself (the modulo operator), so it is spliced in, not formatted.
  int slot = message.Find(_T("%s"));
  // Only the first "%s" is replaced, and a pattern without one returns unchanged with the token
  // ignored. For example, kExprErrStackEmpty with token "%" gives "Stack is empty, can not perform
  // [%]".
  if (slot >= 0) message = message.Left(slot) + m_token + message.Mid(slot + 2);
  return message;
}
