// regexMatch: the pattern matcher that field-code parsers use. Patterns are made of plain
// characters, backslash escapes, "." (any character), classes such as "[A-Z0-9a-z]", greedy
// "*" and "+" after an element, and capture groups in braces. Matching is case-sensitive and
// finds the leftmost position at which the pattern matches; it need not reach the end of text.
#pragma once
#include "afx.h"

// TRUE when the pattern matches somewhere in text; groups then holds the text captured by each
// group, in the order of their opening braces (empty for a group that took no part). FALSE for
// an empty text or pattern (groups untouched), a pattern that does not parse, or no match.
BOOL regexMatch(CString text, CString pattern, CStringArray* groups);
