// Everything the expression engine reads from the drawing goes through this interface: the
// cells of the context table or of a table named by its handle, and nested field codes.
#pragma once
#include "afx.h"
#include "CellTexts.h"

class CExpressionContext {
 public:
  virtual ~CExpressionContext() {}

  // Whether plain cell references (no handle) have a table to address.
  virtual BOOL HasContextTable() = 0;

  // Rows and columns of a table: the context table when strHandle is empty, otherwise the
  // table entity whose hexadecimal handle it is. FALSE when there is no such table.
  virtual BOOL GetTableSize(const CString& strHandle, int* pRows, int* pColumns) = 0;

  // The texts of a rectangle of cells (rows and columns counted from 0, inside the table),
  // row by row, as the table shows them for an expression, added to pTexts.
  virtual BOOL GetCellTexts(const CString& strHandle, int nFirstRow, int nFirstColumn, int nLastRow,
                            int nLastColumn, CCellTexts* pTexts) = 0;

  // The value text of a field code (at least two characters), or "####" when it has no
  // value; a code without any field is its own value.
  virtual CString EvaluateFieldCode(const CString& strCode) = 0;
};
