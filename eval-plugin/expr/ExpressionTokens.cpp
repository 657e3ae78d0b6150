// Operator lists, the function table and the per-token questions of the expression engine.
#include "ExpressionTokens.h"
#include <algorithm>
#include <array>

const TCHAR g_arithmeticOperatorList[] = _T("^:*:/:%:+:-");
const TCHAR g_logicalOperatorList[] = _T("&&:||");
const TCHAR g_comparisonOperatorList[] = _T("<:<=:>:>=:<>:=");

const LPCTSTR ExpressionFunctionTable[EXPR_FUNCTION_COUNT + 1] = {
    _T("AVG"),   _T("ABS"), _T("ACOS"),    _T("ASC"),       _T("ASIN"),       _T("ATAN"),       _T("COS"),
    _T("FIXED"), _T("HEX"), _T("IF"),      _T("LCASE"),     _T("LEFT"),       _T("LOG"),        _T("MAX"),
    _T("MID"),   _T("MIN"), _T("RIGHT"),   _T("ROUND"),     _T("SIN"),        _T("SQRT"),       _T("TAN"),
    _T("UCASE"), _T("SUM"), _T("ROUNDUP"), _T("ROUNDDOWN"), _T("SUBSTITUTE"), _T("ACAD_FIELD"), _T("")};

namespace {

// Names are ASCII; only ASCII letters fold, so the order below matches the comparison.
int foldAscii(TCHAR c) {
  return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : static_cast<int>(c);
}

int compareNoCase(LPCTSTR a, LPCTSTR b) {
  for (;; ++a, ++b) {
    int x = foldAscii(*a), y = foldAscii(*b);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

// Indices of the function table in the order of their names, for a binary search.
const std::array<int, EXPR_FUNCTION_COUNT>& sortedFunctions() {
  static const std::array<int, EXPR_FUNCTION_COUNT> sorted = [] {
    std::array<int, EXPR_FUNCTION_COUNT> order{};
    for (int i = 0; i < EXPR_FUNCTION_COUNT; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [](int a, int b) {
      return compareNoCase(ExpressionFunctionTable[a], ExpressionFunctionTable[b]) < 0;
    });
    return order;
  }();
  return sorted;
}

}  // namespace

BOOL isListedIn(LPCTSTR list, LPCTSTR token) {
  return token != nullptr && _tcsstr(list, token) != nullptr;
}

BOOL isOperatorToken(LPCTSTR token) {
  return isListedIn(g_arithmeticOperatorList, token) || isListedIn(g_comparisonOperatorList, token);
}

BOOL isSignPosition(LPCTSTR previousToken) {
  // The logical operators count too, so that TRUE&&-1 reads its minus as a sign.
  return isOperatorToken(previousToken) || isListedIn(g_logicalOperatorList, previousToken) ||
         _tcscmp(previousToken, _T("(")) == 0 || _tcscmp(previousToken, _T(",")) == 0;
}

int getFunctionIndex(LPCTSTR token) {
  if (token == nullptr || *token == 0) return -1;
  const std::array<int, EXPR_FUNCTION_COUNT>& sorted = sortedFunctions();
  auto it = std::lower_bound(sorted.begin(), sorted.end(), token, [](int index, LPCTSTR key) {
    return compareNoCase(ExpressionFunctionTable[index], key) < 0;
  });
  if (it != sorted.end() && compareNoCase(ExpressionFunctionTable[*it], token) == 0) return *it;
  return -1;
}

BOOL isFunctionName(LPCTSTR token) {
  return getFunctionIndex(token) >= 0;
}

int getTokenClass(LPCTSTR token) {
  if (token == nullptr || token[0] == 0) return kClassOther;
  // Every classed token is one or two symbols, so case plays no part.
  if (token[1] == 0) {
    switch (token[0]) {
      case '(':
        return kClassOpen;
      case ')':
        return kClassClose;
      case ',':
        return kClassComma;
      case '-':
        return kClassMinus;
      case '^':
        return kClassPower;
      case '*':
        return kClassMultiply;
      case '/':
        return kClassDivide;
      case '+':
        return kClassPlus;
      case '%':
        return kClassModulo;
      case '>':
        return kClassGreater;
      case '<':
        return kClassLess;
      case '=':
        return kClassEqual;
      case EXPR_UNARY_MINUS:
        return kClassUnaryMinus;
      case EXPR_ARGUMENT_START:
        return kClassArgumentStart;
      default:
        return kClassOther;
    }
  }
  if (token[2] != 0) return kClassOther;
  if (token[0] == '&' && token[1] == '&') return kClassAnd;
  if (token[0] == '|' && token[1] == '|') return kClassOr;
  if (token[0] == '>' && token[1] == '=') return kClassGreaterEqual;
  if (token[0] == '<' && token[1] == '=') return kClassLessEqual;
  if (token[0] == '<' && token[1] == '>') return kClassNotEqual;
  return kClassOther;
}

int getClassPrecedence(int tokenClass, BOOL isFunction) {
  switch (tokenClass) {
    case kClassOpen:
      return EXPR_PRECEDENCE_OPEN;
    case kClassUnaryMinus:
      return EXPR_PRECEDENCE_UNARY;
    case kClassPower:
      return 7;
    case kClassMultiply:
    case kClassDivide:
    case kClassModulo:
      return 6;
    case kClassPlus:
    case kClassMinus:
      return 5;
    case kClassGreater:
    case kClassLess:
    case kClassEqual:
    case kClassGreaterEqual:
    case kClassLessEqual:
    case kClassNotEqual:
      return 4;
    case kClassAnd:
    case kClassOr:
      return 3;
    case kClassOther:
      return isFunction ? EXPR_PRECEDENCE_FUNCTION : 0;
    default:
      return 0;
  }
}

int getOperatorPrecedence(LPCTSTR token) {
  int tokenClass = getTokenClass(token);
  return getClassPrecedence(tokenClass, tokenClass == kClassOther && isFunctionName(token));
}
