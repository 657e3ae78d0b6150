// Errors of the expression engine: a code, the position and token where it arose, and the
// message text from one table that the compiler checks complete.
#pragma once
#include "afx.h"

enum ExprErrorCode {
  EXPR_OK = 0,
  // Tokens and postfix form.
  EXPR_ERR_UNTERMINATED_STRING,
  EXPR_ERR_UNBALANCED_PARENTHESIS,
  EXPR_ERR_CANNOT_TOKENIZE,
  EXPR_ERR_CANNOT_CONVERT,
  // Evaluation.
  EXPR_ERR_CANNOT_PARSE,
  EXPR_ERR_CANNOT_EVALUATE,
  EXPR_ERR_NO_OPERAND_TO_NEGATE,
  EXPR_ERR_NOT_NUMERIC,
  EXPR_ERR_STACK_EMPTY,         // [operator]
  EXPR_ERR_OPERAND_NOT_NUMBER,  // [operator]
  EXPR_ERR_BOOLEAN_ARITHMETIC,  // Addition / Substraction
  EXPR_ERR_STRING_ARITHMETIC,   // Addition / Substraction
  EXPR_ERR_LOGICAL_OPERANDS,
  EXPR_ERR_UNSUPPORTED_FUNCTION,  // [name]
  EXPR_ERR_NOT_IMPLEMENTED,       // [name]
  // Function arguments: each message begins with the function's name as written.
  EXPR_ERR_AT_LEAST_ONE_ARGUMENT,
  EXPR_ERR_ONLY_ONE_ARGUMENT,
  EXPR_ERR_AT_LEAST_TWO_ARGUMENTS,
  EXPR_ERR_ONLY_TWO_ARGUMENTS,
  EXPR_ERR_AT_LEAST_THREE_ARGUMENTS,
  EXPR_ERR_ONLY_THREE_ARGUMENTS,
  EXPR_ERR_AT_LEAST_TWO_OPERANDS,
  EXPR_ERR_NUMERIC_OPERANDS_ONLY,
  EXPR_ERR_OPERATES_ON_NUMERIC,
  EXPR_ERR_CHAR_OPERAND,
  EXPR_ERR_NUMERIC_LENGTH,
  EXPR_ERR_NUMERIC_LENGTHS,
  EXPR_ERR_BOOLEAN_CONDITION,
  EXPR_ERR_NO_VALUES,
  // Variables.
  EXPR_ERR_VARIABLE_NOT_DEFINED,  // [name]
  EXPR_ERROR_COUNT
};

// The message pattern of a code; "%s" stands for the error's token.
LPCTSTR getExpressionMessage(ExprErrorCode code);

class CExprError {
 public:
  CExprError() : m_code(EXPR_OK), m_position(-1) {}

  void Set(ExprErrorCode code, int position, const CString& token);
  void Clear();
  BOOL IsError() const { return m_code != EXPR_OK; }
  // The text a user sees: the pattern with the token in its slot.
  CString GetMessage() const;

  ExprErrorCode m_code;
  int m_position;   // index in the expression text, -1 when the error has no place
  CString m_token;  // operator, function name or variable that the message names
};
