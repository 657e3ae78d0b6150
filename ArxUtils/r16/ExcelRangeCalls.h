// What the release-16 Excel routines share: the members they call, the range of a reference
// on the worksheet driver, cell references from row and column, and the edge at which an
// automation error is reported.
#pragma once
#include "ExcelUtils.h"
#include "comdef.h"

namespace ExcelRangeCalls {

// Excel's type library: the members the release-16 routines call beside ExcelDispId's.
enum : DISPID {
  kWidth = 0x7A,
  kHeight = 0x7B,
  kTop = 0x7E,
  kLeft = 0x7F,
  kInterior = 0x81,
  kHorizontalAlignment = 0x88,
  kVerticalAlignment = 0x89,
  kFont = 0x92,
  kParent = 0x96,
  kBold = 0x60,
  kColorIndex = 0x61,
  kItalic = 0x65,
  kDelete = 0x75,
  kLineStyle = 0x77,
  kWeight = 0x78,
  kAutoFit = 0xED,
  kCells = 0xEE,
  kColumns = 0xF1,
  kInsert = 0xFC,
  kResize = 0x100,
  kRows = 0x102,
  kWrapText = 0x114,
  kBorders = 0x1B3,
  kGoto = 0x1DB,
  kUsedRange = 0x19C,
  kMerge = 0x234,
  kComment = 0x38E,
  kEditDirectlyInCell = 0x3A1,
  kAddComment = 0x56D
};

// Excel's automatic colour, which a border keeps as it is.
constexpr int kAutomaticColor = -4105;

// Worksheet.Range of a reference on the worksheet driver (Cell2 left out); the caller owns it.
LPDISPATCH worksheetRange(LPCTSTR reference);
// Range(Cell1 = Cell2 = the reference): the one cell a block write starts at.
LPDISPATCH startCell(LPCTSTR reference);

// "$B$3" for a row and a column counted from 1. Below 1: a message and an empty text, which
// Excel then refuses.
CString cellReference(int row, int column);
// The cell's reference when both corners are the same cell, else "first:last".
CString rectangleReference(int row1, int column1, int row2, int column2);

void reportException(CException* e);

// The edge of an Excel routine: an automation error is reported (a COM-support error is not)
// and the routine answers failure.
template <typename Result, typename Operation>
Result atEdge(Result failure, Operation operation) {
  try {
    return operation();
  } catch (CException* e) {
    reportException(e);
  } catch (const _com_error&) {
  }
  return failure;
}

}  // namespace ExcelRangeCalls
