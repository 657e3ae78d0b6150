// The text file option page.
#include "AsdkTextFileFieldOptionDialog.h"
#include "HostText.h"
#include "FieldCodeText.h"
#include "PathTypeChoice.h"
#include "RegistrySettings.h"
#include "TallyverApp.h"
#include "TextFileField.h"
#include "afxdlgs.h"
#include "resource.h"

namespace {
// CFileDialog filter: description and patterns split by '|', the list ended by '||'.
constexpr LPCTSTR kTextFileFilter = _T("Text Files(*.prn;*.txt;*.csv)|*.prn;*.txt;*.csv||");

#ifdef TALLYVER_R16
// Each release answers its own recent-files button; OnInitDialog hides the other.
constexpr int kRecentFilesButton = IDC_RECENT_FILES_R16;
constexpr int kOtherRecentFilesButton = IDC_RECENT_FILES;
#else
constexpr int kRecentFilesButton = IDC_RECENT_FILES;
constexpr int kOtherRecentFilesButton = IDC_RECENT_FILES_R16;
#endif
}  // namespace

// Every recent-file menu item reaches OnRecentFile, which tells them apart by nID.
BEGIN_MESSAGE_MAP(AsdkTextFileFieldOptionDialog, AsdkFieldOptionDialog)
ON_BN_CLICKED(IDC_BROWSE, &AsdkTextFileFieldOptionDialog::OnBnClickedBrowse)
ON_BN_CLICKED(kRecentFilesButton, &AsdkTextFileFieldOptionDialog::OnBnClickedRecentFiles)
ON_COMMAND_RANGE(ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST, &AsdkTextFileFieldOptionDialog::OnRecentFile)
ON_EN_CHANGE(IDC_FILE_PATH, &AsdkTextFileFieldOptionDialog::OnEnChangePath)
ON_CBN_SELCHANGE(IDC_PATH_TYPE, &AsdkTextFileFieldOptionDialog::OnCbnSelchangePathType)
END_MESSAGE_MAP()

AsdkTextFileFieldOptionDialog::AsdkTextFileFieldOptionDialog(CAcFdUiFieldDialogHook* pDialogHook,
                                                             CAcFdUiFieldDialog* pFieldDlg,
                                                             HINSTANCE hDialogResource)
    : AsdkFieldOptionDialog(pDialogHook, pFieldDlg, IDD_TEXT_FILE_OPTIONS, hDialogResource),
      m_recentFiles(0, TvReg::kTextFileRecentKey, TvReg::kRecentEntryFormat, TvReg::kRecentEntryCount,
                    TvReg::kRecentDisplayLength) {}

AsdkTextFileFieldOptionDialog::~AsdkTextFileFieldOptionDialog() = default;

void AsdkTextFileFieldOptionDialog::DoDataExchange(CDataExchange* pDX) {
  AsdkFieldOptionDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PATH_TYPE, m_pathTypeList);
  DDX_Control(pDX, IDC_FILE_PATH, m_pathEdit);
}

// The list saved by WriteList is read, so the menu shows earlier choices.
BOOL AsdkTextFileFieldOptionDialog::OnInitDialog() {
  AsdkFieldOptionDialog::OnInitDialog();
  // One template serves both releases: each shows its own recent-files button.
  if (CWnd* other = GetDlgItem(kOtherRecentFilesButton)) other->ShowWindow(SW_HIDE);
  fillPathTypeList(m_pathTypeList);
  m_recentFiles.ReadList();
  return TRUE;
}

// Empty until the edit exists, so early code requests get an empty path.
CString AsdkTextFileFieldOptionDialog::PathText() const {
  CString path;
  if (m_pathEdit.m_hWnd) m_pathEdit.GetWindowText(path);
  return path;
}

void AsdkTextFileFieldOptionDialog::OnBnClickedBrowse() {
  // An open-file dialog. A chosen path the field code cannot carry is refused before the edit or
  // the list changes; an accepted one is saved to the list at once.
  CFileDialog dlg(TRUE, nullptr, nullptr, 0, kTextFileFilter, this, 0, TRUE);
  if (dlg.DoModal() != IDOK) return;
  const CString path = dlg.GetPathName();
  if (!acceptFieldCodeText(this, path)) return;
  // The edit's change notification checks the path and refreshes the code.
  m_pathEdit.SetWindowText(path);
  m_recentFiles.Add(path);
  m_recentFiles.WriteList();
}

void AsdkTextFileFieldOptionDialog::OnBnClickedRecentFiles() {
  TrackRecentFilesMenu(m_recentFiles, kRecentFilesButton);
}

void AsdkTextFileFieldOptionDialog::OnRecentFile(UINT nID) {
  // A command outside the list, or a refused entry, leaves the path as it was.
  const int index = ChosenRecentFile(m_recentFiles, nID);
  if (index < 0 || !acceptFieldCodeText(this, m_recentFiles[index])) return;
  m_pathEdit.SetWindowText(m_recentFiles[index]);
  RefreshCodeThroughHook();
}

void AsdkTextFileFieldOptionDialog::OnEnChangePath() {
  const CString path = PathText();
  // A typed path that breaks the code is told once, as it starts to; the code leaves it out.
  const bool breaks = breaksFieldCode(path);
  // m_pathBreaksCode still holds the previous change's state, so the message comes only on the
  // change from fitting to breaking: typing "%" then "<" warns once, at "<". A breaking path skips
  // the relative-path check.
  if (!m_loading && breaks && !m_pathBreaksCode)
    acceptFieldCodeText(this, path);
  else if (!m_loading && !breaks)
    checkRelativePath(this, m_pathTypeList, path);
  m_pathBreaksCode = breaks;
  RefreshCodeThroughHook();
}

void AsdkTextFileFieldOptionDialog::OnCbnSelchangePathType() {
  // The relative-path check runs only for an accepted choice; the code refreshes either way.
  if (acceptPathTypeChoice(this, m_pathTypeList)) checkRelativePath(this, m_pathTypeList, PathText());
  RefreshCodeThroughHook();
}

CString AsdkTextFileFieldOptionDialog::BuildFieldCode() {
  // No message from here: the hook builds the code on every refresh.
  const CString path = PathText();
  // Before the combo exists, the path goes in as typed.
  return buildTextFileCode(m_pathTypeList.m_hWnd ? pathForCode(m_pathTypeList, path) : path);
}

int AsdkTextFileFieldOptionDialog::LoadField(AcDbField* pField) {
  if (!pField) return 0;
  AcValue data;
  // Without the evaluator's data the page opens empty, still as loaded.
  if (pField->getData(fieldDataKey(kTextFileEvaluatorId), &data) != Acad::eOk) return kLoaded;
  CString stored;
  if (data.dataType() != AcValue::kString || !getValueString(data, stored)) return kWrongType;
  // The path as stored, blanks and all: a file's name may begin with one.
  const CTextFileLoad load = loadTextFilePath(stored);
  // m_loading stays set while SetWindowText fires the change handler, so a loaded path skips its
  // messages; m_pathBreaksCode is still updated.
  m_loading = true;
  // A full path leaves the path type selection as it was.
  if (load.relative) m_pathTypeList.SetCurSel(kRelativePathType);
  m_pathEdit.SetWindowText(load.path);
  m_loading = false;
  RefreshCodeThroughHook();
  return kLoaded;
}
