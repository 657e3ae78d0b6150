// The Insert fields to drawings dialog. Field rows stay sorted by block name, then tag, and the
// drawing rows by path, all without case; every change to a list is written to the registry.
#include "InsertFieldsToDrawingsDialog.h"

#include "AcFdUi.h"
#include "ArxUtils.h"
#include "HostText.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "acedads.h"
#include "acutads.h"
#include "acutmem.h"
#include "dbapserv.h"
#include "dbfield.h"
#include "shlwapi.h"

namespace {
// Column indices of the field list, in the order OnInitDialog inserts the columns; each row's text
// is read back by these.
enum FieldColumn { kBlockColumn, kTagColumn, kCodeColumn };

// The host's file dialog lets the user choose several files with this flag.
constexpr int kMultipleFiles = 4096;

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CString fieldValueName(const CString& block, const CString& tag) {
  CString name;
  name.Format(TvReg::kBlockAttFieldNameFormat, block.GetString(), tag.GetString());
  return name;
}

// The registry path of a subkey under the company's key, as CRegistry::Enumerate takes it in the
// load methods.
CString fullKeyPath(LPCTSTR subkey) {
  CString path;
  path.Format(TvReg::kFullPathFormat, TvReg::kCompany, subkey);
  return path;
}
}  // namespace

BEGIN_MESSAGE_MAP(CInsertFieldsToDrawingsDialog, CDialog)
ON_CBN_DROPDOWN(IDC_IFD_TAG, &CInsertFieldsToDrawingsDialog::OnCbnDropdownTag)
ON_BN_CLICKED(IDC_IFD_FIELD_DIALOG, &CInsertFieldsToDrawingsDialog::OnBnClickedFieldDialog)
ON_BN_CLICKED(IDC_IFD_FIELD_ADD, &CInsertFieldsToDrawingsDialog::OnBnClickedAddField)
ON_BN_CLICKED(IDC_IFD_FIELD_REMOVE, &CInsertFieldsToDrawingsDialog::OnBnClickedRemoveField)
ON_BN_CLICKED(IDC_IFD_DRAWING_ADD, &CInsertFieldsToDrawingsDialog::OnBnClickedAddDrawings)
ON_BN_CLICKED(IDC_IFD_DRAWING_REMOVE, &CInsertFieldsToDrawingsDialog::OnBnClickedRemoveDrawings)
END_MESSAGE_MAP()

CInsertFieldsToDrawingsDialog::CInsertFieldsToDrawingsDialog(CWnd* pParent)
    : CDialog(IDD, pParent), m_fieldMap(10) {}

// Binds the combo boxes and lists as controls and only the field code edit as text, so
// m_strFieldCode holds the edit box's text only after UpdateData(TRUE) and shows a new value only
// after UpdateData(FALSE).
void CInsertFieldsToDrawingsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IFD_BLOCK, m_blockCombo);
  DDX_Control(pDX, IDC_IFD_TAG, m_tagCombo);
  DDX_Text(pDX, IDC_IFD_FIELD_CODE, m_strFieldCode);
  DDX_Control(pDX, IDC_IFD_FIELD_LIST, m_fieldList);
  DDX_Control(pDX, IDC_IFD_DRAWING_LIST, m_drawingList);
}

// Fills the block combo from the working database and sets up both lists. The stored rows then go
// through the same sorted insert the buttons use, so they come in sorted whatever order the
// registry gives.
BOOL CInsertFieldsToDrawingsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Blocks a user can list: no layouts, external references or anonymous blocks.
  SdStrObjIdList blocks;
  getBlockTableRecordIds(blocks, true, true, true, acdbHostApplicationServices()->workingDatabase());
  for (int i = 0; i < blocks.length(); ++i) {
    CString name;
    AcDbObjectId id;
    if (blocks.getAtIndex(i, name, id)) m_blockCombo.AddString(name);
  }
  const DWORD styles = LVS_EX_LABELTIP | LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
  m_fieldList.SetExtendedStyle(styles);
  m_fieldList.InsertColumn(kBlockColumn, resourceString(IDS_IFD_COLUMN_BLOCK), LVCFMT_LEFT, 100);
  m_fieldList.InsertColumn(kTagColumn, resourceString(IDS_IFD_COLUMN_TAG), LVCFMT_LEFT, 100);
  m_fieldList.InsertColumn(kCodeColumn, resourceString(IDS_IFD_COLUMN_CODE), LVCFMT_LEFT, 280);
  m_drawingList.SetExtendedStyle(styles);
  m_drawingList.InsertColumn(0, resourceString(IDS_IFD_COLUMN_DRAWING), LVCFMT_LEFT, 480);
  LoadFieldRows();
  LoadDrawingRows();
  return TRUE;
}

// Each stored value name is split at its first "*", so "Door*NO" gives block "Door" and tag "NO",
// and a tag holding a further "*" keeps it.
void CInsertFieldsToDrawingsDialog::LoadFieldRows() {
  CStringArray names, codes;
  CRegistry::Enumerate(HKEY_CURRENT_USER, fullKeyPath(TvReg::kBlockAttFieldsKey), &names, &codes);
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    const int star = names[i].Find(_T('*'));
    // A name without a block before its "*" is no pair of ours; a code without a field (kept
    // by an older version) is not offered for writing.
    if (star < 1 || !acdbHasFields(codes[i])) continue;
    InsertFieldRow(names[i].Left(star), names[i].Mid(star + 1), codes[i]);
  }
}

// Only the value names are used, as paths; their data is read and dropped, and names equal without
// case are listed once.
void CInsertFieldsToDrawingsDialog::LoadDrawingRows() {
  CStringArray paths, data;
  CRegistry::Enumerate(HKEY_CURRENT_USER, fullKeyPath(TvReg::kInsertFieldsDrawingsKey), &paths, &data);
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) InsertDrawingRow(paths[i]);
}

bool CInsertFieldsToDrawingsDialog::InsertFieldRow(const CString& block, const CString& tag,
                                                   const CString& code) {
  // Walks the rows in order to the first one that is not below the pair. An equal row takes the
  // new code after a yes, a greater row marks where the pair goes, and if there is neither the
  // pair goes at the end.
  const int rows = m_fieldList.GetItemCount();
  int at = rows;
  for (int i = 0; i < rows; ++i) {
    // Block first, tag only on a tie, both without case: with rows (A,x) and (B,y), the pair (a,z)
    // ties on block and is above x, then stops at B, so it goes in as row 1.
    int order = m_fieldList.GetItemText(i, kBlockColumn).CompareNoCase(block);
    if (order == 0) order = m_fieldList.GetItemText(i, kTagColumn).CompareNoCase(tag);
    if (order < 0) continue;
    if (order == 0) {
      CString question;
      question.Format(resourceString(IDS_IFD_CONFIRM_REPLACE), block.GetString(), tag.GetString());
      // A declined replacement returns false, so the caller leaves the registry as it is.
      if (!Confirm(question)) return false;
      m_fieldList.SetItemText(i, kCodeColumn, code);
      return true;
    }
    at = i;
    break;
  }
  // InsertItem returns the row it actually used, and the two SetItemText calls need that row.
  at = m_fieldList.InsertItem(at, block);
  m_fieldList.SetItemText(at, kTagColumn, tag);
  m_fieldList.SetItemText(at, kCodeColumn, code);
  return true;
}

// The same walk as InsertFieldRow over the one column, but a path equal without case is never
// replaced or asked about.
bool CInsertFieldsToDrawingsDialog::InsertDrawingRow(const CString& path) {
  const int rows = m_drawingList.GetItemCount();
  int at = rows;
  for (int i = 0; i < rows; ++i) {
    const int order = m_drawingList.GetItemText(i, 0).CompareNoCase(path);
    if (order == 0) return false;
    if (order > 0) {
      at = i;
      break;
    }
  }
  m_drawingList.InsertItem(at, path);
  return true;
}

void CInsertFieldsToDrawingsDialog::Inform(UINT messageId) {
  ::MessageBox(GetSafeHwnd(), resourceString(messageId), resourceString(IDS_MESSAGE_TITLE),
               MB_OK | MB_ICONINFORMATION);
}

bool CInsertFieldsToDrawingsDialog::Confirm(const CString& question) {
  return ::MessageBox(GetSafeHwnd(), question, resourceString(IDS_MESSAGE_TITLE),
                      MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

// Refills the tag list each time it drops down, from the attribute definitions of the block name
// typed or chosen; with no block name the previous tags stay.
void CInsertFieldsToDrawingsDialog::OnCbnDropdownTag() {
  CString block;
  m_blockCombo.GetWindowText(block);
  if (block.IsEmpty()) return;
  m_tagCombo.ResetContent();
  CStringArray tags;
  getAttributeDefinitionTags(&tags, block);
  for (INT_PTR i = 0; i < tags.GetSize(); ++i) m_tagCombo.AddString(tags[i]);
}

// Only the code text with markers is kept from the field the host's dialog builds; the field is
// then deleted, and UpdateData(FALSE) puts the code into the edit box.
void CInsertFieldsToDrawingsDialog::OnBnClickedFieldDialog() {
  AcDbField* field = nullptr;
  if (AcFdUiInvokeFieldDialog(field, FALSE, acdbHostApplicationServices()->workingDatabase(), nullptr) !=
          IDOK ||
      !field)
    return;
  m_strFieldCode = fieldCodeText(field, kFieldCodeWithMarkers);
  delete field;
  UpdateData(FALSE);
}

void CInsertFieldsToDrawingsDialog::OnBnClickedAddField() {
  if (!UpdateData(TRUE)) return;
  CString block, tag;
  m_blockCombo.GetWindowText(block);
  m_tagCombo.GetWindowText(tag);
  if (block.IsEmpty() || !isValidSymbolName(block)) {
    Inform(IDS_IFD_INVALID_BLOCK);
    return;
  }
  if (tag.IsEmpty()) {
    Inform(IDS_IFD_INVALID_TAG);
    return;
  }
  // A code in which the host finds no field would go into every attribute as plain text.
  if (m_strFieldCode.IsEmpty() || !acdbHasFields(m_strFieldCode)) {
    Inform(IDS_IFD_INVALID_CODE);
    return;
  }
  // The registry value is written only when the list changed, under the same name format that OnOK
  // uses for the map keys.
  if (InsertFieldRow(block, tag, m_strFieldCode))
    CRegistry::WriteString(TvReg::kBlockAttFieldsKey, fieldValueName(block, tag), m_strFieldCode);
}

// Only the first selected row is removed. Its registry value goes first, because the value name is
// built from the row's text.
void CInsertFieldsToDrawingsDialog::OnBnClickedRemoveField() {
  if (!Confirm(resourceString(IDS_IFD_CONFIRM_REMOVE_FIELD))) return;
  POSITION pos = m_fieldList.GetFirstSelectedItemPosition();
  if (!pos) return;
  const int row = m_fieldList.GetNextSelectedItem(pos);
  CRegistry::DeleteValue(TvReg::kBlockAttFieldsKey, fieldValueName(m_fieldList.GetItemText(row, kBlockColumn),
                                                                   m_fieldList.GetItemText(row, kTagColumn)));
  m_fieldList.DeleteItem(row);
}

void CInsertFieldsToDrawingsDialog::OnBnClickedAddDrawings() {
  resbuf* files = nullptr;
  // Each string entry in the returned chain with a .dwg extension, without case, is listed. A path
  // already listed is not added again or rewritten, and each path is stored as a value name with
  // empty data.
  const int rc = acedGetFileNavDialog(resourceString(IDS_IFD_SELECT_DRAWING), nullptr, _T("dwg"),
                                      _T("Tallyver Drawings Dialog"), kMultipleFiles, &files);
  if (rc == RTNORM) {
    for (const resbuf* rb = files; rb; rb = rb->rbnext) {
      if (rb->restype != RTSTR || !rb->resval.rstring) continue;
      const CString path = rb->resval.rstring;
      if (CString(PathFindExtension(path)).CompareNoCase(_T(".dwg")) != 0) continue;
      if (InsertDrawingRow(path)) CRegistry::WriteString(TvReg::kInsertFieldsDrawingsKey, path, _T(""));
    }
  }
  // The chain is released on every outcome, not only after RTNORM.
  if (files) acutRelRb(files);
}

void CInsertFieldsToDrawingsDialog::OnBnClickedRemoveDrawings() {
  if (!Confirm(resourceString(IDS_IFD_CONFIRM_REMOVE_DRAWINGS))) return;
  // Collected first, in the ascending order the selection walk gives, so the reverse loop below
  // starts at the highest row.
  std::vector<int> selected;
  for (POSITION pos = m_drawingList.GetFirstSelectedItemPosition(); pos;)
    selected.push_back(m_drawingList.GetNextSelectedItem(pos));
  // From the last row back, so that the rows still to go keep their numbers.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    CRegistry::DeleteValue(TvReg::kInsertFieldsDrawingsKey, m_drawingList.GetItemText(*it, 0));
    m_drawingList.DeleteItem(*it);
  }
}

// Copies both lists into the public members before the dialog closes, because the controls are
// gone once DoModal returns; m_drawings keeps the list's sorted order, which is the order the
// command works through.
void CInsertFieldsToDrawingsDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_fieldMap.RemoveAll();
  for (int i = 0; i < m_fieldList.GetItemCount(); ++i)
    m_fieldMap.SetAt(
        fieldValueName(m_fieldList.GetItemText(i, kBlockColumn), m_fieldList.GetItemText(i, kTagColumn)),
        m_fieldList.GetItemText(i, kCodeColumn));
  m_drawings.RemoveAll();
  for (int i = 0; i < m_drawingList.GetItemCount(); ++i) m_drawings.Add(m_drawingList.GetItemText(i, 0));
  CDialog::OnOK();
}
