// The dialog of the multi-cell command and its two helpers on Excel's selection and the path.
#include "MultiExcelCellFieldsDialog.h"

#include "ExcelUtils.h"
#include "HostMessages.h"
#include "PageMessages.h"
#include "PathTypeChoice.h"
#include "comdef.h"
#include "rxmfcapi.h"

// The three outputs are emptied before anything is read, and read turns 1 only after all three
// properties have come back. An automation exception part-way through is shown in a message box
// and leaves read at 0.
int readExcelSelection(CString& workbook, CString& worksheet, CString& selection) {
  workbook.Empty();
  worksheet.Empty();
  selection.Empty();
  int read = 0;
  try {
    // A failure to attach gets its own message asking for Excel. Having no active sheet is not
    // reported here; it only leaves read at 0.
    if (ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0)) {
      if (ExcelUtils::EnsureActiveSheet()) {
        workbook = getTextProperty(ExcelUtils::s_workbook, ExcelDispId::kFullName);
        worksheet = getTextProperty(ExcelUtils::s_worksheet, ExcelDispId::kName);
        selection = ExcelUtils::GetSelectionAddress();
        read = 1;
      }
    } else {
      messageOverHost(pluginString(IDS_MCELL_START_EXCEL), MB_OK | MB_ICONINFORMATION,
                      pluginString(IDS_MESSAGE_TITLE));
    }
  } catch (CException* e) {
    AfxMessageBox(takeExceptionText(e, IDS_UNKNOWN_ERROR), MB_OK);
  } catch (const _com_error& e) {
    AfxMessageBox(e.ErrorMessage(), MB_OK);
  }
  // Reached after success and after either caught exception, so the dialog keeps no hold on Excel
  // between reads.
  ExcelUtils::Release();
  if (!read) {
    // Nothing half-read stays: a workbook without its sheet names no cell.
    workbook.Empty();
    worksheet.Empty();
    selection.Empty();
  }
  return read;
}

// Returns 0 without touching path when acceptPathTypeChoice refuses the current choice. With the
// full path type or an empty path it returns 1 and leaves path as it is. When
// makeRelativeToDrawing fails, path keeps its full form, the message names both the drawing and
// the path, and the list goes back to the full path type.
int toRelativePath(CWnd* parent, CComboBox& pathTypes, CString& path) {
  if (!acceptPathTypeChoice(parent, pathTypes)) return 0;
  if (!relativePathTypeSelected(pathTypes) || path.IsEmpty()) return 1;
  const CString drawing = currentDrawingPathName();
  CString relative;
  if (makeRelativeToDrawing(drawing, path, relative)) {
    path = relative;
    return 1;
  }
  CString text;
  text.Format(pluginString(IDS_RELATIVE_PATH_FAILED), drawing.GetString(), path.GetString());
  pageMessageBox(parent, text);
  pathTypes.SetCurSel(kFullPathType);
  return 0;
}

BEGIN_MESSAGE_MAP(CMultiExcelCellFieldsDialog, CDialog)
ON_BN_CLICKED(IDC_MCELL_GET_SELECTION, &CMultiExcelCellFieldsDialog::OnBnClickedGetSelectedRange)
ON_CBN_SELCHANGE(IDC_MCELL_PATH_TYPE, &CMultiExcelCellFieldsDialog::OnCbnSelchangePathType)
END_MESSAGE_MAP()

CMultiExcelCellFieldsDialog::CMultiExcelCellFieldsDialog(CWnd* pParent) : CDialog(IDD, pParent) {}

// m_fullWorkbook is not exchanged with any control, so only the code sets it and the user's edits
// never reach it.
void CMultiExcelCellFieldsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MCELL_WORKBOOK, m_workbook);
  DDX_Text(pDX, IDC_MCELL_WORKSHEET, m_worksheet);
  DDX_Text(pDX, IDC_MCELL_SELECTION, m_selection);
  DDX_Check(pDX, IDC_MCELL_USE_CELL_NAME, m_useCellNames);
  DDX_Control(pDX, IDC_MCELL_PATH_TYPE, m_pathTypes);
}

BOOL CMultiExcelCellFieldsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  fillPathTypeList(m_pathTypes);
  // The full path read goes into m_fullWorkbook and is copied to m_workbook. ApplyPathType is not
  // called here, so the first display is the full path as read.
  readExcelSelection(m_fullWorkbook, m_worksheet, m_selection);
  m_workbook = m_fullWorkbook;
  UpdateData(FALSE);
  return TRUE;
}

void CMultiExcelCellFieldsDialog::ReadSelection() {
  // A failed read also resets the list to the full path type, since empty texts leave nothing to
  // make relative.
  if (!readExcelSelection(m_fullWorkbook, m_worksheet, m_selection)) m_pathTypes.SetCurSel(kFullPathType);
  m_workbook = m_fullWorkbook;
  ApplyPathType();
}

void CMultiExcelCellFieldsDialog::ApplyPathType() {
  // Always from the full path: a path made relative is never made relative again, and the
  // full path type shows the full path.
  m_workbook = m_fullWorkbook;
  // The result is not needed: on failure toRelativePath has already switched the list to the full
  // path type and left m_workbook as the full path, which UpdateData then shows.
  if (relativePathTypeSelected(m_pathTypes)) toRelativePath(this, m_pathTypes, m_workbook);
  UpdateData(FALSE);
}

void CMultiExcelCellFieldsDialog::OnBnClickedGetSelectedRange() {
  // Pulls the user's edits and the check box first, so the read starts from the current dialog
  // state; it stops if the exchange fails.
  if (!UpdateData(TRUE)) return;
  ReadSelection();
}

void CMultiExcelCellFieldsDialog::OnCbnSelchangePathType() {
  if (!UpdateData(TRUE)) return;
  ApplyPathType();
}

void CMultiExcelCellFieldsDialog::Inform(UINT messageId) {
  pageMessageBox(this, pluginString(messageId));
}

// Only emptiness is checked, in the order workbook, sheet, selection. Each empty field gets its
// own message and keeps the dialog open. An address that does not parse is left for the command,
// which reports unreadable ranges.
void CMultiExcelCellFieldsDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_workbook.IsEmpty()) {
    Inform(IDS_MCELL_INVALID_WORKBOOK);
    return;
  }
  if (m_worksheet.IsEmpty()) {
    Inform(IDS_MCELL_INVALID_WORKSHEET);
    return;
  }
  if (m_selection.IsEmpty()) {
    Inform(IDS_MCELL_INVALID_SELECTION);
    return;
  }
  EndDialog(IDOK);
}
