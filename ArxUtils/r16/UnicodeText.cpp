// 16-bit text helpers.
#include "r16/UnicodeText.h"
#include "r16/OtherUtils.h"

void replaceAllW(CStringW& text, const wchar_t* oldText, const wchar_t* newText) {
  if (!oldText || !*oldText) return;
  const CStringW from(oldText), to(newText ? newText : L"");
  int at = text.Find(from);
  while (at >= 0) {
    text = text.Left(at) + to + text.Mid(at + from.GetLength());
    // The search resumes past the inserted text, so a replacement that contains the old text
    // cannot loop: "aa" with "a" replaced by "aa" gives "aaaa".
    at = text.Find(from, at + to.GetLength());
  }
}

int decodeUnicodeEscapesW(const CStringW& input, CStringW& output) {
  // Always returns 1; output is replaced, not appended to.
  output = decodeUnicodeEscapes(input);
  return 1;
}
