// The function table of formulas.
#include "FormulaFunctions.h"

// ACOS, ASIN and ATAN answer "not implemented" whatever they are given, so they take any count.
// The page leaves out what it never offered: the aggregate AVG and the functions that answer
// nothing useful or that users type by hand.
// clang-format off
constexpr CExprFunction ExpressionFunctionTable[kFunctionCount + 1] = {
    // name            fewest  most              a lone variable will do  listed
    {_T("AVG"),        2,      kNoArgumentLimit, true,                    false},
    {_T("ABS"),        1,      1,                false,                   false},
    {_T("ACOS"),       0,      kNoArgumentLimit, false,                   false},
    {_T("ASC"),        1,      1,                false,                   false},
    {_T("ASIN"),       0,      kNoArgumentLimit, false,                   false},
    {_T("ATAN"),       0,      kNoArgumentLimit, false,                   false},
    {_T("COS"),        1,      1,                false,                   true},
    {_T("FIXED"),      1,      1,                false,                   false},
    {_T("HEX"),        1,      1,                false,                   false},
    {_T("IF"),         3,      3,                false,                   true},
    {_T("LCASE"),      1,      1,                false,                   true},
    {_T("LEFT"),       2,      2,                false,                   true},
    {_T("LOG"),        1,      1,                false,                   true},
    {_T("MAX"),        2,      kNoArgumentLimit, true,                    true},
    {_T("MID"),        3,      3,                false,                   true},
    {_T("MIN"),        2,      kNoArgumentLimit, true,                    true},
    {_T("RIGHT"),      2,      2,                false,                   true},
    {_T("ROUND"),      2,      2,                false,                   true},
    {_T("SIN"),        1,      1,                false,                   true},
    {_T("SQRT"),       1,      1,                false,                   true},
    {_T("TAN"),        1,      1,                false,                   true},
    {_T("UCASE"),      1,      1,                false,                   true},
    {_T("SUM"),        2,      kNoArgumentLimit, true,                    true},
    {_T("ROUNDUP"),    2,      2,                false,                   true},
    {_T("ROUNDDOWN"),  2,      2,                false,                   true},
    {_T("SUBSTITUTE"), 3,      3,                false,                   true},
    {_T("ACAD_FIELD"), 1,      1,                false,                   true},
    {_T(""),           0,      kNoArgumentLimit, false,                   false},
};
// clang-format on

namespace {
// Every bound has its message: "at least" and "only" come for one to three arguments, and
// the aggregates' "at least two operands" only for two.
constexpr bool functionCountsHaveMessages() {
  for (int i = 0; i < kFunctionCount; ++i) {
    const CExprFunction& function = ExpressionFunctionTable[i];
    if (function.m_name == nullptr || function.m_name[0] == 0) return false;
    if (function.m_bLoneVariable ? function.m_minArguments != 2
                                 : (function.m_minArguments < 0 || function.m_minArguments > 3))
      return false;
    if (function.m_maxArguments != kNoArgumentLimit &&
        (function.m_maxArguments < 1 || function.m_maxArguments > 3 ||
         function.m_maxArguments < function.m_minArguments))
      return false;
  }
  return ExpressionFunctionTable[kFunctionCount].m_name[0] == 0;
}
static_assert(functionCountsHaveMessages(), "every function's argument counts need their messages");

constexpr bool sameName(LPCTSTR a, LPCTSTR b) {
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// Each index's name is its row's, and the last index is the last row.
constexpr bool functionIndicesFollowTable() {
  struct CNamedIndex {
    ExprFunction m_index;
    LPCTSTR m_name;
  };
  constexpr CNamedIndex kNamed[] = {
      {kFnAvg, _T("AVG")},
      {kFnAbs, _T("ABS")},
      {kFnAcos, _T("ACOS")},
      {kFnAsc, _T("ASC")},
      {kFnAsin, _T("ASIN")},
      {kFnAtan, _T("ATAN")},
      {kFnCos, _T("COS")},
      {kFnFixed, _T("FIXED")},
      {kFnHex, _T("HEX")},
      {kFnIf, _T("IF")},
      {kFnLcase, _T("LCASE")},
      {kFnLeft, _T("LEFT")},
      {kFnLog, _T("LOG")},
      {kFnMax, _T("MAX")},
      {kFnMid, _T("MID")},
      {kFnMin, _T("MIN")},
      {kFnRight, _T("RIGHT")},
      {kFnRound, _T("ROUND")},
      {kFnSin, _T("SIN")},
      {kFnSqrt, _T("SQRT")},
      {kFnTan, _T("TAN")},
      {kFnUcase, _T("UCASE")},
      {kFnSum, _T("SUM")},
      {kFnRoundUp, _T("ROUNDUP")},
      {kFnRoundDown, _T("ROUNDDOWN")},
      {kFnSubstitute, _T("SUBSTITUTE")},
      {kFnAcadField, _T("ACAD_FIELD")},
  };
  if (sizeof(kNamed) / sizeof(kNamed[0]) != kFunctionCount || kFnAcadField != kFunctionCount - 1)
    return false;
  for (const CNamedIndex& named : kNamed)
    if (!sameName(ExpressionFunctionTable[named.m_index].m_name, named.m_name)) return false;
  return true;
}
static_assert(functionIndicesFollowTable(), "the function indices name the table's rows in its order");
}  // namespace
