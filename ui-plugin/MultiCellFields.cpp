// The multi-cell command: the dialog, then the selection's cells one at a time (by name or by
// reference), each made into a dragged text. Automation and memory errors end the command at
// its edge, with what was made so far kept.
#include "MultiCellFields.h"

#ifndef TALLYVER_R16
#include "ArxUtils.h"
#include "ExcelUtils.h"
#include "FieldCodeText.h"
#include "HostMessages.h"
#include "MultiExcelCellFieldsDialog.h"
#include "PageMessages.h"
#include "SelectionCells.h"
#include "ModuleResources.h"
#include "acutads.h"
#include "comdef.h"
#include "fieldcodes/ExcelCellCode.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbfield.h"
#include "rxmfcapi.h"
#include <new>

namespace {
int informOverHost(const CString& text, UINT type) {
  return messageOverHost(text, type | MB_ICONINFORMATION, pluginString(IDS_MESSAGE_TITLE));
}

// The drivers are let go on every way out of the name lookups.
class ExcelHold {
 public:
  explicit ExcelHold(bool held) : m_held(held) {}
  ~ExcelHold() {
    if (m_held) ExcelUtils::Release();
  }
  ExcelHold(const ExcelHold&) = delete;
  ExcelHold& operator=(const ExcelHold&) = delete;

 private:
  bool m_held;
};

// The worksheet's range at a reference or name (owned; null without a worksheet).
LPDISPATCH worksheetRange(const CString& reference) {
  if (!ExcelUtils::s_worksheet.m_lpDispatch) return nullptr;
  static BYTE params[] = VTS_VARIANT VTS_VARIANT;
  COleVariant cell(reference);
  LPDISPATCH range = nullptr;
  ExcelUtils::s_worksheet.InvokeHelper(ExcelDispId::kRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &range, params,
                                       static_cast<const VARIANT*>(&cell), &g_missingArgument);
  return range;
}

CString definedNameOf(const CString& reference) {
  CString name;
  try {
    COleDispatchDriver range(worksheetRange(reference));
    if (!range.m_lpDispatch) return name;
    COleDispatchDriver nameObject(getObjectProperty(range, ExcelDispId::kName));
    if (nameObject.m_lpDispatch) name = getTextProperty(nameObject, ExcelDispId::kName);
  } catch (COleDispatchException* e) {
    // A cell without a name: Excel answers with an error.
    e->Delete();
  } catch (COleException* e) {
    e->Delete();
  }
  return name;
}

// The many-cells question; true to go on.
bool acceptCellCount(long long count) {
  if (count <= kAskAboveCellCount) return true;
  CString number, text;
  number.Format(_T("%lld"), count);
  text.Format(pluginString(IDS_MCELL_MANY_CELLS), number.GetString());
  return informOverHost(text, MB_YESNO) == IDYES;
}

void reportUnreadableRanges(const std::vector<CSelectionItem>& items) {
  for (const CSelectionItem& item : items)
    if (!item.readable) acutPrintf(pluginString(IDS_MCELL_UNREADABLE_RANGE), item.text.GetString());
}

// The names are read on the sheet the dialog showed, whatever the user has looked at in Excel
// since; on another workbook no name is read at all (every cell then asks).
void holdDialogSheet(const CString& fullWorkbook, const CString& worksheet) {
  ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0);
  if (!ExcelUtils::EnsureActiveSheet()) return;
  try {
    if (getTextProperty(ExcelUtils::s_workbook, ExcelDispId::kFullName).CompareNoCase(fullWorkbook) != 0) {
      ExcelUtils::s_worksheet.ReleaseDispatch();
      return;
    }
    if (getTextProperty(ExcelUtils::s_worksheet, ExcelDispId::kName).CompareNoCase(worksheet) == 0) return;
    COleDispatchDriver sheets(getObjectProperty(ExcelUtils::s_workbook, ExcelDispId::kWorksheets));
    static BYTE params[] = VTS_VARIANT;
    COleVariant name(worksheet);
    LPDISPATCH sheet = nullptr;
    sheets.InvokeHelper(ExcelDispId::kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &sheet, params,
                        static_cast<const VARIANT*>(&name));
    ExcelUtils::s_worksheet.AttachDispatch(sheet);
  } catch (CException* e) {
    // The sheet is gone: no name can be read from it.
    e->Delete();
    ExcelUtils::s_worksheet.ReleaseDispatch();
  }
}

// Runs one step with Excel. False after telling the user of an automation error: the command
// then makes no more texts.
template <typename Step>
bool withExcelErrorsShown(Step step) {
  try {
    step();
    return true;
  } catch (CException* e) {
    CString text;
    text.Format(pluginString(IDS_MCELL_EXCEL_ERROR), takeExceptionText(e, IDS_UNKNOWN_ERROR).GetString());
    messageOverHost(text, MB_OK, nullptr);
  } catch (const _com_error& e) {
    CString text;
    text.Format(pluginString(IDS_MCELL_EXCEL_ERROR), e.ErrorMessage());
    messageOverHost(text, MB_OK, nullptr);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    messageOverHost(pluginString(IDS_MCELL_EXCEL_UNKNOWN_ERROR), MB_OK, nullptr);
  }
  return false;
}

// One multiline text holding the cell's field, dragged into place; a cancelled drag erases it.
// The drag's result: RTCAN when the user pressed Escape.
int placeCellField(const CString& code) {
  auto* text = new AcDbMText();
  if (appendToCurrentSpace(text) != Acad::eOk) {
    delete text;
    return RTERROR;
  }
  const AcDbObjectId textId = text->objectId();
  auto* field = new AcDbField(code, true);
  field->setEvaluationOption(AcDbField::kAutomatic);
  AcDbObjectId fieldId;
  if (text->setField(_T("TEXT"), field, fieldId) != Acad::eOk) {
    // A text without its field shows nothing of the cell: it is not left behind.
    delete field;
    text->erase();
    text->close();
    return RTERROR;
  }
  field->evaluate(AcDbField::kAutomatic, acdbHostApplicationServices()->workingDatabase());
  field->close();
  text->close();
  return dragEntityIntoPlace(textId, pluginString(IDS_MCELL_INSERTION_POINT), AcGePoint3d(0, 0, 0));
}

// The cells are taken one at a time, each name read just before its text is made, so that the
// first drag comes at once and nothing grows with the selection's size. Escape at a drag ends
// the command; Enter leaves that cell out. Excel stays held (with names) until the last cell.
void placeCellFields(const std::vector<CSelectionItem>& items, bool useNames, const CString& workbook,
                     const CString& fullWorkbook, const CString& worksheet) {
  ExcelHold hold(useNames);
  if (useNames && !withExcelErrorsShown([&] { holdDialogSheet(fullWorkbook, worksheet); })) return;
  CSelectionCursor cursor(items);
  CString reference;
  while (cursor.Next(reference)) {
    CString cell = reference;
    if (useNames && !withExcelErrorsShown([&] { cell = getCellNameOrAddress(worksheet, reference); })) return;
    if (cell.IsEmpty() || breaksFieldCode(cell)) continue;
    if (placeCellField(multiCellFieldCode(workbook, worksheet, cell)) == RTCAN) return;
  }
}

void makeFields() {
  CMultiExcelCellFieldsDialog dialog(acedGetAcadFrame());
  if (dialog.DoModal() != IDOK) return;
  // A code that the workbook or sheet would break is never made.
  if (!acceptFieldCodeText(nullptr, dialog.m_workbook) || !acceptFieldCodeText(nullptr, dialog.m_worksheet))
    return;
  const std::vector<CSelectionItem> items = splitSelectionAddress(dialog.m_selection);
  reportUnreadableRanges(items);
  if (!acceptCellCount(countSelectionCells(items))) return;
  placeCellFields(items, dialog.m_useCellNames != 0, dialog.m_workbook, dialog.FullWorkbook(),
                  dialog.m_worksheet);
}
}  // namespace

CString getCellNameOrAddress(const CString& /*worksheet*/, const CString& reference) {
  CString name = definedNameOf(reference);
  if (!name.IsEmpty()) return name;
  CString question;
  question.Format(pluginString(IDS_MCELL_NO_NAME), reference.GetString());
  return informOverHost(question, MB_YESNO) == IDYES ? reference : CString();
}

CString multiCellFieldCode(const CString& workbook, const CString& worksheet, const CString& cell) {
  return buildExcelCellFieldCode(workbook, worksheet, cell);
}

void multiCellFieldsCommand() {
  CModuleResources resources;
  try {
    makeFields();
  } catch (CException* e) {
    acutPrintf(pluginString(IDS_MCELL_ERROR), takeExceptionText(e, IDS_UNKNOWN_ERROR).GetString());
    ExcelUtils::Release();
  } catch (const _com_error& e) {
    acutPrintf(pluginString(IDS_MCELL_ERROR), e.ErrorMessage());
    ExcelUtils::Release();
  } catch (...) {
    acutPrintf(pluginString(IDS_MCELL_ERROR), pluginString(IDS_UNKNOWN_ERROR).GetString());
    ExcelUtils::Release();
  }
}
#else
void multiCellFieldsCommand() {}
#endif
