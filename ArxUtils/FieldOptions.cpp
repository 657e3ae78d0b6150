// Option segments of field codes: found by key prefix, values unquoted, lists split at ";".
#include "FieldOptions.h"
#include "StringTokenizer.h"

namespace {

bool isBlank(TCHAR c) {
  return c == _T(' ') || c == _T('\t') || c == _T('\r') || c == _T('\n') || c == _T('\v') || c == _T('\f');
}

bool isKeyLetter(TCHAR c) {
  return (c >= _T('a') && c <= _T('z')) || (c >= _T('A') && c <= _T('Z'));
}

// The closing quote of a quoted value that opens at open: a quote that no backslash escapes,
// with only blanks between it and the next backslash or the end; -1 when there is none.
int closingQuote(const CString& text, int open) {
  const int n = text.GetLength();
  for (int i = open + 1; i < n; ++i) {
    if (text[i] != _T('"') || text[i - 1] == _T('\\')) continue;
    int next = i + 1;
    while (next < n && isBlank(text[next])) ++next;
    if (next == n || text[next] == _T('\\')) return i;
  }
  return -1;
}

// Calls visit(segment, afterBackslash) for each segment until it answers true. Segments end at
// a backslash, except inside the quoted value of a segment after a backslash (its key's letters,
// blanks, then the quote). Runs of backslashes give no empty segment.
template <typename Visit>
void forEachSegment(const CString& text, Visit visit) {
  const int n = text.GetLength();
  // Once a quote finds no closing quote, no later one does: each text is walked once.
  int noClosingFrom = n;
  int i = 0;
  while (i < n) {
    if (text[i] == _T('\\')) {
      ++i;
      continue;
    }
    const int start = i;
    int end = i;
    if (start > 0) {
      int at = start;
      while (at < n && isKeyLetter(text[at])) ++at;
      while (at < n && isBlank(text[at])) ++at;
      if (at < n && text[at] == _T('"') && at < noClosingFrom) {
        const int close = closingQuote(text, at);
        if (close < 0)
          noClosingFrom = at;
        else
          end = close + 1;
      }
    }
    while (end < n && text[end] != _T('\\')) ++end;
    if (visit(text.Mid(start, end - start), start > 0)) return;
    i = end;
  }
}

// The value as the option gives it: trimmed; a quoted one read by the convention, its opening
// and closing quotes dropped; an unquoted one without the quotes at its ends.
CString optionValue(CString rest) {
  rest.Trim();
  if (rest.IsEmpty() || rest[0] != _T('"')) {
    rest.Trim(_T('"'));
    return rest;
  }
  CString value;
  int kept = 0;
  const int n = rest.GetLength();
  for (int i = 0; i < n; ++i) {
    TCHAR c = rest[i];
    if (c == _T('"')) {
      // Quotes that no backslash escapes are the value's own only between its other characters.
      if (!value.IsEmpty()) value += c;
      continue;
    }
    if (c == _T('\\') && i + 1 < n && rest[i + 1] == _T('"')) {
      c = _T('"');
      ++i;
    } else if (c == _T('\\') && i + 1 < n && rest[i + 1] == _T('n')) {
      c = _T('\n');
      ++i;
    }
    value += c;
    kept = value.GetLength();
  }
  return value.Left(kept);
}

// The option's value, or false when no segment is longer than the key and starts with it.
bool findOption(const CString& text, CString key, CString* value) {
  if (text.IsEmpty() || key.IsEmpty()) return false;
  key.TrimLeft(_T('\\'));
  // A key of backslashes only would match every segment.
  if (key.IsEmpty()) return false;
  bool found = false;
  forEachSegment(text, [&](const CString& segment, bool) {
    if (segment.GetLength() <= key.GetLength()) return false;
    if (segment.Left(key.GetLength()).CompareNoCase(key) != 0) return false;
    *value = optionValue(segment.Mid(key.GetLength()));
    found = true;
    return true;
  });
  return found;
}

}  // namespace

void getFieldOptionValue(CString text, CString key, CString& value) {
  CString found;
  if (findOption(text, key, &found)) value = found;
}

void getFieldOptionList(CString text, CString key, CStringArray* items) {
  CString found;
  if (!items || !findOption(text, key, &found)) return;
  CStringTokenizer list(found, _T(";"));
  CString item;
  while (list.NextToken(item)) items->Add(item);
}

bool hasFieldOptionFlag(const CString& text, const CString& flag) {
  CString letters = flag;
  letters.TrimLeft(_T('\\'));
  if (letters.IsEmpty()) return false;
  bool found = false;
  forEachSegment(text, [&](const CString& segment, bool afterBackslash) {
    found = afterBackslash && segment.Left(letters.GetLength()) == letters;
    return found;
  });
  return found;
}

bool canQuoteFieldOptionValue(const CString& text) {
  if (text.Right(1) == _T("\\") || text.Right(3) == _T("\\f ")) return false;
  return text.Find(_T("\\n")) < 0;
}

CString quoteFieldOptionValue(const CString& text) {
  CString quoted = text;
  quoted.Replace(_T("\""), _T("\\\""));
  quoted.Replace(_T("\n"), _T("\\n"));
  return _T("\"") + quoted + _T("\"");
}
