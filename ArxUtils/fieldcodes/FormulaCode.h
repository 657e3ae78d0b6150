// The formula code, "%<\TvExpr (formula)>%": the page writes it and reads the formula back; the
// evaluator gives the whole argument text, parentheses and all, to the expression engine.
#pragma once
#include "afx.h"
#include "FieldCode.h"

constexpr const TCHAR* kFormulaEvaluatorId = _T("TvExpr");

// "%<\TvExpr (formula)>%", with " \f "format"" before the end when there is a format.
CString buildFormulaFieldCode(const CString& formula, const CString& format);
// The formula inside the parentheses the page wrote around it; empty for one character or none.
CString formulaFromData(const CString& data);
