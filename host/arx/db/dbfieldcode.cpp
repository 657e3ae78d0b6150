// Field code syntax: %<\EvaluatorId arguments \f "format">%, codes nested inside arguments.
#include "standin_fieldcode.h"
#include "dbfield.h"

// Returns each top-level field code as a half-open span [start, end), where end is one past the
// closing '%'. Nested codes only change the depth, so "a%<\X %<\Y>%>%b" gives the single span (1,
// 14). A ">%" at depth 0 is ignored, and a "%<" that is never closed gives no span.
std::vector<std::pair<int, int>> acdbFindFieldCodes(const CString& text) {
  std::vector<std::pair<int, int>> spans;
  int depth = 0, start = -1;
  // Every evaluation of a text field scans its text: read the characters straight.
  const ACHAR* t = text.GetString();
  const int n = text.GetLength();
  for (int i = 0; i + 1 < n; ++i) {
    if (t[i] == _T('%') && t[i + 1] == _T('<')) {
      // Only the outermost "%<" sets start, so a nested code never starts a span of its own.
      if (depth++ == 0) start = i;
      // Skipping the second character stops it from pairing with the next one: in "%<>%" the '<'
      // is not rechecked, and the ">%" at 2 closes the code as (0, 4).
      ++i;
    } else if (t[i] == _T('>') && t[i + 1] == _T('%') && depth > 0) {
      if (--depth == 0) spans.push_back({start, i + 2});
      ++i;
    }
  }
  return spans;
}

// Accepts only a trimmed text that is exactly one top-level code covering the whole text, so
// "%<\A>% %<\B>%" is rejected. Returns false when the evaluator id is empty, as in "%<\>%", even
// though parts is already partly filled.
bool acdbSplitFieldCode(const CString& code, AcDbFieldCodeParts& parts) {
  CString c = code;
  c.Trim();
  if (c.GetLength() < 5 || c.Left(3) != _T("%<\\") || c.Right(2) != _T(">%")) return false;
  auto spans = acdbFindFieldCodes(c);
  if (spans.size() != 1 || spans[0].first != 0 || spans[0].second != c.GetLength()) return false;
  CString inner = c.Mid(3, c.GetLength() - 5);
  // The evaluator id ends at the first space or tab. With neither, the whole inner text is the id
  // and there are no arguments.
  int blank = inner.FindOneOf(_T(" \t"));
  parts.evaluatorId = blank < 0 ? inner : inner.Left(blank);
  CString rest = blank < 0 ? CString() : inner.Mid(blank + 1);
  parts.format.Empty();
  // The format option is the last top-level \f "..." of the arguments.
  auto nested = acdbFindFieldCodes(rest);
  int at = -1;
  // Positions in rest are matched against spans of rest itself, so a "\f \"" inside a nested code
  // is skipped. The last one outside every nested code wins.
  for (int i = rest.Find(_T("\\f \"")); i >= 0; i = rest.Find(_T("\\f \""), i + 1)) {
    bool insideChild = false;
    for (auto& s : nested)
      if (i >= s.first && i < s.second) insideChild = true;
    if (!insideChild) at = i;
  }
  // The format is the text between the opening quote and the final quote. For rest = x \f "%lu2",
  // at is 2 and Mid(6, 4) gives %lu2, and rest becomes "x".
  if (at >= 0 && rest.Right(1) == _T("\"")) {
    parts.format = rest.Mid(at + 4, rest.GetLength() - at - 5);
    rest = rest.Left(at);
  }
  rest.TrimRight();
  parts.arguments = rest;
  return !parts.evaluatorId.IsEmpty();
}

bool acdbHasFields(const ACHAR* text) {
  return text && !acdbFindFieldCodes(text).empty();
}

// end is inclusive (the span end minus one): "ab%<\X>%" from 0 gives start 2 and end 7. start and
// end are left untouched on failure. A code that begins before searchFrom is not seen, and codes
// nested inside it are then reported as top-level.
Acad::ErrorStatus acdbFindField(const ACHAR* text, int searchFrom, int& start, int& end) {
  if (!text || searchFrom < 0) return Acad::eInvalidInput;
  CString all(text);
  if (searchFrom > all.GetLength()) return Acad::eInvalidInput;
  auto spans = acdbFindFieldCodes(all.Mid(searchFrom));
  if (spans.empty()) return Acad::eInvalidInput;
  start = searchFrom + spans.front().first;
  end = searchFrom + spans.front().second - 1;
  return Acad::eOk;
}
