// 16-bit text: replacing every occurrence, and the host's "\U+XXXX" escapes decoded.
#pragma once
#include "afx.h"

// Replaces every occurrence of oldText, continuing after each inserted text.
void replaceAllW(CStringW& text, const wchar_t* oldText, const wchar_t* newText);
// output starts as input; every "\u+" then every "\U+" of the input followed by four
// hexadecimal digits turns every occurrence of those seven characters in output into the one
// character of that code. 1.
int decodeUnicodeEscapesW(const CStringW& input, CStringW& output);
