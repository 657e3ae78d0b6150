// CExpressionEngine, the scan: a formula's text split into tokens with their positions. The
// first character of each token picks the one small function that reads the whole token.
#include "ExpressionEngine.h"
#include "ExpressionTokens.h"

namespace {

// What a token that starts with the character is.
enum ExprCharClass {
  kCharBlank,        // ends a token, forms none
  kCharQuote,        // a string constant up to the same quote
  kCharParenthesis,  // "(" or ")", counted for the balance
  kCharOperator,     // one- or two-character operator punctuation
  kCharSign,         // "+" or "-": an operator, or the start of a signed number
  kCharWord          // anything else: part of a number, name or cell reference
};

ExprCharClass getCharClass(TCHAR c) {
  switch (c) {
    case ' ':
      return kCharBlank;
    case '"':
    case '\'':
      return kCharQuote;
    case '(':
    case ')':
      return kCharParenthesis;
    case '%':
    case '*':
    case ',':
    case '/':
    case '=':
    case '^':
    case '<':
    case '>':
    case '&':
    case '|':
      return kCharOperator;
    case '+':
    case '-':
      return kCharSign;
    default:
      return kCharWord;
  }
}

// The most tokens the token array makes room for at a time.
const int kTokenBlock = 1024;

// The blanks cut from either end of a formula, as CString's trimming cuts them.
bool isTrimmedSpace(TCHAR c) {
  return sizeof(TCHAR) == 1 ? _istspace(static_cast<unsigned char>(c)) != 0 : _istspace(c) != 0;
}

}  // namespace

// The text being split and how far the scan has come. The scan reads the expression in place.
struct CExpressionEngine::CScan {
  LPCTSTR m_text = nullptr;  // the expression without blanks at the front
  int m_offset = 0;          // blanks cut from the front: added to every position
  int m_length = 0;          // without blanks at the end either
  int m_next = 0;            // the next character to read
  int m_balance = 0;         // "(" less ")" so far
  int m_open = 0;            // "(" not yet closed by a ")"
  int m_outerOpen = -1;      // position of the outermost of them

  TCHAR At(int index) const { return index < m_length ? m_text[index] : 0; }
};

// <expression> = { <blank> | <string> | <parenthesis> | <operator> | <sign> | <word> }
bool CExpressionEngine::Tokenize() {
  m_tokens.RemoveAll();
  m_tokenPositions.clear();
  // Every token takes a character at least: one block holds the tokens of most formulas.
  const int length = m_expression.GetLength();
  m_tokens.SetSize(0, length < kTokenBlock ? length : kTokenBlock);
  m_tokenPositions.reserve(static_cast<size_t>(length));
  CScan scan;
  LPCTSTR text = m_expression;
  int first = 0, last = length;
  while (first < last && isTrimmedSpace(text[first])) ++first;
  while (last > first && isTrimmedSpace(text[last - 1])) --last;
  scan.m_text = text + first;
  scan.m_offset = first;
  scan.m_length = last - first;

  while (scan.m_next < scan.m_length) {
    switch (getCharClass(scan.m_text[scan.m_next])) {
      case kCharBlank:
        ++scan.m_next;
        break;
      case kCharQuote:
        if (!ScanString(scan)) return false;
        break;
      case kCharParenthesis:
        ScanParenthesis(scan);
        break;
      case kCharOperator:
        ScanOperator(scan);
        break;
      case kCharSign:
        ScanSign(scan);
        break;
      case kCharWord:
        ScanWord(scan);
        break;
    }
  }
  // A surplus of ")" is found by the conversion, where the unmatched one stands.
  if (scan.m_balance > 0)
    return Fail(kExprErrUnbalancedParenthesis,
                scan.m_open == 0 ? scan.m_offset + scan.m_length : scan.m_outerOpen, CString(_T("(")));
  return true;
}

// <string> = quote { any character but that quote } quote; there is no escape, so a string
// cannot hold its own quote character.
bool CExpressionEngine::ScanString(CScan& scan) {
  const int start = scan.m_next;
  const TCHAR quote = scan.m_text[start];
  int close = start + 1;
  while (close < scan.m_length && scan.m_text[close] != quote) ++close;
  if (close == scan.m_length) return Fail(kExprErrUnterminatedString, scan.m_offset + start, CString(quote));
  AddToken(CString(kStringMark) + CString(scan.m_text + start + 1, close - start - 1), scan.m_offset + start);
  scan.m_next = close + 1;
  return true;
}

// <parenthesis> = "(" | ")"
void CExpressionEngine::ScanParenthesis(CScan& scan) {
  const int position = scan.m_offset + scan.m_next;
  const TCHAR c = scan.m_text[scan.m_next];
  AddToken(scan.m_text + scan.m_next++, 1, position);
  if (c == '(') {
    ++scan.m_balance;
    if (scan.m_open++ == 0) scan.m_outerOpen = position;
  } else {
    --scan.m_balance;
    if (scan.m_open > 0) --scan.m_open;
  }
}

// <operator> = "%" | "*" | "," | "/" | "=" | "^" | "<" ["=" | ">"] | ">" ["="] | "&" ["&"] |
// "|" ["|"]; written with a blank between, "<" "=" are two tokens. A lone "&" or "|" is no
// operator: it travels to the program as an operand.
void CExpressionEngine::ScanOperator(CScan& scan) {
  const int start = scan.m_next;
  const TCHAR c = scan.m_text[start];
  const TCHAR next = scan.At(start + 1);
  const bool pair = (c == '<' && (next == '=' || next == '>')) || (c == '>' && next == '=') ||
                    ((c == '&' || c == '|') && next == c);
  const int length = pair ? 2 : 1;
  AddToken(scan.m_text + start, length, scan.m_offset + start);
  scan.m_next = start + length;
}

// <sign> = ("+" | "-") [<word>]: right after an operator, "(" or "," (or first) and before a
// digit, the sign begins a number such as -5; anywhere else it is a token of its own, and the
// conversion decides whether it is unary.
void CExpressionEngine::ScanSign(CScan& scan) {
  const int start = scan.m_next;
  const bool signPosition =
      start == 0 || (!m_tokens.IsEmpty() && isSignPosition(m_tokens[m_tokens.GetUpperBound()]));
  const TCHAR next = scan.At(start + 1);
  if (signPosition && next >= '0' && next <= '9') {
    ScanWord(scan);
    return;
  }
  AddToken(scan.m_text + start, 1, scan.m_offset + start);
  scan.m_next = start + 1;
}

// <word> = <word character> { <word character> }: digits, letters, ".", "$", ":", "!", tabs and
// every other symbol not named above. Numbers, names, cell and range references all read this
// way, so 12abc and 1e5 are single tokens; what a word is, the conversion and evaluation decide.
void CExpressionEngine::ScanWord(CScan& scan) {
  const int start = scan.m_next;
  int end = start + 1;
  while (end < scan.m_length && getCharClass(scan.m_text[end]) == kCharWord) ++end;
  AddToken(scan.m_text + start, end - start, scan.m_offset + start);
  scan.m_next = end;
}
