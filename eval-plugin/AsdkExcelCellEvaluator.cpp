// The Excel cell evaluator: missing workbook and sheet messages, the source
// timestamp, and the reading of a cell's shown text through the plug-in's own Excel, kept open
// for the fields of a drawing during an evaluation batch.
#include "AsdkExcelCellEvaluator.h"
#include "AsdkFieldReactor.h"
#include "ExcelSession.h"
#include "ExcelUtils.h"
#include "RelativePath.h"
#include "SourceTimestamp.h"
#include "comdef.h"
#include "shlwapi.h"
#include "AcValue.h"

namespace {

// Places in the printed error lines of a failed workbook read; earlier versions printed the same.
#ifdef TALLYVER_R16
const int kReadDispatchLine = 323;
const int kReadOtherLine = 332;
#else
const int kReadDispatchLine = 358;
const int kReadOtherLine = 367;
#endif

// The workbook of that full name among those Excel holds open, else the file opened read-only,
// without updating its links.
LPDISPATCH findOrOpenWorkbook(COleDispatchDriver& app, const CString& path) {
  COleDispatchDriver workbooks(getObjectProperty(app, ExcelDispId::kWorkbooks));
  LONG count = getLongProperty(workbooks, ExcelDispId::kCount);
  for (LONG i = 1; i <= count; ++i) {
    COleDispatchDriver book(getItem(workbooks, i));
    if (getTextProperty(book, ExcelDispId::kFullName).CompareNoCase(path) == 0) return book.DetachDispatch();
  }
  COleVariant updateLinks(0L), readOnly(1L);
  static BYTE params[] = VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
      VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
  const VARIANT* m = &g_missingArgument;
  LPDISPATCH opened = nullptr;
  workbooks.InvokeHelper(ExcelDispId::kWorkbooksOpen, DISPATCH_METHOD, VT_DISPATCH, &opened, params,
                         path.GetString(), static_cast<const VARIANT*>(&updateLinks),
                         static_cast<const VARIANT*>(&readOnly), m, m, m, m, m, m, m, m, m, m);
  return opened;
}

// The sheet of that name (without case), or null.
LPDISPATCH findWorksheet(COleDispatchDriver& book, const CString& name) {
  COleDispatchDriver sheets(getObjectProperty(book, ExcelDispId::kWorksheets));
  LONG count = getLongProperty(sheets, ExcelDispId::kCount);
  for (LONG i = 1; i <= count; ++i) {
    COleDispatchDriver sheet(getItem(sheets, i));
    if (getTextProperty(sheet, ExcelDispId::kName).CompareNoCase(name) == 0) return sheet.DetachDispatch();
  }
  return nullptr;
}

// Range(cell).Text. A range whose cells show different texts answers Null: shown as empty.
std::wstring shownText(COleDispatchDriver& sheet, const CString& cell) {
  static BYTE params[] = VTS_VARIANT VTS_VARIANT;
  COleVariant reference(cell);
  LPDISPATCH range = nullptr;
  sheet.InvokeHelper(ExcelDispId::kRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &range, params,
                     static_cast<const VARIANT*>(&reference), &g_missingArgument);
  COleDispatchDriver rangeDriver(range);
  COleVariant text;
  rangeDriver.InvokeHelper(ExcelDispId::kText, DISPATCH_PROPERTYGET, VT_VARIANT, static_cast<VARIANT*>(&text),
                           VTS_NONE);
  if (text.vt != VT_BSTR || !text.bstrVal) return std::wstring();
  return std::wstring(text.bstrVal, SysStringLen(text.bstrVal));
}

// The field's value as it stands; empty when it has none.
void currentValue(AcDbField* field, AcValue& value) {
  AcValue current;
  if (field->getValue(current) == Acad::eOk) value = current;
}

#ifdef TALLYVER_R16
// Multi-byte values carry every character past ASCII as "\U+XXXX", one per UTF-16 unit.
CString escapedText(const std::wstring& text) {
  CString out;
  auto unit = [&](unsigned u) {
    if (u > 127)
      out.AppendFormat("\\U+%.4X", u);
    else
      out += static_cast<char>(u);
  };
  for (wchar_t c : text) {
    unsigned u = static_cast<unsigned>(c);
    if (u > 0xFFFF) {
      unit(0xD800 + ((u - 0x10000) >> 10));
      unit(0xDC00 + ((u - 0x10000) & 0x3FF));
    } else {
      unit(u);
    }
  }
  return out;
}
#endif

void setShownValue(const std::wstring& text, AcValue& value) {
#ifdef TALLYVER_R16
  value.set(escapedText(text).GetString());
#else
  // A field never shows nothing: an empty cell gives one no-break space.
  value.set(text.empty() ? L"\u00A0" : text.c_str());
#endif
}

// The drawing a relative workbook path starts from.
LPCTSTR baseDrawing() {
#ifdef TALLYVER_R16
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  const ACHAR* name = nullptr;
  if (!working || working->getFilename(name) != Acad::eOk || !name) return _T("");
  return name;
#else
  return getCurrentDrawingFileName();
#endif
}

// The workbook's path as written, a relative one resolved against the base drawing; false when
// it cannot be.
bool workbookPath(const CString& written, CString* full) {
  LPCTSTR path = written;
  CString scratch;
  if (PathIsRelative(path) && resolveRelativePath(written, baseDrawing(), path, scratch) != kEvalSuccess)
    return false;
  *full = path;
  return true;
}

// Made only where it is shown: an unchanged workbook needs no message.
CString notFoundMessage(const CString& code) {
  CString message;
  message.Format(_T("%s is not found."), code.GetString());
  return message;
}

// A workbook file that is not there: release 16 shows it as the value, release 19 prints it and
// fails the field.
int missingWorkbook([[maybe_unused]] AcDbField* field, const CString& code, [[maybe_unused]] AcValue& value) {
#ifdef TALLYVER_R16
  value.set(notFoundMessage(code).GetString());
  return kEvalSuccess;
#else
  acutPrintf(_T("\n%s"), notFoundMessage(code).GetString());
  writeTimeStamp(field, getCurrentTimeStamp());
  return kEvalOtherError;
#endif
}

bool keepsExcelOpen(const AcDbField* field) {
  const bool resident = field->objectId().isValid();
#ifdef TALLYVER_R16
  // Kept for every field of a drawing; the batch end closes it.
  return resident;
#else
  // Kept for the next field of the same batch; a preview field closes it at once.
  return g_evaluationBatchActive == 1 && resident;
#endif
}

void closeExcelUnlessKept(bool keep) {
  if (keep) return;
#ifdef TALLYVER_R16
  quitExcelKeepingAlerts();
#else
  quitExcel();
#endif
}

// The cell's shown text into value, through the running Excel. False when the workbook file's
// stamp is not to be written: the sheet is missing (its message is the value), or Excel cannot
// read the workbook.
bool readCell(COleDispatchDriver& app, const CString& path, const CString& sheetName, const CString& cell,
              const CString& code, AcDbField* field, AcValue& value) {
  const bool keep = keepsExcelOpen(field);
  try {
    COleDispatchDriver book(findOrOpenWorkbook(app, path));
    COleDispatchDriver sheet(findWorksheet(book, sheetName));
    // Once the cell is read, or cannot be: Excel is let go before the value is set.
    auto letGo = [&] {
      sheet.ReleaseDispatch();
      book.ReleaseDispatch();
      closeExcelUnlessKept(keep);
    };
    if (!sheet.m_lpDispatch) {
      value.set(notFoundMessage(code).GetString());
#ifndef TALLYVER_R16
      writeTimeStamp(field, getCurrentTimeStamp());
#endif
      letGo();
      return false;
    }
#ifdef TALLYVER_R16
    std::wstring text = shownText(sheet, cell);
    letGo();
    setShownValue(text, value);
#else
    try {
      std::wstring text = shownText(sheet, cell);
      letGo();
      setShownValue(text, value);
    } catch (const _com_error& e) {
      // A cell that cannot be read stays as it was until the workbook changes.
      CString message = notFoundMessage(code);
      CString reason = e.ErrorMessage();
      if (!reason.IsEmpty()) message.Format(_T("%s is not found: %s."), code.GetString(), reason.GetString());
      acutPrintf(_T("\n%s"), message.GetString());
      currentValue(field, value);
      letGo();
    } catch (CException* e) {
      e->Delete();
      acutPrintf(_T("\n%s"), notFoundMessage(code).GetString());
      currentValue(field, value);
      letGo();
    }
#endif
  } catch (COleDispatchException* e) {
    // A workbook Excel cannot read keeps the field's value and its stamp, so the next
    // evaluation tries again.
    printExcelError(kReadDispatchLine, e);
    e->Delete();
    quitExcel();
    currentValue(field, value);
    return false;
  } catch (CException* e) {
    printExcelError(kReadOtherLine, e);
    e->Delete();
    quitExcel();
    currentValue(field, value);
    return false;
  }
  return true;
}

}  // namespace

AsdkExcelCellEvaluator::AsdkExcelCellEvaluator() {
  // Made before the evaluator, so the driver outlives it at unload.
  excelApplication();
  endStaleExcelInstances();
}

AsdkExcelCellEvaluator::~AsdkExcelCellEvaluator() {
  quitExcelKeepingAlerts();
}

int AsdkExcelCellEvaluator::ComputeValue(AcDbField* field, AcDbDatabase*, AcValue& value) {
  CString code;
  int status = ReadCodeText(field, code);
  if (status != kEvalSuccess) return status;
  // The workbook's path alone tells whether the cached value stands: the sheet and the cell are
  // split off only when the workbook is read.
  const int pathEnd = excelCellPathEnd(code);
  CString path;
  if (pathEnd < 0 || !workbookPath(code.Left(pathEnd), &path)) return kEvalInvalidCode;
  COleDateTime fileTime = getFileTimeStamp(path);
  if (fileTime.GetStatus() != COleDateTime::valid && !PathFileExists(path))
    return missingWorkbook(field, code, value);
  if (reuseCachedValue(field, fileTime, value)) return kEvalSuccess;

  CString sheetName, cell;
  splitExcelCellSheetAndCell(code, pathEnd, sheetName, cell);
  COleDispatchDriver& app = excelApplication();
  if (!app.m_lpDispatch && (!startTaggedExcel() || !app.m_lpDispatch)) return kEvalInvalidCode;
  if (readCell(app, path, sheetName, cell, code, field, value) && fileTime.GetStatus() == COleDateTime::valid)
    writeTimeStamp(field, fileTime);
  return kEvalSuccess;
}
