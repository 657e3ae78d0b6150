// Writing and reading the additional part of a field format: "%ps[prefix,suffix]",
// "%ct8[factor]" and "%zs<bits>".
#include "AdditionalFormat.h"
#include "ArxUtils.h"
#include "RegexMatch.h"
#include "dbapserv.h"
#include <cstdlib>

bool hostReadsFormatEscapes() {
  return acdbHostApplicationServices()->releaseMajorVersion() > 16;
}

int additionalFormatUnits(int units) {
  if (units > 0) return units;
  int lunits = units;
  getIntSysVar(_T("LUNITS"), &lunits);
  return lunits;
}

CAdditionalFormatEnables additionalFormatEnables(int units, int valueKind) {
  units = additionalFormatUnits(units);
  // Feet and inches exist only in Engineering (3) and Architectural (4); Architectural shows
  // fractions, which have no leading or trailing zeros.
  bool feetAndInches = units == 3 || units == 4;
  return {valueKind == 1 || valueKind == 2, feetAndInches, feetAndInches, units != 4, units != 4};
}

CString formatFactorText(double factor) {
  // Six significant digits (plain "%g") turned 0.09290304 into 0.092903; the host reads the
  // factor back as a double, so write as many digits as that takes and no more.
  CString text;
  for (int digits = 15; digits <= 17; ++digits) {
    text.Format(_T("%.*g"), digits, factor);
    if (_tcstod(text, nullptr) == factor) break;
  }
  return text;
}

void escapeFormatText(CString& text) {
  text.Replace(_T("\\"), _T("\\\\"));
  text.Replace(_T(","), _T("\\,"));
  text.Replace(_T("["), _T("\\["));
  text.Replace(_T("]"), _T("\\]"));
}

namespace {
void unescapeFormatText(CString& text) {
  text.Replace(_T("\\\\"), _T("\\"));
  text.Replace(_T("\\,"), _T(","));
  text.Replace(_T("\\["), _T("["));
  text.Replace(_T("\\]"), _T("]"));
}
}  // namespace

CString buildAdditionalFormat(double factor, CString prefix, CString suffix, int zeroFeet, int zeroInches,
                              int leading, int trailing) {
  return buildAdditionalFormat(factor, prefix, suffix, zeroFeet, zeroInches, leading, trailing,
                               hostReadsFormatEscapes());
}

CString buildAdditionalFormat(double factor, CString prefix, CString suffix, int zeroFeet, int zeroInches,
                              int leading, int trailing, bool escapes) {
  CString format;
  if (!prefix.IsEmpty() || !suffix.IsEmpty()) {
    if (escapes) {
      escapeFormatText(prefix);
      escapeFormatText(suffix);
    }
    format += _T("%ps[") + prefix + _T(",") + suffix + _T("]");
  }
  if (!isEqualDouble(factor, 1.0)) format += _T("%ct8[") + formatFactorText(factor) + _T("]");
  int bits = (zeroFeet ? kZeroFeet : 0) + (zeroInches ? kZeroInches : 0) + (leading ? kZeroLeading : 0) +
             (trailing ? kZeroTrailing : 0);
  if (bits > 0) {
    CString zs;
    zs.Format(_T("%%zs%d"), bits);
    format += zs;
  }
  return format;
}

CString buildAdditionalFormat(const CAdditionalFormat& c) {
  return buildAdditionalFormat(c.factor, c.prefix, c.suffix, c.zeroFeet, c.zeroInches, c.leading, c.trailing);
}

int parsePrefixSuffix(const CString& format, CString& prefix, CString& suffix) {
  return parsePrefixSuffix(format, prefix, suffix, hostReadsFormatEscapes());
}

// "%ps[" prefix "," suffix "]". With escapes, a comma or bracket counts only after an even
// number of backslashes. The last separating comma before the closing bracket wins; an element
// without one is all prefix, as the host shows it.
int parsePrefixSuffix(const CString& format, CString& prefix, CString& suffix, bool escapes) {
  int at = format.Find(_T("%ps["));
  if (at < 0) {
    prefix.Empty();
    suffix.Empty();
    return 1;
  }
  const int start = at + 4;
  int separator = -1;
  bool prefixRead = false, suffixRead = false;
  int backslashes = 0;
  for (int i = start; i < format.GetLength(); ++i) {
    TCHAR c = format[i];
    if (escapes && c == _T('\\')) {
      ++backslashes;
      continue;
    }
    bool plain = backslashes % 2 == 0;
    backslashes = 0;
    if (c == _T(',') && plain) {
      prefix = format.Mid(start, i - start);
      prefixRead = true;
      separator = i;
    } else if (c == _T(']') && plain) {
      if (separator < 0) {
        prefix = format.Mid(start, i - start);
        prefixRead = true;
        suffix.Empty();
      } else {
        suffix = format.Mid(separator + 1, i - separator - 1);
      }
      suffixRead = true;
      break;
    }
  }
  // What the walk did not reach keeps the caller's text, which is not escaped.
  if (escapes && prefixRead) unescapeFormatText(prefix);
  if (escapes && suffixRead) unescapeFormatText(suffix);
  return 1;
}

void readAdditionalFormat(const CString& format, CAdditionalFormat* choices) {
  readAdditionalFormat(format, choices, hostReadsFormatEscapes());
}

void readAdditionalFormat(const CString& format, CAdditionalFormat* choices, bool escapes) {
  parsePrefixSuffix(format, choices->prefix, choices->suffix, escapes);
  CStringArray groups;
  if (regexMatch(format, _T("%ct8\\[{.*}\\]"), &groups) && groups.GetSize() > 0)
    choices->factor = _tcstod(groups[0], nullptr);
  groups.RemoveAll();
  if (regexMatch(format, _T("%zs{[0-9]+}"), &groups) && groups.GetSize() > 0) {
    int bits = _ttoi(groups[0]);
    choices->zeroFeet = (bits & kZeroFeet) ? 1 : 0;
    choices->zeroInches = (bits & kZeroInches) ? 1 : 0;
    choices->leading = (bits & kZeroLeading) ? 1 : 0;
    choices->trailing = (bits & kZeroTrailing) ? 1 : 0;
  }
}
