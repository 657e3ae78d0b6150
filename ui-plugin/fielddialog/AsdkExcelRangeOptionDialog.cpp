// The Excel cell option page.
#include "AsdkExcelRangeOptionDialog.h"
#include "HostText.h"
#include "ExcelUtils.h"
#include "HostMessages.h"
#include "PageMessages.h"
#include "afxdlgs.h"
#include "PathTypeChoice.h"
#include "RegistrySettings.h"
#include "TallyverApp.h"
#include "atltime.h"
#include "resource.h"
#include "shlwapi.h"

namespace {
// What LoadField answers for a relative path with no saved drawing to be relative to.
constexpr int kUnresolvedPath = 16;

#ifdef TALLYVER_R16
// Release 16 laid the page out with its own ids for these two.
constexpr int kSheetEdit = IDC_WORKSHEET_R16;
constexpr int kRecentFilesButton = IDC_RECENT_FILES_R16;
#else
// OnInitDialog hides the controls of the layout that is not in use, so the message map and DDX
// need only these two names.
constexpr int kSheetEdit = IDC_WORKSHEET;
constexpr int kRecentFilesButton = IDC_RECENT_FILES;
#endif

// The range at a reference or a defined name of the sheet (owned).
LPDISPATCH worksheetRange(COleDispatchDriver& sheet, const CString& cell) {
  // Range takes two optional arguments. Only the first, the cell text, is given, and the second is
  // passed as missing. The caller wraps the returned dispatch in a COleDispatchDriver, which
  // releases it.
  static BYTE params[] = VTS_VARIANT VTS_VARIANT;
  COleVariant cell1(cell);
  LPDISPATCH range = nullptr;
  sheet.InvokeHelper(ExcelDispId::kRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &range, params,
                     static_cast<const VARIANT*>(&cell1), &g_missingArgument);
  return range;
}

LPDISPATCH activeCell() {
  // This reads the application object held by ExcelUtils, so it is meaningful only between a
  // successful Connect and Release.
  return getObjectProperty(ExcelUtils::s_application, ExcelDispId::kActiveCell);
}

#ifndef TALLYVER_R16
// A sheet name as a reference needs it: quoted unless it is letters, digits and underscores.
CString sheetInReference(const CString& sheet) {
  // An empty name counts as not plain and becomes "''". For example, "Data_2" stays as it is,
  // "Sheet 1" becomes "'Sheet 1'" and "Bob's" becomes "'Bob''s'".
  bool plain = !sheet.IsEmpty();
  for (int i = 0; i < sheet.GetLength() && plain; ++i) plain = _istalnum(sheet[i]) || sheet[i] == _T('_');
  if (plain) return sheet;
  CString quoted = sheet;
  quoted.Replace(_T("'"), _T("''"));
  return _T("'") + quoted + _T("'");
}
#endif
}  // namespace

// Commands from the recent files pop-up arrive as one ID range and go to OnRecentFile.
BEGIN_MESSAGE_MAP(AsdkExcelRangeOptionDialog, AsdkFieldOptionDialog)
ON_BN_CLICKED(IDC_BROWSE, &AsdkExcelRangeOptionDialog::OnBnClickedBrowse)
ON_BN_CLICKED(kRecentFilesButton, &AsdkExcelRangeOptionDialog::OnBnClickedRecentFiles)
ON_COMMAND_RANGE(ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST, &AsdkExcelRangeOptionDialog::OnRecentFile)
#ifndef TALLYVER_R16
ON_BN_CLICKED(IDC_USE_CELL_NAME, &AsdkExcelRangeOptionDialog::OnBnClickedUseCellName)
#endif
ON_BN_CLICKED(IDC_GET_ACTIVE_CELL, &AsdkExcelRangeOptionDialog::OnBnClickedGetActiveCell)
ON_EN_CHANGE(IDC_FILE_PATH, &AsdkExcelRangeOptionDialog::OnEnChangePath)
ON_EN_CHANGE(IDC_EXCEL_COLUMN, &AsdkExcelRangeOptionDialog::OnEnChangeRefreshCode)
ON_EN_CHANGE(IDC_EXCEL_ROW, &AsdkExcelRangeOptionDialog::OnEnChangeRefreshCode)
ON_CBN_SELCHANGE(IDC_PATH_TYPE, &AsdkExcelRangeOptionDialog::OnCbnSelchangePathType)
END_MESSAGE_MAP()

AsdkExcelRangeOptionDialog::AsdkExcelRangeOptionDialog(CAcFdUiFieldDialogHook* pDialogHook,
                                                       CAcFdUiFieldDialog* pFieldDlg,
                                                       HINSTANCE hDialogResource)
    : AsdkFieldOptionDialog(pDialogHook, pFieldDlg, IDD_EXCEL_CELL_OPTIONS, hDialogResource),
      m_recentFiles(0, TvReg::kExcelCellRecentKey, TvReg::kRecentEntryFormat, TvReg::kRecentEntryCount,
                    TvReg::kRecentDisplayLength) {}

// The members are filled only by UpdateData. Most handlers read the controls through Text()
// instead, so a member can lag behind its box.
void AsdkExcelRangeOptionDialog::DoDataExchange(CDataExchange* pDX) {
  AsdkFieldOptionDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PATH_TYPE, m_pathType);
  DDX_Text(pDX, IDC_FILE_PATH, m_path);
  DDX_Text(pDX, kSheetEdit, m_sheet);
  DDX_Text(pDX, IDC_EXCEL_COLUMN, m_column);
  DDX_Text(pDX, IDC_EXCEL_ROW, m_row);
#ifndef TALLYVER_R16
  DDX_Text(pDX, IDC_CELL_NAME, m_cellName);
  DDX_Check(pDX, IDC_USE_CELL_NAME, m_useCellName);
#endif
}

BOOL AsdkExcelRangeOptionDialog::OnInitDialog() {
  AsdkFieldOptionDialog::OnInitDialog();
#ifdef TALLYVER_R16
  const int hidden[] = {IDC_WORKSHEET, IDC_RECENT_FILES, IDC_USE_CELL_NAME, IDC_CELL_NAME};
#else
  const int hidden[] = {IDC_WORKSHEET_R16, IDC_RECENT_FILES_R16};
#endif
  // GetDlgItem returns null when the template lacks an id, and such an id is skipped.
  for (int id : hidden)
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  fillPathTypeList(m_pathType);
  m_recentFiles.ReadList();
  UpdateCellNameMode();
  // The hook gets the empty page's code at once, before the user has changed anything.
  RefreshCodeThroughHook();
  return TRUE;
}

CString AsdkExcelRangeOptionDialog::Text(int id) const {
  CString text;
  // Before the window exists this returns an empty string, so BuildFieldCode can run without
  // controls.
  if (m_hWnd) GetDlgItemText(id, text);
  return text;
}

void AsdkExcelRangeOptionDialog::SetText(int id, const CString& text) {
  SetDlgItemText(id, text);
}

CString AsdkExcelRangeOptionDialog::BuildFieldCode() {
  CExcelCellChoices choices;
  const CString fullPath = Text(IDC_FILE_PATH);
  // pathForCode reads the path type combo, so without a window the path is taken unconverted.
  choices.path = m_hWnd ? pathForCode(m_pathType, fullPath) : fullPath;
  choices.sheet = Text(kSheetEdit);
  choices.column = Text(IDC_EXCEL_COLUMN);
  choices.row = Text(IDC_EXCEL_ROW);
#ifndef TALLYVER_R16
  // The cell name applies only while the box is checked; without a window it is off.
  choices.useCellName = m_hWnd && IsDlgButtonChecked(IDC_USE_CELL_NAME) == BST_CHECKED;
  choices.cellName = Text(IDC_CELL_NAME);
#endif
  return buildExcelCellCode(choices);
}

void AsdkExcelRangeOptionDialog::UpdateCellNameMode() {
#ifndef TALLYVER_R16
  // Naming the cell and giving column and row exclude each other: one side's boxes are enabled and
  // the other's disabled.
  const bool byName = IsDlgButtonChecked(IDC_USE_CELL_NAME) == BST_CHECKED;
  if (CWnd* column = GetDlgItem(IDC_EXCEL_COLUMN)) column->EnableWindow(!byName);
  if (CWnd* row = GetDlgItem(IDC_EXCEL_ROW)) row->EnableWindow(!byName);
  if (CWnd* name = GetDlgItem(IDC_CELL_NAME)) name->EnableWindow(byName);
#endif
}

void AsdkExcelRangeOptionDialog::ShowPath(const CString& path) {
  // SetDlgItemText raises EN_CHANGE before it returns. The flag makes OnEnChangePath ignore that
  // notification, so the page's own path change neither clears the cell boxes nor refreshes the
  // code.
  m_settingPath = true;
  SetText(IDC_FILE_PATH, path);
  m_settingPath = false;
  m_path = path;
}

void AsdkExcelRangeOptionDialog::ClearCellBoxes() {
  SetText(kSheetEdit, CString());
  SetText(IDC_EXCEL_COLUMN, CString());
  SetText(IDC_EXCEL_ROW, CString());
  m_sheet.Empty();
  m_column.Empty();
  m_row.Empty();
  m_cellName.Empty();
  // Forgetting the source workbook matters because OnEnChangePath compares typed paths against
  // m_boxesWorkbook.
  m_boxesWorkbook.Empty();
#ifndef TALLYVER_R16
  SetText(IDC_CELL_NAME, CString());
  m_useCellName = 0;
  CheckDlgButton(IDC_USE_CELL_NAME, BST_UNCHECKED);
  UpdateCellNameMode();
#endif
}

bool AsdkExcelRangeOptionDialog::AcceptName(const CString& name) {
  // A name is accepted unless breaksFieldCode reports it. A refused name is shown in the message.
  if (!breaksFieldCode(name)) return true;
  CString text;
  text.Format(pluginString(IDS_NAME_BREAKS_FIELD_CODE), name.GetString());
  pageMessageBox(this, text);
  return false;
}

void AsdkExcelRangeOptionDialog::ReportError(CException* e, UINT fallbackId) {
  pageMessageBox(this, takeExceptionText(e, fallbackId));
}

void AsdkExcelRangeOptionDialog::SetCellFromRange(COleDispatchDriver& range) {
  // Excel gives the column as a number and the row as a long. The column is converted to letters
  // and the row written in decimal.
  m_column = ExcelUtils::ColumnToLetters(getLongProperty(range, ExcelDispId::kRangeColumn));
  m_row.Format(_T("%ld"), static_cast<long>(getLongProperty(range, ExcelDispId::kRangeRow)));
  SetText(IDC_EXCEL_COLUMN, m_column);
  SetText(IDC_EXCEL_ROW, m_row);
}

void AsdkExcelRangeOptionDialog::SetCellNameFromRange(COleDispatchDriver& range) {
  // The name box is always rewritten. It is left empty when the range has no name or the name is
  // refused.
  m_cellName.Empty();
#ifndef TALLYVER_R16
  try {
    COleVariant name;
    range.InvokeHelper(ExcelDispId::kName, DISPATCH_PROPERTYGET, VT_VARIANT, &name, VTS_NONE);
    if (name.vt == VT_DISPATCH && name.pdispVal) {
      // FALSE keeps the driver from releasing the Name object, which the COleVariant still owns
      // and releases.
      COleDispatchDriver nameObject(name.pdispVal, FALSE);
      CString text = getTextProperty(nameObject, ExcelDispId::kName);
      if (AcceptName(text)) m_cellName = text;
    }
  } catch (COleDispatchException* e) {
    // A cell without a name: Excel answers with an error.
    e->Delete();
  } catch (COleException* e) {
    e->Delete();
  }
  SetText(IDC_CELL_NAME, m_cellName);
#else
  (void)range;
#endif
}

int AsdkExcelRangeOptionDialog::AddRandomCellName(COleDispatchDriver& workbook) {
#ifdef TALLYVER_R16
  (void)workbook;
  return 0;
#else
  // A name is created only when the box is empty, so a cell that already has one gives 1 without
  // calling Excel.
  if (Text(IDC_CELL_NAME).IsEmpty()) {
    // The suffix is two digits each of year, month, day, hour, minute and second of the current
    // time.
    CString name = _T("TV_") + CTime::GetCurrentTime().Format(_T("%y%m%d%H%M%S"));
    CString refersTo;
    // The name refers to an absolute cell. For example, sheet "Sheet 1", column "B" and row "7"
    // give "='Sheet 1'!$B$7".
    refersTo.Format(_T("=%s!$%s$%s"), sheetInReference(Text(kSheetEdit)).GetString(),
                    Text(IDC_EXCEL_COLUMN).GetString(), Text(IDC_EXCEL_ROW).GetString());
    try {
      COleDispatchDriver names(getObjectProperty(workbook, ExcelDispId::kNames));
      static BYTE params[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
          VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
      COleVariant nameArg(name), refersToArg(refersTo);
      const VARIANT* m = &g_missingArgument;
      LPDISPATCH added = nullptr;
      // Names.Add takes eleven optional arguments. Only Name and RefersTo are given, and the other
      // nine are passed as missing.
      names.InvokeHelper(ExcelDispId::kAdd, DISPATCH_METHOD, VT_DISPATCH, &added, params,
                         static_cast<const VARIANT*>(&nameArg), static_cast<const VARIANT*>(&refersToArg), m,
                         m, m, m, m, m, m, m, m);
      if (added) {
        // Only the page's copy of the name is kept, so the returned Name object is released at
        // once.
        added->Release();
        m_cellName = name;
        SetText(IDC_CELL_NAME, name);
      }
    } catch (CException* e) {
      ReportError(e, IDS_CANNOT_ADD_CELL_NAME);
    } catch (...) {
      pageMessageBox(this, pluginString(IDS_CANNOT_ADD_CELL_NAME));
    }
  }
  // The answer comes from the box, so it also reflects a name the box already held.
  return Text(IDC_CELL_NAME).IsEmpty() ? 0 : 1;
#endif
}

void AsdkExcelRangeOptionDialog::TakeActiveCellOfWorkbook() {
  // s_worksheet is the sheet ExcelUtils holds after Connect. A refused sheet name leaves the sheet
  // box empty.
  CString sheet = getTextProperty(ExcelUtils::s_worksheet, ExcelDispId::kName);
  if (!AcceptName(sheet)) sheet.Empty();
  m_sheet = sheet;
  SetText(kSheetEdit, sheet);
  COleDispatchDriver cell(activeCell());
  SetCellFromRange(cell);
  SetCellNameFromRange(cell);
  // The boxes are marked as belonging to the path now shown, so OnEnChangePath keeps them while
  // that path is unchanged.
  m_boxesWorkbook = Text(IDC_FILE_PATH);
}

void AsdkExcelRangeOptionDialog::OpenChosenWorkbook(const CString& path) {
  // The old workbook's sheet and cell go first: they never stand beside the new path.
  ShowPath(path);
  ClearCellBoxes();
  try {
    // Excel is released even after a failed connect or an exception.
    if (ExcelUtils::Connect(1, path, 1, 0)) TakeActiveCellOfWorkbook();
  } catch (CException* e) {
    ReportError(e, 0);
  }
  ExcelUtils::Release();
  // The relative path check runs on the full path, after Excel is released.
  checkRelativePath(this, m_pathType, path);
  RefreshCodeThroughHook();
}

void AsdkExcelRangeOptionDialog::OnBnClickedBrowse() {
#ifdef TALLYVER_R16
  const TCHAR* filter = _T("Microsoft Excel Files(*.xls)|*.xls||");
#else
  const TCHAR* filter = _T("Microsoft Excel Files(*.xls;*.xlsx)|*.xls;*.xlsx|All Files(*.*)|*.*||");
#endif
  // RunModal loads the file dialog with the plugin's resources.
  CFileDialog dlg(TRUE, _T("*.xls;*.xlsx"), nullptr, OFN_HIDEREADONLY, filter, this, 0, TRUE);
  if (RunModal(dlg) != IDOK) return;
  const CString path = dlg.GetPathName();
  // The chosen path is stored in the recent list and written back before Excel opens it.
  m_recentFiles.Add(path);
  m_recentFiles.WriteList();
  OpenChosenWorkbook(path);
}

void AsdkExcelRangeOptionDialog::OnBnClickedRecentFiles() {
  TrackRecentFilesMenu(m_recentFiles, kRecentFilesButton);
}

void AsdkExcelRangeOptionDialog::OnRecentFile(UINT nID) {
  // Returns -1 for a command outside the list or an empty entry, and then nothing happens.
  const int index = ChosenRecentFile(m_recentFiles, nID);
  if (index < 0) return;
  const CString path = m_recentFiles[index];
  if (PathFileExists(path)) {
    OpenChosenWorkbook(path);
    return;
  }
  // A recent workbook that no longer exists is still shown with empty cell boxes and a message.
  // The code is refreshed with its path but no cell.
  ShowPath(path);
  ClearCellBoxes();
  CString text;
  text.Format(pluginString(IDS_CANNOT_FIND_FILE), path.GetString());
  pageMessageBox(this, text);
  checkRelativePath(this, m_pathType, path);
  RefreshCodeThroughHook();
}

void AsdkExcelRangeOptionDialog::OnBnClickedGetActiveCell() {
  // Reading the boxes first makes m_useCellName follow the checkbox before it is tested below.
  if (!UpdateData(TRUE)) return;
  try {
    if (!ExcelUtils::Connect(1, nullptr, 0, 0)) return;
    COleDispatchDriver cell(activeCell());
    SetCellFromRange(cell);
    // The path is taken from the workbook's full name through ShowPath, so the cell boxes just
    // filled are not cleared by the path's change notification.
    ShowPath(getTextProperty(ExcelUtils::s_workbook, ExcelDispId::kFullName));
    CString sheet = getTextProperty(ExcelUtils::s_worksheet, ExcelDispId::kName);
    if (!AcceptName(sheet)) sheet.Empty();
    m_sheet = sheet;
    SetText(kSheetEdit, sheet);
    // m_path was just set by ShowPath, so the boxes belong to that workbook.
    m_boxesWorkbook = m_path;
    SetCellNameFromRange(cell);
#ifndef TALLYVER_R16
    // Naming the cell was requested, but the active cell has no name.
    if (m_useCellName && m_cellName.IsEmpty()) {
      // No means no name: the cell is then given by column and row.
      if (pageMessageBox(this, pluginString(IDS_ADD_RANDOM_CELL_NAME), MB_YESNO | MB_ICONINFORMATION) !=
              IDYES ||
          !AddRandomCellName(ExcelUtils::s_workbook)) {
        m_useCellName = 0;
        CheckDlgButton(IDC_USE_CELL_NAME, BST_UNCHECKED);
        UpdateCellNameMode();
      }
    }
#endif
  } catch (CException* e) {
    ReportError(e, IDS_UNKNOWN_ERROR);
  } catch (...) {
    pageMessageBox(this, pluginString(IDS_UNKNOWN_ERROR));
  }
  // Excel is released on every path that reaches here, including after an exception.
  ExcelUtils::Release();
  checkRelativePath(this, m_pathType, Text(IDC_FILE_PATH));
  RefreshCodeThroughHook();
}

void AsdkExcelRangeOptionDialog::OnBnClickedUseCellName() {
#ifndef TALLYVER_R16
  // The checkbox state comes in through m_useCellName; an unnamed cell may be named in Excel when
  // the user agrees.
  if (!UpdateData(TRUE)) return;
  if (m_useCellName && m_cellName.IsEmpty() &&
      pageMessageBox(this, pluginString(IDS_ADD_RANDOM_CELL_NAME), MB_YESNO | MB_ICONINFORMATION) == IDYES) {
    try {
      if (ExcelUtils::Connect(1, nullptr, 0, 0)) AddRandomCellName(ExcelUtils::s_workbook);
    } catch (CException* e) {
      ReportError(e, IDS_UNKNOWN_ERROR);
    } catch (...) {
      pageMessageBox(this, pluginString(IDS_UNKNOWN_ERROR));
    }
    ExcelUtils::Release();
  }
  // The checkbox follows the name box: it stays checked only when a name exists.
  if (Text(IDC_CELL_NAME).IsEmpty()) {
    m_useCellName = 0;
    CheckDlgButton(IDC_USE_CELL_NAME, BST_UNCHECKED);
  } else {
    RefreshCodeThroughHook();
  }
  // The enabled boxes are reset after either outcome.
  UpdateCellNameMode();
#endif
}

void AsdkExcelRangeOptionDialog::OnEnChangePath() {
  // Ignores the change notifications caused by ShowPath.
  if (m_settingPath) return;
  const CString typed = Text(IDC_FILE_PATH);
  // The sheet and cell came from another workbook: they do not name a cell of this one.
  if (typed.CompareNoCase(m_boxesWorkbook) != 0 &&
      (!Text(kSheetEdit).IsEmpty() || !Text(IDC_EXCEL_COLUMN).IsEmpty() || !Text(IDC_EXCEL_ROW).IsEmpty() ||
       !m_cellName.IsEmpty()))
    ClearCellBoxes();
  m_path = typed;
  checkRelativePath(this, m_pathType, typed);
  RefreshCodeThroughHook();
}

void AsdkExcelRangeOptionDialog::OnEnChangeRefreshCode() {
  // Column and row edits change the code directly.
  RefreshCodeThroughHook();
}

void AsdkExcelRangeOptionDialog::OnCbnSelchangePathType() {
  // A refused path type change leaves the code as it was.
  if (!acceptPathTypeChoice(this, m_pathType)) return;
  checkRelativePath(this, m_pathType, Text(IDC_FILE_PATH));
  RefreshCodeThroughHook();
}

int AsdkExcelRangeOptionDialog::LoadField(AcDbField* pField) {
  // Returns 0 for no field, for data that is missing or not a string, or for code that cannot be
  // split. Returns kUnresolvedPath when a relative path stays relative after resolving.
  if (!pField) return 0;
  AcValue data;
  CString text;
  if (pField->getData(fieldDataKey(kExcelCellEvaluatorId), &data) != Acad::eOk ||
      data.dataType() != AcValue::kString || !getValueString(data, text))
    return 0;
  CString path, sheet, cell;
  if (!splitExcelCellCode(text, path, sheet, cell)) return 0;
  bool relative = false;
  if (PathIsRelative(path)) {
    const CString full = resolveRelativeToDrawing(path);
    if (PathIsRelative(full)) return kUnresolvedPath;
    path = full;
    relative = true;
  }
  CExcelCellChoices choices;
  // The cell part of the code fills column and row, or the cell name with its flag.
  readExcelCellPart(cell, &choices);
#ifdef TALLYVER_R16
  // Release 16 has no cell names: a named cell is taken again by the user.
  choices.useCellName = false;
#endif
  // ShowPath keeps the load from clearing the boxes it is about to fill.
  ShowPath(path);
  if (relative) m_pathType.SetCurSel(kRelativePathType);
  m_sheet = sheet;
  SetText(kSheetEdit, sheet);
  // The loaded boxes are tied to the loaded path, so a later path edit clears them.
  m_boxesWorkbook = path;
  m_column = choices.column;
  m_row = choices.row;
  SetText(IDC_EXCEL_COLUMN, m_column);
  SetText(IDC_EXCEL_ROW, m_row);
#ifndef TALLYVER_R16
  m_cellName = choices.cellName;
  SetText(IDC_CELL_NAME, m_cellName);
  m_useCellName = choices.useCellName ? 1 : 0;
  CheckDlgButton(IDC_USE_CELL_NAME, m_useCellName ? BST_CHECKED : BST_UNCHECKED);
  UpdateCellNameMode();
#endif

  // Excel shows the field's cell; a workbook that is gone starts no Excel.
  if (PathFileExists(path)) {
    try {
      // The workbook is opened, its sheet activated and the code's cell selected in Excel.
      if (ExcelUtils::Connect(1, path, 1, 0) && ExcelUtils::ActivateWorksheet(sheet)) {
        COleDispatchDriver range(worksheetRange(ExcelUtils::s_worksheet, cell));
        COleVariant selected;
        range.InvokeHelper(ExcelDispId::kRangeSelect, DISPATCH_METHOD, VT_VARIANT, &selected, VTS_NONE);
        // For a named cell the column and row are read back from Excel; for a column and row, the
        // cell's name is looked up.
        if (choices.useCellName)
          SetCellFromRange(range);
        else
          SetCellNameFromRange(range);
      }
    } catch (CException* e) {
      ReportError(e, 0);
    }
    ExcelUtils::Release();
  }
  // The hook gets the code of the loaded values, whether or not Excel was reached.
  RefreshCodeThroughHook();
  return kLoaded;
}
