// Parsers of $C$R references and the column-letter conversion.
#include "CellReference.h"
#include <climits>

namespace {

// Upper-case letter value A = 1 ... Z = 26; 0 for anything else. Lower case reads as upper.
int letterValue(TCHAR c) {
  if (c >= _T('A') && c <= _T('Z')) return c - _T('A') + 1;
  if (c >= _T('a') && c <= _T('z')) return c - _T('a') + 1;
  return 0;
}

// Leading decimal digits of text as a number; anything else reads as 0.
int rowNumber(const TCHAR* text) {
  long long value = 0;
  for (; *text >= _T('0') && *text <= _T('9'); ++text) {
    value = value * 10 + (*text - _T('0'));
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

// <reference> = "$" letter ( "$" | letter any-character ) digits
// Reads from the "$" at text[0]; never reads past the end of the text.
int parseFromDollar(const TCHAR* text, int& row, int& column) {
  int first = letterValue(text[1]);
  if (!first) return 0;
  if (text[2] == 0) {
    row = 0;
    column = first;
    return 1;
  }
  if (text[2] == _T('$')) {
    column = first;
    row = rowNumber(text + 3);
    return 1;
  }
  int second = letterValue(text[2]);
  if (!second) return 0;
  column = first * 26 + second;
  // The "$" after two letters is taken as present without a look.
  row = text[3] == 0 ? 0 : rowNumber(text + 4);
  return 1;
}
}  // namespace

int CCellReference::ParseCellAddress(LPCTSTR reference, int& row, int& column) {
  if (!reference || !*reference) return 0;
  const TCHAR* dollar = _tcschr(reference, _T('$'));
  if (!dollar) return 0;
  return parseFromDollar(dollar, row, column);
}

int CCellReference::ParseRangeStart(LPCTSTR reference, int& row, int& column) {
  return ParseCellAddress(reference, row, column);
}

int CCellReference::ParseRangeEnd(LPCTSTR reference, int& row, int& column) {
  if (!reference || !*reference) return 0;
  const TCHAR* colon = _tcschr(reference, _T(':'));
  if (!colon || colon[1] != _T('$')) return 0;
  return parseFromDollar(colon + 1, row, column);
}

CString CCellReference::ColumnToLetters(int column) {
  if (column <= 0) return CString(_T("A"));
  CString letters;
  for (int c = column; c > 0; c = (c - 1) / 26) letters.Insert(0, static_cast<TCHAR>(_T('A') + (c - 1) % 26));
  return letters;
}
