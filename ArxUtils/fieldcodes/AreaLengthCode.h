// The area and length codes, "%<\AcArea Object(<1F;2A0>)>%" and "%<\AcLength ...>%": the pages
// write the handle list and read it back, the evaluators sum over the objects it names.
#pragma once
#include "afx.h"
#include "FieldCode.h"

constexpr const TCHAR* kAreaEvaluatorId = _T("AcArea");
constexpr const TCHAR* kLengthEvaluatorId = _T("AcLength");

// "%<\AcArea Object(<h1;h2>) \f "format">%" (the format part only when there is a format).
// Release 16 writes the handles without angle brackets.
CString buildAreaLengthFieldCode(const TCHAR* evaluatorId, const CStringArray& handles,
                                 const CString& format);

// Two readings of the stored list, side by side. The evaluator checks the word "Object(" (any
// letter case) and refuses a text without it; the page reads back only what it wrote, and
// trims the word's letters and the brackets off as characters. They differ only on texts the
// page never writes (a word in capitals, say).

// The evaluator's: the handles separated by ";" without the prefix and brackets around them;
// false when the text does not begin with "Object(".
bool objectHandleListBody(const CString& text, CString* body);
// The page's: the handles appended in order, empty parts skipped.
void readObjectHandles(CString data, CStringArray* handles);
