// Distances, angles, polar points and the host's wildcard patterns.
#include "acutads.h"
#include "standin_wildcard.h"
#include <cmath>

ads_real acutDistance(const ads_point a, const ads_point b) {
  // Measured in 3D with Z included, whereas acutAngle works only in the XY plane.
  return std::sqrt((b[X] - a[X]) * (b[X] - a[X]) + (b[Y] - a[Y]) * (b[Y] - a[Y]) +
                   (b[Z] - a[Z]) * (b[Z] - a[Z]));
}

ads_real acutAngle(const ads_point a, const ads_point b) {
  double angle = std::atan2(b[Y] - a[Y], b[X] - a[X]);
  // atan2 answers in (-pi, pi], so negative results are moved up by 2pi; a point straight below
  // the first gives 3pi/2 instead of -pi/2.
  return angle < 0 ? angle + 2 * M_PI : angle;
}

void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point out) {
  out[X] = pt[X] + dist * std::cos(angle);
  out[Y] = pt[Y] + dist * std::sin(angle);
  // Z is copied from pt, so the offset lies only in the XY plane.
  out[Z] = pt[Z];
}

int acutWcMatch(const ACHAR* string, const ACHAR* pattern) {
  if (!string || !pattern) return RTERROR;
  // Passing false makes letter case count.
  return standin::wildcardMatch(string, pattern, false) ? RTNORM : RTERROR;
}

namespace {
TCHAR fold(TCHAR c, bool ignoreCase) {
  return ignoreCase ? static_cast<TCHAR>(_totupper(c)) : c;
}

// One pattern (no commas at this level) against the text from the given positions.
bool matchOne(const CString& s, int si, const CString& p, int pi, bool ic) {
  while (pi < p.GetLength()) {
    TCHAR c = p[pi];
    if (c == _T('*')) {
      // A '*' tries every split, from an empty run up to the rest of the text; k may equal the
      // length, so a trailing '*' can match nothing.
      for (int k = si; k <= s.GetLength(); ++k)
        if (matchOne(s, k, p, pi + 1, ic)) return true;
      return false;
    }
    // Every token other than '*' needs a character, so text that ends before the pattern fails.
    if (si >= s.GetLength()) return false;
    TCHAR t = s[si];
    switch (c) {
      case _T('?'):
        break;
      case _T('#'):
        if (!_istdigit(t)) return false;
        break;
      case _T('@'):
        if (!_istalpha(t)) return false;
        break;
      case _T('.'):
        // A '.' matches any character that is neither a letter nor a digit.
        if (_istalnum(t)) return false;
        break;
      case _T('`'):
        // A backtick makes the next character literal; at the end of the pattern it compares the
        // backtick itself.
        if (pi + 1 < p.GetLength()) ++pi;
        if (fold(p[pi], ic) != fold(t, ic)) return false;
        break;
      case _T('['): {
        int close = p.Find(_T(']'), pi + 1);
        // With no closing ']', the '[' is matched as a literal character.
        if (close < 0) return fold(c, ic) == fold(t, ic) && matchOne(s, si + 1, p, pi + 1, ic);
        CString set = p.Mid(pi + 1, close - pi - 1);
        bool negate = !set.IsEmpty() && set[0] == _T('~');
        if (negate) set = set.Mid(1);
        bool in = false;
        for (int k = 0; k < set.GetLength() && !in; ++k) {
          // "a-z" is a range; a '-' with no character after it is compared as itself.
          if (k + 2 < set.GetLength() && set[k + 1] == _T('-')) {
            in = fold(t, ic) >= fold(set[k], ic) && fold(t, ic) <= fold(set[k + 2], ic);
            k += 2;
          } else {
            in = fold(t, ic) == fold(set[k], ic);
          }
        }
        // Fails when the character is in a negated set or outside a plain set.
        if (in == negate) return false;
        // pi now sits on ']', and the ++pi below moves past it.
        pi = close;
        break;
      }
      default:
        if (fold(c, ic) != fold(t, ic)) return false;
    }
    ++si;
    ++pi;
  }
  // Matches only when the text is used up together with the pattern.
  return si == s.GetLength();
}
}  // namespace

namespace standin {
bool wildcardMatch(const CString& text, const CString& patterns, bool ignoreCase) {
  // Patterns separated by unescaped commas; a leading ~ negates one pattern.
  int start = 0;
  // i runs up to the length itself, so the last pattern, which has no trailing comma, is tried
  // too.
  for (int i = 0; i <= patterns.GetLength(); ++i) {
    bool end = i == patterns.GetLength();
    if (!end && patterns[i] == _T('`')) {
      // The character after a backtick is skipped, so "`," is no separator; the backtick stays in
      // p for matchOne to read.
      ++i;
      continue;
    }
    if (!end && patterns[i] != _T(',')) continue;
    CString p = patterns.Mid(start, i - start);
    start = i + 1;
    bool negate = !p.IsEmpty() && p[0] == _T('~');
    if (negate) p = p.Mid(1);
    // One pattern that succeeds is enough; "~A*" against "B1" gives false != true, so a negated
    // pattern matches every text it does not describe.
    if (matchOne(text, 0, p, 0, ignoreCase) != negate) return true;
  }
  return false;
}
}  // namespace standin
