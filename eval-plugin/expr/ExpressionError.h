// Errors of the expression engine: a code, the position and token where it arose, and the
// message text from one table that the compiler checks complete.
#pragma once
#include "afx.h"

enum ExprErrorCode {
  kExprOk = 0,
  // Tokens and postfix form.
  kExprErrUnterminatedString,
  kExprErrUnbalancedParenthesis,
  kExprErrCannotTokenize,
  kExprErrCannotConvert,
  // Evaluation.
  kExprErrCannotParse,
  kExprErrCannotEvaluate,
  kExprErrNoOperandToNegate,
  kExprErrNotNumeric,
  kExprErrStackEmpty,         // [operator]
  kExprErrOperandNotNumber,   // [operator]
  kExprErrBooleanArithmetic,  // Addition / Substraction
  kExprErrStringArithmetic,   // Addition / Substraction
  kExprErrLogicalOperands,
  kExprErrUnsupportedFunction,  // [name]
  kExprErrNotImplemented,       // [name]
  // Function arguments: each message begins with the function's name as written.
  kExprErrAtLeastOneArgument,
  kExprErrOnlyOneArgument,
  kExprErrAtLeastTwoArguments,
  kExprErrOnlyTwoArguments,
  kExprErrAtLeastThreeArguments,
  kExprErrOnlyThreeArguments,
  kExprErrAtLeastTwoOperands,
  kExprErrNumericOperandsOnly,
  kExprErrOperatesOnNumeric,
  kExprErrCharOperand,
  kExprErrNumericLength,
  kExprErrNumericLengths,
  kExprErrBooleanCondition,
  kExprErrNoValues,
  // Variables.
  kExprErrVariableNotDefined,  // [name]
  kExprErrorCount
};

// The message pattern of a code; "%s" stands for the error's token.
LPCTSTR getExpressionMessage(ExprErrorCode code);

class CExprError {
 public:
  CExprError() : m_code(kExprOk), m_position(-1) {}

  void Set(ExprErrorCode code, int position, const CString& token);
  void Clear();
  bool IsError() const { return m_code != kExprOk; }
  // The text a user sees: the pattern with the token in its slot.
  CString GetMessage() const;

  ExprErrorCode m_code;
  int m_position;   // index in the expression text, -1 when the error has no place
  CString m_token;  // operator, function name or variable that the message names
};
