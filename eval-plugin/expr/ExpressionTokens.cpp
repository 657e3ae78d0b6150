// Operator lists, the function lookup and the per-token questions of the expression engine.
#include "ExpressionTokens.h"
#include <algorithm>
#include <array>

const TCHAR kArithmeticOperatorList[] = _T("^:*:/:%:+:-");
const TCHAR kLogicalOperatorList[] = _T("&&:||");
const TCHAR kComparisonOperatorList[] = _T("<:<=:>:>=:<>:=");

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
const std::array<int, kFunctionCount>& sortedFunctions() {
  static const std::array<int, kFunctionCount> sorted = [] {
    std::array<int, kFunctionCount> order{};
    for (int i = 0; i < kFunctionCount; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [](int a, int b) {
      return compareNoCase(ExpressionFunctionTable[a].m_name, ExpressionFunctionTable[b].m_name) < 0;
    });
    return order;
  }();
  return sorted;
}

// The characters of the function names (folded), so that a token with any other character (a
// number, a cell or range reference) is refused before the search.
const std::array<bool, 128>& functionNameCharacters() {
  static const std::array<bool, 128> characters = [] {
    std::array<bool, 128> used{};
    for (int i = 0; i < kFunctionCount; ++i)
      for (LPCTSTR c = ExpressionFunctionTable[i].m_name; *c; ++c)
        if (foldAscii(*c) >= 0 && foldAscii(*c) < 128) used[static_cast<size_t>(foldAscii(*c))] = true;
    return used;
  }();
  return characters;
}

}  // namespace

// Whether the token occurs in the list (the empty token does). The lists are a few characters
// long and asked about for every token: a plain search costs less than the library's setup.
bool isListedIn(LPCTSTR list, LPCTSTR token) {
  if (token == nullptr) return false;
  if (*token == 0) return true;
  for (; *list; ++list) {
    if (*list != *token) continue;
    size_t i = 1;
    while (token[i] && list[i] == token[i]) ++i;
    if (!token[i]) return true;
  }
  return false;
}

bool isOperatorToken(LPCTSTR token) {
  return isListedIn(kArithmeticOperatorList, token) || isListedIn(kComparisonOperatorList, token);
}

bool isSignPosition(LPCTSTR previousToken) {
  // The logical operators count too, so that TRUE&&-1 reads its minus as a sign.
  return isOperatorToken(previousToken) || isListedIn(kLogicalOperatorList, previousToken) ||
         _tcscmp(previousToken, _T("(")) == 0 || _tcscmp(previousToken, _T(",")) == 0;
}

int getFunctionIndex(LPCTSTR token) {
  if (token == nullptr || *token == 0) return -1;
  const std::array<bool, 128>& characters = functionNameCharacters();
  for (LPCTSTR c = token; *c; ++c)
    if (foldAscii(*c) < 0 || foldAscii(*c) >= 128 || !characters[static_cast<size_t>(foldAscii(*c))])
      return -1;
  const std::array<int, kFunctionCount>& sorted = sortedFunctions();
  auto it = std::lower_bound(sorted.begin(), sorted.end(), token, [](int index, LPCTSTR key) {
    return compareNoCase(ExpressionFunctionTable[index].m_name, key) < 0;
  });
  if (it != sorted.end() && compareNoCase(ExpressionFunctionTable[*it].m_name, token) == 0) return *it;
  return -1;
}

bool isFunctionName(LPCTSTR token) {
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
      case kUnaryMinusMark:
        return kClassUnaryMinus;
      case kArgumentStartMark:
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

int getClassPrecedence(int tokenClass, bool isFunction) {
  switch (tokenClass) {
    case kClassOpen:
      return kPrecedenceOpen;
    case kClassUnaryMinus:
      return kPrecedenceUnary;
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
      return isFunction ? kPrecedenceFunction : 0;
    default:
      return 0;
  }
}

int getOperatorPrecedence(LPCTSTR token) {
  int tokenClass = getTokenClass(token);
  return getClassPrecedence(tokenClass, tokenClass == kClassOther && isFunctionName(token));
}
