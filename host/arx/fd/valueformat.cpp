// Number formatting with the options that field format strings carry.
#include "valueformat.h"
#include "dbmain.h"
#include "dbapserv.h"
#include <cmath>

namespace {
bool readInt(const CString& f, const ACHAR* key, int& out) {
  int at = f.Find(key);
  if (at < 0) return false;
  int i = at + static_cast<int>(_tcslen(key));
  int v = 0, digits = 0;
  while (i < f.GetLength() && f[i] >= _T('0') && f[i] <= _T('9')) { v = v * 10 + (f[i] - _T('0')); ++i; ++digits; }
  if (!digits) return false;
  out = v;
  return true;
}

bool readBracket(const CString& f, const ACHAR* key, CString& out) {
  int at = f.Find(key);
  if (at < 0) return false;
  int open = at + static_cast<int>(_tcslen(key));
  if (open >= f.GetLength() || f[open] != _T('[')) return false;
  int close = f.Find(_T(']'), open);
  if (close < 0) return false;
  out = f.Mid(open + 1, close - open - 1);
  return true;
}
}  // namespace

CString acFormatNumber(double value, const CString& format, bool integral) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  int units = db ? db->lunits() : 2;
  int precision = db ? db->luprec() : 4;
  bool hasPrecision = readInt(format, _T("%pr"), precision);
  readInt(format, _T("%lu"), units);
  CString factor;
  if (readBracket(format, _T("%ct8"), factor)) value *= _tstof(factor);
  int zs = 0;
  readInt(format, _T("%zs"), zs);
  CString text;
  if (integral && !hasPrecision && format.Find(_T("%ct8")) < 0) {
    text.Format(_T("%lld"), static_cast<long long>(std::llround(value)));
  } else if (units == 1) {
    text.Format(_T("%.*E"), precision, value);
  } else {
    text.Format(_T("%.*f"), precision, value);
    // Zero suppression: 8 drops trailing zeros, 4 a leading zero.
    if ((zs & 8) && text.Find(_T('.')) >= 0) { text.TrimRight(_T('0')); text.TrimRight(_T('.')); }
    if ((zs & 4) && (text.Left(2) == _T("0.") )) text = text.Mid(1);
  }
  CString ps;
  if (readBracket(format, _T("%ps"), ps)) {
    int comma = ps.Find(_T(','));
    CString prefix = comma < 0 ? ps : ps.Left(comma);
    CString suffix = comma < 0 ? CString() : ps.Mid(comma + 1);
    text = prefix + text + suffix;
  }
  return text;
}
