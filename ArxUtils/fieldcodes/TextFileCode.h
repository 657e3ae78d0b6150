// The text file code, "%<\TextField path>%": the argument is the path itself, full or relative
// to the drawing, read whole by the evaluator and by the page.
#pragma once
#include "afx.h"
#include "FieldCode.h"

constexpr const TCHAR* kTextFileEvaluatorId = _T("TextField");
