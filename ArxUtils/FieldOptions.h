// Reading the backslash options of field codes and formats. An option is a segment after a
// backslash: the key, then the value up to the next backslash; the value may be quoted, and a
// list value separates its items with ";". The segment before the first backslash counts too.
// A quoted value follows the field code's convention: inside the quotes, \" stands for a double
// quote and \n for a line break, and every other backslash stands for itself; its closing quote
// is the one that only blanks separate from the next backslash or the end. A quoted value that
// never closes runs to the next backslash, as an unquoted one does.
#pragma once
#include "afx.h"

// Assigns the option's value (quotes and surrounding blanks removed) to value; leaves value as it
// was when the option is not there. Keys match by prefix and without case, with or without their
// leading backslash.
void getFieldOptionValue(CString text, CString key, CString& value);

// Appends the items of the option's ";" list to items, in order and untrimmed; appends nothing
// when the option is not there.
void getFieldOptionList(CString text, CString key, CStringArray* items);

// True when a segment after a backslash begins with the flag's exact letters ("\nested"); a
// quoted value never holds one.
bool hasFieldOptionFlag(const CString& text, const CString& flag);

// False when no quoted value can carry the text: a backslash before "n" or at its end reads
// otherwise, and one ending in "\f " would read as the start of the field's format.
bool canQuoteFieldOptionValue(const CString& text);
// The text in double quotes, a double quote written \" and a line break \n.
CString quoteFieldOptionValue(const CString& text);
