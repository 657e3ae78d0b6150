// The built-in functions of formulas: the one table that the expression engine evaluates by and
// that the formula page lists, so that both plug-ins name the same functions in the same order.
#pragma once
#include "afx.h"

// A built-in function: its name and how many arguments it takes. The count is checked once,
// before the function runs; its messages name the bound ("requires at least two arguments.").
struct CExprFunction {
  LPCTSTR m_name;
  int m_minArguments;
  int m_maxArguments;  // kNoArgumentLimit: any number
  // The aggregates count operands: fewer than two is "requires at least two operands.",
  // unless the one argument names a variable (a cell or a range holds the operands).
  bool m_bLoneVariable;
  // Offered in the formula page's function list; the others still work when typed.
  bool m_bListed;
};
const int kNoArgumentLimit = -1;

// The 27 functions in their fixed order, closed by an entry with an empty name. Indices are
// part of the interface: the engine's postfix form names functions by them.
const int kFunctionCount = 27;
extern const CExprFunction ExpressionFunctionTable[kFunctionCount + 1];

// The engine's names of those indices, in the table's order.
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
