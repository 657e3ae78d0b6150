// What the Excel cell page writes and reads without its controls: the field code from the
// page's boxes, and the boxes read back from the text an Excel cell field keeps.
#pragma once
#include "afx.h"
#include "FieldCodeText.h"
#include "fieldcodes/ExcelCellCode.h"

// The page's boxes as the code carries them. The path is the one to store (full or relative).
struct CExcelCellChoices {
  CString path, sheet, column, row;
  bool useCellName = false;
  CString cellName;
};

// "%<\ExcelCell path:sheet:$C$R>%", or "path:sheet:name" with a cell name. Any of path, sheet,
// column and row empty (or the name, when it is used), or a part that would break the code,
// gives the incomplete %<\ExcelCell >%. A column given as a number above 0 is written as
// letters.
CString buildExcelCellCode(const CExcelCellChoices& choices);

// The cell part of the kept text into the boxes: a text without "$" is a cell name, else a
// $C$R reference whose column is written as letters. False when the reference does not read.
bool readExcelCellPart(const CString& cell, CExcelCellChoices* choices);
