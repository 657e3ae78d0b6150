// What the table cell page decides without its window: cell references, the code, and the
// table cell found under a picked point (the formula page finds its cells the same way).
#pragma once
#include "afx.h"
#include "gepnt3d.h"
#include "gevec3d.h"
#include "fieldcodes/TableCellCode.h"

// "$B$3" for a row and a column counted from 1; empty, after a message, below 1 and for columns
// past 702 (ZZ), which have no form.
CString formatCellReference(int row, int column);
// "Table(<2F0>).$B$3" for a table's handle and a cell counted from 0 (buildTableCellReference).
// Empty when the cell has no reference.
CString tableCellReference(const CString& tableHandle, int row, int column);

// A cell hit by a pick: its table's handle in hexadecimal, row and column from 0, and the text
// the cell shows, multiline-text codes dropped.
struct CTableCellHit {
  CString handle;
  int row = -1;
  int column = -1;
  CString text;
};
// The way the user looks at the drawing: the current viewport's view direction, or the Z axis
// where no viewport entity is current (model space).
AcGeVector3d currentViewDirection();
// The first table of the current space, in selection order, with a cell under a point given in
// world coordinates; false when no such table is hit. anyTable, when given, tells whether the
// drawing holds a table at all, in any space.
bool findTableCellAt(const AcGePoint3d& point, CTableCellHit* hit, bool* anyTable = nullptr);
