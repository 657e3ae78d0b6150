// What the expression engine decides from a token's text alone: the reserved marker
// characters, the operator lists, the function table, token classes and precedences.
#pragma once
#include "afx.h"

// Marker characters. Users never type them, so they can tag tokens and values.
const TCHAR EXPR_UNARY_MINUS = 0x01;      // postfix token: unary minus
const TCHAR EXPR_STRING_MARK = 0x13;      // first character of a string constant token
const TCHAR EXPR_RANGE_MARK = 0x14;       // first character of a range variable's value
const TCHAR EXPR_ARGUMENT_START = 0x1B;   // postfix token: start of a function's arguments
const TCHAR EXPR_FIELD_SEPARATOR = 0x1F;  // between the characters of an ACAD_FIELD argument

extern const TCHAR g_arithmeticOperatorList[];  // "^:*:/:%:+:-"
extern const TCHAR g_logicalOperatorList[];     // "&&:||"
extern const TCHAR g_comparisonOperatorList[];  // "<:<=:>:>=:<>:="

// The 27 function names in their fixed order, closed by an empty entry. The formula page of
// the UI plug-in keeps the same order, so indices are part of the interface.
const int EXPR_FUNCTION_COUNT = 27;
extern const LPCTSTR ExpressionFunctionTable[EXPR_FUNCTION_COUNT + 1];

enum ExprFunction {
  kFnAvg = 0,
  kFnAbs,
  kFnAcos,
  kFnAsc,
  kFnAsin,
  kFnAtan,
  kFnCos,
  kFnFixed,
  kFnHex,
  kFnIf,
  kFnLcase,
  kFnLeft,
  kFnLog,
  kFnMax,
  kFnMid,
  kFnMin,
  kFnRight,
  kFnRound,
  kFnSin,
  kFnSqrt,
  kFnTan,
  kFnUcase,
  kFnSum,
  kFnRoundUp,
  kFnRoundDown,
  kFnSubstitute,
  kFnAcadField
};

// Token classes; there is no class 3.
enum ExprTokenClass {
  kClassOther = -1,
  kClassOpen = 0,
  kClassClose = 1,
  kClassComma = 2,
  kClassMinus = 4,
  kClassPower = 5,
  kClassMultiply = 6,
  kClassDivide = 7,
  kClassPlus = 8,
  kClassModulo = 9,
  kClassAnd = 10,
  kClassOr = 11,
  kClassGreater = 12,
  kClassLess = 13,
  kClassEqual = 14,
  kClassGreaterEqual = 15,
  kClassLessEqual = 16,
  kClassNotEqual = 17,
  kClassUnaryMinus = 18,
  kClassArgumentStart = 19
};

const int EXPR_PRECEDENCE_OPEN = 99;
const int EXPR_PRECEDENCE_UNARY = 10;
const int EXPR_PRECEDENCE_FUNCTION = 9;

// A token is listed in an operator list when the list's text contains it.
BOOL isListedIn(LPCTSTR list, LPCTSTR token);
// Listed in the arithmetic or the comparison list (not the logical one).
BOOL isOperatorToken(LPCTSTR token);
// Before such a token a sign is a sign, not a subtraction or an addition.
BOOL isSignPosition(LPCTSTR previousToken);
BOOL isFunctionName(LPCTSTR token);
int getFunctionIndex(LPCTSTR token);
int getTokenClass(LPCTSTR token);
int getOperatorPrecedence(LPCTSTR token);
// The same precedence from a class already known; function names count as class -1.
int getClassPrecedence(int tokenClass, BOOL isFunction);
