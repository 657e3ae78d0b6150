// Writing the handle list of area and length codes, and the two readings of it.
#include "AreaLengthCode.h"
#include "StringTokenizer.h"

namespace {
const TCHAR kPrefix[] = _T("Object(");
const int kPrefixWord = 6;  // "Object" without the parenthesis
}  // namespace

CString buildAreaLengthFieldCode(const TCHAR* evaluatorId, const CStringArray& handles,
                                 const CString& format) {
  CString joined;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    if (i > 0) joined += _T(";");
    joined += handles[i];
  }
#ifdef TALLYVER_R16
  const CString list = kPrefix + joined + _T(")");
#else
  const CString list = kPrefix + (_T("<") + joined + _T(">)"));
#endif
  return buildFieldCode(evaluatorId, list + fieldFormatOption(format));
}

bool objectHandleListBody(const CString& text, CString* body) {
  body->Empty();
  if (text.Left(kPrefixWord + 1).CompareNoCase(kPrefix) != 0) return false;
  CString& list = *body;
  list = text;
#ifdef TALLYVER_R16
  // This release reads the list written without brackets: the characters of "Object(" go
  // from the start and ")" from the end; brackets stay on the first and last items.
  list.TrimLeft(kPrefix);
  list.TrimRight(_T(')'));
#else
  // The prefix is taken off whatever its letter case, so no handle is lost with it.
  list = list.Mid(kPrefixWord);
  list.TrimLeft(_T("(<"));
  list.TrimRight(_T(">)"));
#endif
  return true;
}

void readObjectHandles(CString data, CStringArray* handles) {
#ifdef TALLYVER_R16
  data.TrimLeft(_T("Object("));
  data.TrimRight(_T(")"));
#else
  data.TrimLeft(_T("Object"));
  data.TrimLeft(_T("(<"));
  data.TrimRight(_T(">)"));
#endif
  CStringTokenizer tokens(data, _T(";"));
  for (CString part; tokens.NextToken(part);)
    if (!part.IsEmpty()) handles->Add(part);
}
