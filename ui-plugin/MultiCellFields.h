// The Tallyver_Multi_Cell_Fields command: the cells selected in the user's Excel become
// multiline texts, one ExcelCell field each, dragged into place one after the other.
#pragma once
#include "StdAfx.h"

// Above this many cells the user is asked before the texts are made.
constexpr long long kAskAboveCellCount = 5000;

// The defined name of the cell on the held worksheet; without one, the reference when the user
// agrees to use it, else empty. The worksheet argument is not used.
CString getCellNameOrAddress(const CString& worksheet, const CString& reference);

// "%<\ExcelCell workbook:worksheet:cell>%".
CString multiCellFieldCode(const CString& workbook, const CString& worksheet, const CString& cell);

void multiCellFieldsCommand();
