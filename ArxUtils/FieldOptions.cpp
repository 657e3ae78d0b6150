// Option segments of field codes: found by key prefix, values unquoted, lists split at ";".
#include "FieldOptions.h"
#include "StringTokenizer.h"

namespace {

// The option's value, or false when no segment is longer than the key and starts with it.
bool findOption(const CString& text, CString key, CString* value) {
  if (text.IsEmpty() || key.IsEmpty()) return false;
  key.TrimLeft(_T('\\'));
  // A key of backslashes only would match every segment.
  if (key.IsEmpty()) return false;
  CStringTokenizer segments(text, _T("\\"));
  CString segment;
  while (segments.NextToken(segment)) {
    if (segment.GetLength() <= key.GetLength()) continue;
    if (segment.Left(key.GetLength()).CompareNoCase(key) != 0) continue;
    CString rest = segment.Mid(key.GetLength());
    rest.Trim();
    rest.Trim(_T('"'));
    *value = rest;
    return true;
  }
  return false;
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
