// CExpressionEngine, variables: cell and range references of the context table or of a
// table named by its handle, read once per evaluation into the variables map.
#include "ExpressionEngine.h"
#include "ExpressionText.h"
#include "ExpressionTokens.h"
#include <algorithm>
#include <string_view>

namespace {

// The text as a key of the variables map, which is searched without a copy of the name.
std::basic_string_view<TCHAR> keyOf(const CString& name) {
  return std::basic_string_view<TCHAR>(name.GetString(), static_cast<size_t>(name.GetLength()));
}

CString upperCase(const CString& text) {
  CString upper(text);
  return upper.MakeUpper();
}

// The first length characters of text as a cell name; short names are copied on the stack.
bool parseCellNameOf(LPCTSTR text, size_t length, int* pRow, int* pColumn) {
  TCHAR buffer[32];
  if (length >= sizeof(buffer) / sizeof(buffer[0]))
    return parseCellName(CString(text, static_cast<int>(length)), pRow, pColumn);
  for (size_t i = 0; i < length; ++i) buffer[i] = text[i];
  buffer[length] = 0;
  return parseCellName(buffer, pRow, pColumn);
}

}  // namespace

CExprVariable& CExpressionEngine::StoreVariable(const CString& name) {
  return StoreUpperVariable(upperCase(name));
}

CExprVariable& CExpressionEngine::StoreUpperVariable(const CString& upperName) {
  auto stored = m_variables.try_emplace(CVariableName(keyOf(upperName), &m_arena), &m_arena);
  CExprVariable& variable = stored.first->second;
  if (!stored.second) variable = CExprVariable(&m_arena);
  return variable;
}

void CExpressionEngine::SetVariable(LPCTSTR name, LPCTSTR value) {
  CString text(value);
  CExprVariable& variable = StoreVariable(CString(name));
  if (!text.IsEmpty() && text[0] == kRangeMark) {
    // A range value: its cells after the mark, separated by ",".
    variable.m_bRange = true;
    const TCHAR separator[] = {',', 0};
    int position = 1;
    for (CString cell = text.Tokenize(separator, position); position >= 0;
         cell = text.Tokenize(separator, position))
      variable.m_cells.Add(cell, cell.GetLength());
  } else
    variable.m_text = text;
}

bool CExpressionEngine::GetVariable(LPCTSTR name, CString& strValue) {
  CString upper = upperCase(CString(name));
  auto found = m_variables.find(keyOf(upper));
  if (found == m_variables.end()) return Fail(kExprErrVariableNotDefined, -1, upper);
  strValue = found->second.GetText();
  return true;
}

bool CExpressionEngine::ResolveVariable(const CString& operand) {
  return LookUpVariable(operand) != nullptr;
}

const CExprVariable* CExpressionEngine::LookUpVariable(const CString& operand) {
  // Operators, booleans, numbers and function names never name a variable.
  if (operand.IsEmpty() || isNumericText(operand) || isBooleanText(operand) || isFunctionName(operand) ||
      isListedIn(kArithmeticOperatorList, operand) || isListedIn(kLogicalOperatorList, operand) ||
      isListedIn(kComparisonOperatorList, operand))
    return nullptr;
  return LookUpUpperName(upperCase(operand));
}

const CExprVariable* CExpressionEngine::LookUpUpperName(const CString& name) {
  auto found = m_variables.find(keyOf(name));
  if (found != m_variables.end()) return &found->second;
  int bang = name.Find('!');
  // HANDLE!A1 or HANDLE!A1:C3: a cell or range of another table.
  if (bang > 0) return LoadUpperCellRange(name, name.GetString() + bang + 1, name.Left(bang));
  if (bang < 0 && m_pContext != nullptr && m_pContext->HasContextTable())
    return LoadUpperCellRange(name, name, CString());
  return nullptr;
}

bool CExpressionEngine::LoadCellRange(const CString& name, const CString& reference,
                                      const CString& tableHandle) {
  return LoadUpperCellRange(upperCase(name), upperCase(reference), tableHandle) != nullptr;
}

// <reference> = <cell> | <cell> ":" <cell>; a cell outside the table reads as empty, and a
// range is cut to the table before its cells are read.
const CExprVariable* CExpressionEngine::LoadUpperCellRange(const CString& name, LPCTSTR reference,
                                                           const CString& tableHandle) {
  if (*reference == 0 || m_pContext == nullptr) return nullptr;
  LPCTSTR colon = _tcschr(reference, ':');
  if (colon == reference || (colon != nullptr && _tcschr(colon + 1, ':') != nullptr)) return nullptr;

  int row1 = 0, column1 = 0, row2 = 0, column2 = 0;
  if (colon != nullptr) {
    if (!parseCellNameOf(reference, static_cast<size_t>(colon - reference), &row1, &column1) ||
        !parseCellName(colon + 1, &row2, &column2))
      return nullptr;
  } else {
    if (!parseCellName(reference, &row1, &column1)) return nullptr;
    row2 = row1;
    column2 = column1;
  }
  if (row1 < 1 || column1 < 1 || row2 < 1 || column2 < 1) return nullptr;

  int rows = 0, columns = 0;
  if (!m_pContext->GetTableSize(tableHandle, &rows, &columns)) return nullptr;
  // Corners in either order; then the part inside the table.
  int firstRow = std::min(row1, row2), lastRow = std::min(std::max(row1, row2), rows);
  int firstColumn = std::min(column1, column2), lastColumn = std::min(std::max(column1, column2), columns);
  CCellTexts cells(&m_arena);  // swapped into the variable: the same resource
  const bool inside = firstRow <= lastRow && firstColumn <= lastColumn;
  // The cell count is known: the texts grow once, not cell by cell.
  if (inside)
    cells.Reserve(static_cast<size_t>(lastRow - firstRow + 1) *
                  static_cast<size_t>(lastColumn - firstColumn + 1));
  if (inside && !m_pContext->GetCellTexts(tableHandle, firstRow - 1, firstColumn - 1, lastRow - 1,
                                          lastColumn - 1, &cells))
    return nullptr;

  CExprVariable& variable = StoreUpperVariable(name);
  if (colon != nullptr) {
    variable.m_bRange = true;
    variable.m_cells.Swap(cells);
  } else if (!cells.IsEmpty())
    variable.m_text = cells.GetAt(0);
  return &variable;
}

CString CExpressionEngine::EvaluateAcadField(const CString& code) {
  if (code.GetLength() < 2 || m_pContext == nullptr) return CString(_T("####"));
  return m_pContext->EvaluateFieldCode(code);
}
