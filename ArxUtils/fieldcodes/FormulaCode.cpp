// Writing the formula code and reading its formula back.
#include "FormulaCode.h"

CString buildFormulaFieldCode(const CString& formula, const CString& format) {
  return buildFieldCode(kFormulaEvaluatorId, _T("(") + formula + _T(")") + fieldFormatOption(format));
}

CString formulaFromData(const CString& data) {
  if (data.GetLength() <= 1) return CString();
  return data.Mid(1, data.GetLength() - 2);
}
