// Shared pieces of the release-16 Excel routines: ranges of references and cell references.
#include "ExcelRangeCalls.h"
#include "afxwin.h"

namespace ExcelRangeCalls {

LPDISPATCH worksheetRange(LPCTSTR reference) {
  static BYTE params[] = VTS_VARIANT VTS_VARIANT;
  COleVariant cell(reference);
  LPDISPATCH range = nullptr;
  ExcelUtils::s_worksheet.InvokeHelper(ExcelDispId::kRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &range, params,
                                       static_cast<const VARIANT*>(&cell), &g_missingArgument);
  return range;
}

LPDISPATCH startCell(LPCTSTR reference) {
  static BYTE params[] = VTS_VARIANT VTS_VARIANT;
  COleVariant cell(reference);
  LPDISPATCH range = nullptr;
  ExcelUtils::s_worksheet.InvokeHelper(ExcelDispId::kRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &range, params,
                                       static_cast<const VARIANT*>(&cell),
                                       static_cast<const VARIANT*>(&cell));
  return range;
}

CString cellReference(int row, int column) {
  CString reference;
  if (row < 1 || column < 1) {
    AfxMessageBox(_T("The row index and column index should be a positive number."), MB_OK);
    return reference;
  }
  reference.Format(_T("$%s$%d"), CCellReference::ColumnToLetters(column).GetString(), row);
  return reference;
}

CString rectangleReference(int row1, int column1, int row2, int column2) {
  if (row1 == row2 && column1 == column2) return cellReference(row1, column1);
  CString reference;
  reference.Format(_T("%s:%s"), cellReference(row1, column1).GetString(),
                   cellReference(row2, column2).GetString());
  return reference;
}

void reportException(CException* e) {
  // Process gives every dispatch exception E_UNEXPECTED: Excel's own status (800a03ec for a
  // refusal) is in the exception, unless the server gave only a code of its own.
  auto* dispatch = dynamic_cast<COleDispatchException*>(e);
  ExcelUtils::ReportOleException(dispatch && FAILED(dispatch->m_scError) ? dispatch->m_scError
                                                                         : COleException::Process(e));
  e->Delete();
}

}  // namespace ExcelRangeCalls
