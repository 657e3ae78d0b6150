// Tokens of a text between delimiter characters.
#include "StringTokenizer.h"

CStringTokenizer::CStringTokenizer(CString text, CString delimiters) : m_text(text), m_position(0) {
  SetDelimiters(delimiters);
}

void CStringTokenizer::SetDelimiters(CString delimiters) {
  for (int i = 0; i < delimiters.GetLength(); ++i) {
    TCHAR c = delimiters[i];
    if (!isDelimiter(c)) m_delimiters += c;
  }
}

BOOL CStringTokenizer::NextToken(CString& token) {
  token.Empty();
  int length = m_text.GetLength();
  while (m_position < length && isDelimiter(m_text[m_position])) ++m_position;
  if (m_position >= length) return FALSE;
  int start = m_position;
  while (m_position < length && !isDelimiter(m_text[m_position])) ++m_position;
  // The delimiter that ended the token stays unread; the next call skips it.
  token = m_text.Mid(start, m_position - start);
  return TRUE;
}
