// 16-bit text helpers.
#include "r16/UnicodeText.h"
#include <cwctype>

void replaceAllW(CStringW& text, const wchar_t* oldText, const wchar_t* newText) {
  if (!oldText || !*oldText) return;
  const CStringW from(oldText), to(newText ? newText : L"");
  int at = text.Find(from);
  while (at >= 0) {
    text = text.Left(at) + to + text.Mid(at + from.GetLength());
    at = text.Find(from, at + to.GetLength());
  }
}

namespace {
// One prefix's escapes: each hit read from the input, replaced in the output.
void decodePrefix(const CStringW& input, CStringW& output, const wchar_t* prefix) {
  const int prefixLength = 3, escapeLength = 7;
  for (int at = input.Find(prefix); at >= 0; at = input.Find(prefix, at + 1)) {
    if (input.GetLength() - at < escapeLength) break;
    CStringW digits = input.Mid(at + prefixLength, 4);
    digits.MakeUpper();
    bool hex = true;
    for (int i = 0; i < 4 && hex; ++i) hex = std::iswxdigit(static_cast<wint_t>(digits[i])) != 0;
    if (!hex) continue;
    const wchar_t code = static_cast<wchar_t>(wcstol(digits, nullptr, 16));
    // A NUL would end the text where it stands: that escape stays as written.
    if (code == 0) continue;
    replaceAllW(output, input.Mid(at, escapeLength), CStringW(code, 1));
  }
}
}  // namespace

int decodeUnicodeEscapesW(const CStringW& input, CStringW& output) {
  output = input;
  decodePrefix(input, output, L"\\u+");
  decodePrefix(input, output, L"\\U+");
  return 1;
}
