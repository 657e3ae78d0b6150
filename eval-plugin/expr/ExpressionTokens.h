// What the expression engine decides from a token's text alone: the reserved marker
// characters, the operator lists, the function table, token classes and precedences.
#pragma once
#include "afx.h"
#include "FormulaFunctions.h"

// Marker characters. Users never type them, so they can tag tokens and values.
const TCHAR kUnaryMinusMark = 0x01;     // postfix token: unary minus
const TCHAR kStringMark = 0x13;         // first character of a string constant token
const TCHAR kRangeMark = 0x14;          // first character of a range variable's value
const TCHAR kArgumentStartMark = 0x1B;  // postfix token: start of a function's arguments
const TCHAR kFieldSeparator = 0x1F;     // between the characters of an ACAD_FIELD argument

extern const TCHAR kArithmeticOperatorList[];  // "^:*:/:%:+:-"
extern const TCHAR kLogicalOperatorList[];     // "&&:||"
extern const TCHAR kComparisonOperatorList[];  // "<:<=:>:>=:<>:="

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

const int kPrecedenceOpen = 99;
const int kPrecedenceUnary = 10;
const int kPrecedenceFunction = 9;

// A token is listed in an operator list when the list's text contains it.
bool isListedIn(LPCTSTR list, LPCTSTR token);
// Listed in the arithmetic or the comparison list (not the logical one).
bool isOperatorToken(LPCTSTR token);
// Before such a token a sign is a sign, not a subtraction or an addition.
bool isSignPosition(LPCTSTR previousToken);
bool isFunctionName(LPCTSTR token);
int getFunctionIndex(LPCTSTR token);
int getTokenClass(LPCTSTR token);
int getOperatorPrecedence(LPCTSTR token);
// The same precedence from a class already known; function names count as class -1.
int getClassPrecedence(int tokenClass, bool isFunction);
