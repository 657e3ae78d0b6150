// What the formula page decides without its dialog: the code it writes, the formula it reads
// back, the names it offers, cell references for picked cells, nested field codes carried
// through ACAD_FIELD and the check of a code typed for nesting.
#pragma once
#include "afx.h"
#include "fieldcodes/FormulaCode.h"

#ifndef TALLYVER_R16

// The formula code (buildFormulaFieldCode) of the formula box's text, cleaned.
CString buildFormulaCode(const CString& formulaText, const CString& format);
// The formula box's text as the code holds it: blanks off its end, blanks and '=' off its start.
CString cleanFormula(const CString& formulaText);

// The function names the page lists, in the engine's table order.
void listFormulaFunctions(CStringArray* names);

// "A1", "AB12" for a row and a column counted from 1; empty (with a message) below 1.
CString formatCellName(int row, int column);
// What a pick on a cell (row and column from 0) inserts: the cell's name, preceded by the
// table's handle and "!" unless the table is the owner table (handles compared without case).
CString cellReference(const CString& tableHandle, const CString& ownerTableHandle, int row, int column);

// The ACAD_FIELD call that carries a nested field code: object ids of an object property code
// become handles (ids do not survive a save), and U+001F goes between every two characters so
// that the host does not take the code for a child field of the formula.
CString convertNestedFieldCode(const CString& code);

// Why a code cannot be nested: 0 when it can, else the string id of the message. A formula
// never nests a formula, whatever the case of its evaluator id.
UINT nestedFieldCodeProblem(const CString& trimmedCode);

#endif
