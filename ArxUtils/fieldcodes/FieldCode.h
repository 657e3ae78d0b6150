// What the codes of every kind share: the envelope "%<\id argument>%", the format option a code
// ends with, and the key under which the evaluator keeps the argument text inside the field.
// Each kind's own argument is written and read in the file named after the kind, which
// includes this one.
#pragma once
#include "afx.h"

// Turns a kind's evaluator id into its field data key: "AcArea" -> "AcArea Data".
constexpr TCHAR kFieldDataKeySuffix[] = _T(" Data");
CString fieldDataKey(const TCHAR* evaluatorId);

// "%<\id argument>%"; an empty argument gives the incomplete code "%<\id >%".
CString buildFieldCode(const TCHAR* evaluatorId, const CString& argument);

// " \f "format"", or nothing for an empty format.
CString fieldFormatOption(const CString& format);
