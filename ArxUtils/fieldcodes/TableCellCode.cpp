// Writing the table cell code and reading its table handle and cell back.
#include "TableCellCode.h"
#include "RegexMatch.h"

namespace {
// Matched against the upper-cased text; the groups are the handle and the cell.
const TCHAR* const kReferencePattern = _T("TABLE\\([<]*{[A-Z0-9a-z]+}[>]*\\)\\.{.*}");
const TCHAR* const kRelease16ReferencePattern = _T("TABLE\\({.*}\\)\\.{.*}");

bool readWith(const TCHAR* pattern, const CString& text, CString* handle, CString* cell) {
  CString upper = text;
  upper.MakeUpper();
  CStringArray groups;
  if (!regexMatch(upper, pattern, &groups) || groups.GetSize() != 2) return false;
  *handle = groups[0];
  *cell = groups[1];
  return true;
}
}  // namespace

CString buildTableCellReference(const CString& tableHandle, const CString& cellAddress) {
  CString reference;
#ifdef TALLYVER_R16
  reference.Format(_T("Table(%s).%s"), tableHandle.GetString(), cellAddress.GetString());
#else
  reference.Format(_T("Table(<%s>).%s"), tableHandle.GetString(), cellAddress.GetString());
#endif
  return reference;
}

CString buildTableCellCode(const CString& reference) {
  return buildFieldCode(kTableCellEvaluatorId, reference);
}

bool readTableCellReference(const CString& text, CString* handle, CString* cell) {
  return readWith(kReferencePattern, text, handle, cell);
}

bool readRelease16TableCellReference(const CString& text, CString* handle, CString* cell) {
  return readWith(kRelease16ReferencePattern, text, handle, cell);
}
