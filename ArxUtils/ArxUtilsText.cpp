// Text helpers: symbol names, number comparison, point text, splitting, value formatting.
#include "ArxUtils.h"
#include "HostText.h"
#include "StringTokenizer.h"
#include "AcFdFieldValue.h"
#include "acutmem.h"
#include "gepnt3d.h"
#include <cmath>

int isValidSymbolName(const TCHAR* name) {
  // A null name counts as valid, the same as an empty one.
  if (!name) return 1;
  return CString(name).FindOneOf(_T("\\<>/?\":;*|,=`")) < 0 ? 1 : 0;
}

bool isEqualDouble(double a, double b) {
  // The tolerance is absolute, not relative: 0 and 0.000001 compare equal, and so do 1e9 and 1e9 +
  // 0.000001.
  return std::fabs(a - b) <= 1e-6;
}

void readPoint3dTokens(const TCHAR* text, AcGePoint3d* point, int* count) {
  int read = 0;
  CString s = text ? text : _T("");
  // In this order: a blank before "(" keeps the parenthesis in the first token.
  s.TrimLeft(_T('('));
  s.TrimLeft();
  s.TrimRight(_T(')'));
  s.TrimRight();
  CStringTokenizer tokens(s, _T(","));
  CString token;
  // Reads at most three tokens. "(1,2)" sets x and y, leaves z, and gives count 2; a fourth token
  // is ignored.
  while (read < 3 && tokens.NextToken(token)) {
    double v = _tstof(token.GetString());
    if (point) {
      if (read == 0)
        point->x = v;
      else if (read == 1)
        point->y = v;
      else
        point->z = v;
    }
    ++read;
  }
  if (count) *count = read;
}

bool parsePoint3d(const TCHAR* text, AcGePoint3d* point) {
  int count = 0;
  readPoint3dTokens(text, point, &count);
  // Returns true once any token was read, even when only x was set.
  return count >= 1;
}

int splitString(const CString& text, TCHAR separator, CStringArray* parts) {
  if (!parts) return 0;
  parts->RemoveAll();
  if (text.Find(separator) < 0) {
    parts->Add(text);
    return 0;
  }
  int start = 0;
  // For "a,,b," the parts are "a", "", "b": the empty part between the commas is kept and the
  // empty last part is dropped.
  for (int at = text.Find(separator); at >= 0; at = text.Find(separator, start)) {
    parts->Add(text.Mid(start, at - start));
    start = at + 1;
  }
  if (start < text.GetLength()) parts->Add(text.Mid(start));
  return 1;
}

namespace {
// The text the host's field value formatting gives the value under format.
CString formatFieldValue(const AcFdFieldValue& fieldValue, const TCHAR* format) {
  ACHAR* buffer = nullptr;
  const bool formatted = fieldValue.format(format, buffer);
  // The buffer goes to takeHostCopy whether or not formatting succeeded; a failure yields an empty
  // text.
  const CString text = takeHostCopy(buffer);
  return formatted ? text : CString();
}
}  // namespace

CString formatDoubleValue(double value, const TCHAR* format) {
  return formatFieldValue(AcFdFieldValue(value), format);
}

CString formatIntValue(int value, const TCHAR* format) {
  // The value is passed as a 32-bit integer so the field value holds an integer and is formatted
  // as one.
  return formatFieldValue(AcFdFieldValue(static_cast<Adesk::Int32>(value)), format);
}
