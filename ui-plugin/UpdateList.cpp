// Reading the update list and comparing versions.
#include "UpdateList.h"
#include "ArxUtils.h"
#include <algorithm>

namespace {
// An entry: a key of starred fields ended by a colon, then a version that begins with a digit.
bool isEntry(const CString& line) {
  int colon = line.Find(_T(':'));
  if (colon <= 0 || line.Left(colon).Find(_T('*')) < 0) return false;
  CString version = line.Mid(colon + 1);
  version.Trim();
  return !version.IsEmpty() && version[0] >= _T('0') && version[0] <= _T('9');
}

// The leading decimal number after blanks and a sign; no digits give 0, a long run saturates.
long long partValue(const CString& part) {
  int i = 0, n = part.GetLength();
  while (i < n && (part[i] == _T(' ') || part[i] == _T('\t'))) ++i;
  bool negative = i < n && part[i] == _T('-');
  if (i < n && (part[i] == _T('-') || part[i] == _T('+'))) ++i;
  long long value = 0;
  for (; i < n && part[i] >= _T('0') && part[i] <= _T('9'); ++i)
    value = std::min<long long>(value * 10 + (part[i] - _T('0')), 1LL << 40);
  return negative ? -value : value;
}
}  // namespace

CString updateListKey(LPCTSTR hostKind, int releaseMajor, LPCTSTR product) {
  CString key;
#ifdef TALLYVER_R16
  (void)releaseMajor;
  key.Format(_T("%s*%s:"), hostKind, product);
#else
  key.Format(_T("%s*%d*%s:"), hostKind, releaseMajor, product);
#endif
  key.MakeLower();
  return key;
}

BOOL takeUpdateListLine(UpdateListReading& reading, const CString& read, const CString& key) {
  CString line = read;
  line.Remove(_T('\r'));
  if (isEntry(line)) reading.isList = true;
  CString lower = line;
  lower.MakeLower();
  int at = lower.Find(key);
  if (at < 0) return TRUE;
#ifdef TALLYVER_R16
  // The last matching line wins; its version keeps the case it was written in.
  reading.version = line.Mid(at + key.GetLength());
#else
  reading.version = lower.Mid(at + key.GetLength());
#endif
  reading.version.Trim();
  // The line of this host is the list's own, even with no version after the key.
  reading.found = reading.isList = true;
#ifdef TALLYVER_R16
  return TRUE;
#else
  return FALSE;
#endif
}

UpdateListReading readUpdateList(const CStringArray& lines, const CString& key) {
  UpdateListReading reading;
  for (INT_PTR i = 0; i < lines.GetSize() && takeUpdateListLine(reading, lines[i], key); ++i) {
  }
  return reading;
}

BOOL isVersionCurrent(LPCTSTR installed, LPCTSTR offered) {
  CStringArray mine, theirs;
  splitString(installed, _T('.'), &mine);
  splitString(offered, _T('.'), &theirs);
  INT_PTR count = std::max(mine.GetSize(), theirs.GetSize());
  for (INT_PTR i = 0; i < count; ++i) {
    long long built = i < mine.GetSize() ? partValue(mine[i]) : 0;
    long long offer = i < theirs.GetSize() ? partValue(theirs[i]) : 0;
    if (offer > built) return FALSE;
    if (built > offer) return TRUE;
  }
  return TRUE;
}
