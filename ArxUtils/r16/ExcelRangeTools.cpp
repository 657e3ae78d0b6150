// Release 16's further Excel routines on the one connection: workbook and application
// information, formatting one range, positions, cells, comments, sheets and navigation.
#include "ExcelRangeCalls.h"
#include "afxwin.h"
#include "objbase.h"

using namespace ExcelRangeCalls;

namespace {

// Marks Excel's main window for a moment so that it can be found by its title.
const TCHAR kWindowMarker[] = _T("{8F3A62C9-E1D4-4B7F-9C05-B6E28A41D3F7}");

// A null pointer and a zero-length text both count as empty, so callers need one check.
bool isEmpty(LPCTSTR text) {
  return !text || !*text;
}

void putShort(COleDispatchDriver& driver, DISPID id, short value) {
  driver.SetProperty(id, VT_I2, value);
}

void putLong(COleDispatchDriver& driver, DISPID id, LONG value) {
  driver.SetProperty(id, VT_I4, value);
}

// Calls a member that takes no arguments and keeps no result.
void callMethod(COleDispatchDriver& driver, DISPID id) {
  driver.InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
}

// Application.DisplayAlerts off for as long as it lives; the value before comes back on every
// path, also after a failed call.
class AlertsOff {
 public:
  // The previous value is read before alerts are switched off. If reading throws, the object is
  // never constructed and its destructor does not run.
  AlertsOff() {
    ExcelUtils::s_application.GetProperty(ExcelDispId::kDisplayAlerts, VT_BOOL, &m_saved);
    ExcelUtils::s_application.SetProperty(ExcelDispId::kDisplayAlerts, VT_BOOL, FALSE);
  }
  // Copying is deleted so that the saved value is restored exactly once.
  AlertsOff(const AlertsOff&) = delete;
  AlertsOff& operator=(const AlertsOff&) = delete;
  ~AlertsOff() {
    // Errors are swallowed here, because a destructor that throws while another exception is
    // unwinding ends the program.
    try {
      ExcelUtils::s_application.SetProperty(ExcelDispId::kDisplayAlerts, VT_BOOL, m_saved);
    } catch (CException* e) {
      e->Delete();
    } catch (const _com_error&) {
    }
  }

 private:
  BOOL m_saved = TRUE;
};

// Gives 0.0 both for an empty reference, without asking Excel, and for any failure, so a caller
// cannot tell these cases apart from a real zero.
double rangeMeasure(LPCTSTR reference, DISPID id) {
  if (isEmpty(reference)) return 0.0;
  return atEdge(0.0, [&] {
    COleDispatchDriver range(worksheetRange(reference));
    VARIANT raw;
    range.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_VARIANT, &raw, VTS_NONE);
    COleVariant value;
    // Attach hands the returned variant to value, which frees it on leaving the scope, also when
    // ChangeType throws.
    value.Attach(raw);
    // A value that cannot become a double throws here, and atEdge then answers 0.0.
    value.ChangeType(VT_R8);
    return value.dblVal;
  });
}

// Range.AutoFit over the columns or the rows of the used range.
int autoFitUsed(DISPID columnsOrRows) {
  return atEdge(0, [&] {
    // The used range is the worksheet's UsedRange, so rows and columns outside it keep their size.
    COleDispatchDriver used(getObjectProperty(ExcelUtils::s_worksheet, kUsedRange));
    COleDispatchDriver taken(getObjectProperty(used, columnsOrRows));
    VARIANT ignored;
    taken.InvokeHelper(kAutoFit, DISPATCH_METHOD, VT_VARIANT, &ignored, VTS_NONE);
    // AutoFit's return value is not needed and is cleared so that whatever it holds is freed.
    VariantClear(&ignored);
    return 1;
  });
}
}  // namespace

int ExcelRangeTools::GetDocumentProperty(LPCTSTR name, COleVariant& value) {
  // Reads from the workbook held by the shared connection.
  return GetWorkbookDocumentProperty(ExcelUtils::s_workbook, name, value);
}

int ExcelRangeTools::GetWorkbookDocumentProperty(COleDispatchDriver& workbook, LPCTSTR name,
                                                 COleVariant& value) {
  // A property that the workbook does not have is no error worth a message.
  try {
    COleDispatchDriver properties(getObjectProperty(workbook, ExcelDispId::kBuiltinDocumentProperties));
    static BYTE params[] = VTS_VARIANT;
    COleVariant key(name);
    LPDISPATCH found = nullptr;
    // The name goes to the collection's default member, which picks the property by name. A
    // missing name throws and ends in the catch below with 0.
    properties.InvokeHelper(ExcelDispId::kDefaultMember, DISPATCH_METHOD | DISPATCH_PROPERTYGET, VT_DISPATCH,
                            &found, params, static_cast<const VARIANT*>(&key));
    COleDispatchDriver property(found);
    VARIANT raw;
    property.InvokeHelper(ExcelDispId::kDefaultMember, DISPATCH_PROPERTYGET, VT_VARIANT, &raw, VTS_NONE);
    // value is changed only after both calls have succeeded; on failure it keeps what the caller
    // passed in.
    value.Clear();
    value.Attach(raw);
    return 1;
  } catch (CException* e) {
    e->Delete();
  } catch (const _com_error&) {
  }
  return 0;
}

void ExcelRangeTools::GetLastSaveTime(COleDispatchDriver& workbook, COleDateTime& time) {
  // The current time is the default, and it stays the result for a workbook never saved, for one
  // without the property, and on any failure.
  time = COleDateTime::GetCurrentTime();
  try {
    if (getTextProperty(workbook, ExcelDispId::kPath).IsEmpty()) return;  // never saved
    COleVariant saved;
    if (!GetWorkbookDocumentProperty(workbook, _T("Last Save Time"), saved)) return;
    // A value that cannot become a date throws, and the catch leaves time at the current time.
    saved.ChangeType(VT_DATE);
    time = COleDateTime(saved.date);
  } catch (CException* e) {
    e->Delete();
  } catch (const _com_error&) {
  }
}

CString ExcelRangeTools::GetExcelVersion() {
  bool started = false;
  // An Excel that is already running is used and left running; only an Excel started here is quit.
  if (!ExcelUtils::AttachToRunningExcel(0, nullptr, 1, 0)) {
    // Gives empty text when no Excel could be attached or started.
    if (!ExcelUtils::CreateExcel(0)) return CString();
    started = true;
  }
  // An Excel started for the question is ended also when the question fails.
  try {
    CString version = getTextProperty(ExcelUtils::s_application, ExcelDispId::kVersion);
    if (started) callMethod(ExcelUtils::s_application, ExcelDispId::kQuit);
    return version;
  } catch (...) {
    if (started) {
      try {
        callMethod(ExcelUtils::s_application, ExcelDispId::kQuit);
      } catch (CException* e) {
        e->Delete();
      }
    }
    // After the cleanup the original exception goes on to the caller. A CException thrown by Quit
    // is deleted so that it cannot replace the original.
    throw;
  }
}

HWND ExcelRangeTools::FindExcelMainWindow() {
  // A caption that no other window carries makes the title unique for FindWindow. Failures on this
  // path are not caught and reach the caller.
  ExcelUtils::s_application.SetProperty(ExcelDispId::kCaption, VT_BSTR, kWindowMarker);
  // The search uses the caption as Excel reports it after the change.
  CString caption = getTextProperty(ExcelUtils::s_application, ExcelDispId::kCaption);
  // XLMAIN is the window class of Excel's main window. The result is NULL when no window matched.
  HWND window = FindWindow(_T("XLMAIN"), caption);
  // The marker is taken off again before the handle is returned.
  ExcelUtils::s_application.SetProperty(ExcelDispId::kCaption, VT_BSTR, _T(""));
  return window;
}

int ExcelRangeTools::SetEditDirectlyInCell(int flag) {
  return atEdge(0, [&] {
    // Any nonzero flag turns the setting on.
    ExcelUtils::s_application.SetProperty(kEditDirectlyInCell, VT_BOOL, flag ? TRUE : FALSE);
    return 1;
  });
}

int ExcelRangeTools::SetRangeFont(LPCTSTR reference, int bold, int italic) {
  if (isEmpty(reference)) return 0;
  return atEdge(0, [&] {
    COleDispatchDriver range(worksheetRange(reference));
    COleDispatchDriver font(getObjectProperty(range, kFont));
    // A zero flag leaves the font's current style as it is, so this can add bold or italic but
    // never remove them.
    if (bold) putShort(font, kBold, 1);
    if (italic) putShort(font, kItalic, 1);
    return 1;
  });
}

int ExcelRangeTools::SetRangeHorizontalAlignment(LPCTSTR reference, int value) {
  if (isEmpty(reference)) return 0;
  return atEdge(0, [&] {
    COleDispatchDriver range(worksheetRange(reference));
    putLong(range, kHorizontalAlignment, value);
    return 1;
  });
}

int ExcelRangeTools::SetRangeVerticalAlignment(LPCTSTR reference, int value) {
  if (isEmpty(reference)) return 0;
  return atEdge(0, [&] {
    COleDispatchDriver range(worksheetRange(reference));
    putLong(range, kVerticalAlignment, value);
    return 1;
  });
}

int ExcelRangeTools::SetRangeColorIndex(LPCTSTR reference, int colorIndex) {
  if (isEmpty(reference)) return 0;
  return atEdge(0, [&] {
    COleDispatchDriver range(worksheetRange(reference));
    COleDispatchDriver interior(getObjectProperty(range, kInterior));
    putShort(interior, kColorIndex, static_cast<short>(colorIndex));
    return 1;
  });
}

int ExcelRangeTools::SetRangeBorder(LPCTSTR reference, int borderIndex, int weight, int lineStyle,
                                    int colorIndex) {
  if (isEmpty(reference)) return 0;
  return atEdge(0, [&] {
    COleDispatchDriver range(worksheetRange(reference));
    COleDispatchDriver borders(getObjectProperty(range, kBorders));
    COleDispatchDriver border(getItem(borders, borderIndex));
    // Weight and line style are narrowed to short for VT_I2.
    putShort(border, kWeight, static_cast<short>(weight));
    putShort(border, kLineStyle, static_cast<short>(lineStyle));
    // kAutomaticColor leaves the border's colour untouched; any other index is written.
    if (colorIndex != kAutomaticColor) putLong(border, kColorIndex, colorIndex);
    return 1;
  });
}

int ExcelRangeTools::SetRangeWrapText(LPCTSTR reference) {
  if (isEmpty(reference)) return 0;
  return atEdge(0, [&] {
    COleDispatchDriver range(worksheetRange(reference));
    putShort(range, kWrapText, 1);
    return 1;
  });
}

int ExcelRangeTools::MergeCells(int row1, int column1, int row2, int column2) {
  // The same test as in the pending routines, so cellReference's message cannot appear.
  if (row1 <= 0 || column1 <= 0 || row2 <= 0 || column2 <= 0) return 0;
  CString reference;
  // Always "first:last", even for a single cell, for example "$B$3:$B$3".
  reference.Format(_T("%s:%s"), cellReference(row1, column1).GetString(),
                   cellReference(row2, column2).GetString());
  return atEdge(0, [&] {
    // Alerts are off only during the Merge call. They come back when quiet leaves the lambda, also
    // when Merge throws.
    AlertsOff quiet;
    COleDispatchDriver range(worksheetRange(reference));
    static BYTE params[] = VTS_VARIANT;
    // Merge's one argument, Across, is passed as missing.
    range.InvokeHelper(kMerge, DISPATCH_METHOD, VT_EMPTY, nullptr, params, &g_missingArgument);
    return 1;
  });
}

double ExcelRangeTools::GetRangeLeft(LPCTSTR reference) {
  // 0.0 for an empty reference or a failed call, as in rangeMeasure.
  return rangeMeasure(reference, kLeft);
}

double ExcelRangeTools::GetRangeTop(LPCTSTR reference) {
  return rangeMeasure(reference, kTop);
}

double ExcelRangeTools::GetRangeWidth(LPCTSTR reference) {
  return rangeMeasure(reference, kWidth);
}

double ExcelRangeTools::GetRangeHeight(LPCTSTR reference) {
  return rangeMeasure(reference, kHeight);
}

int ExcelRangeTools::SetCellValue(int row, int column, COleVariant& value) {
  int result = atEdge(0, [&] {
    // Writes Cells.Item(row, column) as a property put, with the value as its last argument.
    COleDispatchDriver cells(getObjectProperty(ExcelUtils::s_worksheet, kCells));
    static BYTE params[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    COleVariant rowIndex(static_cast<long>(row)), columnIndex(static_cast<long>(column));
    cells.InvokeHelper(ExcelDispId::kItem, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params,
                       static_cast<const VARIANT*>(&rowIndex), static_cast<const VARIANT*>(&columnIndex),
                       static_cast<const VARIANT*>(&value));
    return 1;
  });
  // The caller's variant is cleared whether or not the write succeeded, so its contents are gone
  // after the call.
  value.Clear();
  return result;
}

int ExcelRangeTools::SetCellComment(LPCTSTR reference, LPCTSTR text) {
  if (isEmpty(reference)) return 0;
  return atEdge(0, [&] {
    COleDispatchDriver range(worksheetRange(reference));
    // Any existing comment is deleted first, so AddComment always meets a cell without one.
    if (LPDISPATCH old = getObjectProperty(range, kComment)) {
      COleDispatchDriver comment(old);
      callMethod(comment, kDelete);
    }
    static BYTE params[] = VTS_VARIANT;
    // A null text becomes an empty comment.
    COleVariant commentText(text ? text : _T(""));
    LPDISPATCH added = nullptr;
    range.InvokeHelper(kAddComment, DISPATCH_METHOD, VT_DISPATCH, &added, params,
                       static_cast<const VARIANT*>(&commentText));
    // The new comment object is not used, so its reference is released at once.
    if (added) added->Release();
    return 1;
  });
}

int ExcelRangeTools::GetCommentRange(COleDispatchDriver& comment, COleDispatchDriver& range) {
  return atEdge(0, [&] {
    // A comment's parent is the object it belongs to. When there is no parent, the answer is 0.
    LPDISPATCH parent = getObjectProperty(comment, kParent);
    if (!parent) return 0;
    IDispatch* asRange = nullptr;
    // On failure QueryInterface leaves asRange null, so a parent that is no Range answers 0.
    // parent is released on both paths, since asRange holds its own reference.
    parent->QueryInterface(IID_ExcelRange, reinterpret_cast<void**>(&asRange));
    parent->Release();
    if (!asRange) return 0;
    // range takes over the reference obtained by QueryInterface.
    range.AttachDispatch(asRange);
    return 1;
  });
}

int ExcelRangeTools::InsertCells(int row, int column, int shift) {
  CString reference = cellReference(row, column);
  // A cell that has no reference was told to the user already; Excel is not asked.
  if (reference.IsEmpty()) return 0;
  return atEdge(0, [&] {
    COleDispatchDriver range(worksheetRange(reference));
    static BYTE params[] = VTS_VARIANT VTS_VARIANT;
    // Shift is passed as Insert's first argument, and CopyOrigin is left missing.
    COleVariant shiftArgument(static_cast<long>(shift));
    VARIANT ignored;
    range.InvokeHelper(kInsert, DISPATCH_METHOD, VT_VARIANT, &ignored, params,
                       static_cast<const VARIANT*>(&shiftArgument), &g_missingArgument);
    VariantClear(&ignored);
    return 1;
  });
}

int ExcelRangeTools::AddWorksheet(LPCTSTR name) {
  return atEdge(0, [&] {
    COleDispatchDriver sheets(getObjectProperty(ExcelUtils::s_workbook, ExcelDispId::kWorksheets));
    static BYTE params[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    const VARIANT* m = &g_missingArgument;
    LPDISPATCH added = nullptr;
    // All four Add arguments are missing, so Excel places the new sheet by its defaults.
    sheets.InvokeHelper(ExcelDispId::kAdd, DISPATCH_METHOD, VT_DISPATCH, &added, params, m, m, m, m);
    // The new sheet becomes the shared worksheet, so every later routine acts on it.
    ExcelUtils::s_worksheet.AttachDispatch(added);
    // A null name is sent as empty text.
    ExcelUtils::s_worksheet.SetProperty(ExcelDispId::kName, VT_BSTR, name ? name : _T(""));
    return 1;
  });
}

int ExcelRangeTools::GotoRange(LPCTSTR path, LPCTSTR sheetName, LPCTSTR reference, int updateLinks,
                               int readOnly) {
  // A workbook is opened only when a path is given; otherwise the current workbook and sheet are
  // used.
  if (!isEmpty(path)) {
    if (!ExcelUtils::OpenWorkbook(path, updateLinks, readOnly)) return 0;
    // The reference is read on the opened workbook, not on a sheet held from before.
    int taken = atEdge(0, [&] {
      ExcelUtils::s_worksheet.AttachDispatch(
          getObjectProperty(ExcelUtils::s_workbook, ExcelDispId::kActiveSheet));
      return 1;
    });
    if (!taken) return 0;
  }
  // The order is workbook, then sheet within it, then range on that sheet; a failure at any step
  // answers 0.
  if (!isEmpty(sheetName) && !ExcelUtils::ActivateWorksheet(sheetName)) return 0;
  // With no reference, opening or activating alone counts as success.
  if (isEmpty(reference)) return 1;
  return atEdge(0, [&] {
    // Goto shows the range's own workbook and sheet, which a selection alone would not.
    COleDispatchDriver range(worksheetRange(reference));
    COleVariant target;
    target.vt = VT_DISPATCH;
    // The range's reference moves into target, which releases it when destroyed.
    target.pdispVal = range.DetachDispatch();
    static BYTE params[] = VTS_VARIANT VTS_VARIANT;
    ExcelUtils::s_application.InvokeHelper(kGoto, DISPATCH_METHOD, VT_EMPTY, nullptr, params,
                                           static_cast<const VARIANT*>(&target), &g_missingArgument);
    return 1;
  });
}

int ExcelRangeTools::AutoFitColumns() {
  return autoFitUsed(kColumns);
}

int ExcelRangeTools::AutoFitRows() {
  return autoFitUsed(kRows);
}
