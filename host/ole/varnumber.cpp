// Numbers as text the way an English (United States) system writes and reads them:
// 1234.5, 1,234.5, 1.5E+20.
#include "oleauto.h"
#include "standin_win.h"
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <string>

namespace {

// Strips leading and trailing characters that iswspace counts as blanks; an all-blank string gives
// an empty one.
std::wstring trim(const std::wstring& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::iswspace(s[b])) ++b;
  while (e > b && std::iswspace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

HRESULT VarBstrFromR8(double value, LCID, ULONG, BSTR* out) {
  if (!out) return E_INVALIDARG;
  char buf[64];
  // %.15G keeps at most 15 significant digits, drops trailing zeros and switches to an upper-case
  // exponent once the exponent reaches 15: 1234.5 gives "1234.5", 1.5e20 gives "1.5E+20".
  std::snprintf(buf, sizeof buf, "%.15G", value);
  *out = SysAllocString(standin::widen(buf).c_str());
  return S_OK;
}

HRESULT VarR8FromStr(LPCOLESTR text, LCID, ULONG, double* out) {
  if (!text || !out) return E_INVALIDARG;
  std::wstring s = trim(text), digits;
  bool seenPoint = false, seenExp = false, any = false;
  // Each character is checked and copied into digits, except thousands commas, which are dropped,
  // so wcstod sees "1234.5" for "1,234.5"; a comma before any digit, after the point or in the
  // exponent fails.
  for (size_t i = 0; i < s.size(); ++i) {
    wchar_t ch = s[i];
    if (std::iswdigit(ch)) {
      digits += ch;
      any = true;
    } else if ((ch == L'-' || ch == L'+') && (i == 0 || (seenExp && (s[i - 1] == L'E' || s[i - 1] == L'e'))))
      digits += ch;
    else if (ch == L',' && !seenPoint && !seenExp && any)
      continue;  // thousands separator
    else if (ch == L'.' && !seenPoint && !seenExp) {
      digits += ch;
      seenPoint = true;
    } else if ((ch == L'E' || ch == L'e') && any && !seenExp) {
      digits += ch;
      seenExp = true;
    } else
      return DISP_E_TYPEMISMATCH;
  }
  // Text with no digit at all, such as "+." or an empty string, is refused here.
  if (!any) return DISP_E_TYPEMISMATCH;
  wchar_t* end = nullptr;
  double v = std::wcstod(digits.c_str(), &end);
  // wcstod must use up every copied character: "1E" passes the loop but wcstod stops at the E, so
  // it is refused.
  if (!end || *end) return DISP_E_TYPEMISMATCH;
  // A value too large for a double, such as "1E999", becomes infinity and is reported as overflow.
  if (std::isinf(v)) return DISP_E_OVERFLOW;
  *out = v;
  return S_OK;
}
