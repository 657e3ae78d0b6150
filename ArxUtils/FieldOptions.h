// Reading the backslash options of field codes and formats. An option is a segment after a
// backslash: the key, then the value up to the next backslash; the value may be quoted, and a
// list value separates its items with ";". The segment before the first backslash counts too.
#pragma once
#include "afx.h"

// Assigns the option's value (quotes and surrounding blanks removed) to value; leaves value as it
// was when the option is not there. Keys match by prefix and without case, with or without their
// leading backslash.
void getFieldOptionValue(CString text, CString key, CString& value);

// Appends the items of the option's ";" list to items, in order and untrimmed; appends nothing
// when the option is not there.
void getFieldOptionList(CString text, CString key, CStringArray* items);
