// CStringTokenizer: splits a text at any of a set of delimiter characters, skipping runs of
// delimiters, so that no token is ever empty.
#pragma once
#include "afx.h"

class CStringTokenizer {
 public:
  CStringTokenizer(CString text, CString delimiters);

  // Adds every character of delimiters to the set; the set only grows.
  void SetDelimiters(CString delimiters);
  // The next token; FALSE (and an empty token) when only delimiters are left.
  BOOL NextToken(CString& token);

 private:
  bool isDelimiter(TCHAR c) const { return m_delimiters.Find(c) >= 0; }

  CString m_text;
  CString m_delimiters;
  int m_position;
};
