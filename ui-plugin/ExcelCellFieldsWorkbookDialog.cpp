// The workbooks manager's dialog. Its rows mirror the record array, in sorted order; a row's
// workbook column shows the workbook that its field's code now names.
#include "ExcelCellFieldsWorkbookDialog.h"

#ifndef TALLYVER_R16
#include "ArxUtils.h"
#include "FieldCodeText.h"
#include "HostText.h"
#include "PathTypeChoice.h"
#include "ModuleResources.h"
#include "acedinpt.h"
#include "afxdlgs.h"

namespace {
// Column indexes of the list, in the order OnInitDialog inserts them; FillList and
// OnBnClickedReplace address subitems by these values.
enum Column { kNumber, kWorkbook, kWorksheet, kCell, kValue };

// An id that does not load gives an empty text.
CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// Window selection reaches into block references while the pick runs, so that objects nested
// in them are offered with their containers.
void switchSubentityWindows(bool on) {
  AcApDocument* doc = curDoc();
  AcEdInputPointManager* manager = doc ? doc->inputPointManager() : nullptr;
  // With no current document or no input point manager, nothing is switched.
  if (!manager) return;
  if (on)
    manager->turnOnSubentityWindowSelection();
  else
    manager->turnOffSubentityWindowSelection();
}
}  // namespace

BEGIN_MESSAGE_MAP(CExcelCellFieldsWorkbookDialog, CAcUiDialog)
ON_BN_CLICKED(IDC_WBMAN_SELECT, &CExcelCellFieldsWorkbookDialog::OnBnClickedSelectExcelCellFields)
ON_BN_CLICKED(IDC_WBMAN_BROWSE, &CExcelCellFieldsWorkbookDialog::OnBnClickedBrowseWorkbook)
ON_BN_CLICKED(IDC_WBMAN_REPLACE, &CExcelCellFieldsWorkbookDialog::OnBnClickedReplace)
ON_BN_CLICKED(IDC_WBMAN_ALL_FIELDS, &CExcelCellFieldsWorkbookDialog::OnBnClickedAllExcelCellFields)
ON_BN_CLICKED(IDC_WBMAN_RELATIVE, &CExcelCellFieldsWorkbookDialog::OnBnClickedRelativePath)
END_MESSAGE_MAP()

CExcelCellFieldsWorkbookDialog::CExcelCellFieldsWorkbookDialog(CWnd* pParent) : CAcUiDialog(IDD, pParent) {}

// Both check boxes are exchanged as 0 or 1 ints. The list control is attached on the first
// exchange, which the base OnInitDialog performs.
void CExcelCellFieldsWorkbookDialog::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_WBMAN_ALL_FIELDS, m_allFields);
  DDX_Control(pDX, IDC_WBMAN_LIST, m_list);
  DDX_Text(pDX, IDC_WBMAN_NEW_WORKBOOK, m_newWorkbook);
  DDX_Check(pDX, IDC_WBMAN_RELATIVE, m_relative);
}

BOOL CExcelCellFieldsWorkbookDialog::OnInitDialog() {
  // Must run before the columns are added: it attaches m_list.
  CAcUiDialog::OnInitDialog();
  // Widths are in pixels; the insertion order must match the Column enum.
  m_list.InsertColumn(kNumber, resourceString(IDS_WBMAN_COLUMN_NO), LVCFMT_LEFT, 40);
  m_list.InsertColumn(kWorkbook, resourceString(IDS_WBMAN_COLUMN_WORKBOOK), LVCFMT_LEFT, 200);
  m_list.InsertColumn(kWorksheet, resourceString(IDS_WBMAN_COLUMN_WORKSHEET), LVCFMT_LEFT, 80);
  m_list.InsertColumn(kCell, resourceString(IDS_WBMAN_COLUMN_CELL), LVCFMT_LEFT, 60);
  m_list.InsertColumn(kValue, resourceString(IDS_WBMAN_COLUMN_VALUE), LVCFMT_LEFT, 80);
  m_list.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  return TRUE;
}

// The box belongs to the given parent, or to this dialog when the parent is null. The result is
// the button pressed, which OnBnClickedReplace compares with IDYES.
int CExcelCellFieldsWorkbookDialog::Inform(CWnd* parent, const CString& text, UINT type) {
  return ::MessageBox(parent ? parent->GetSafeHwnd() : GetSafeHwnd(), text, resourceString(IDS_MESSAGE_TITLE),
                      type);
}

// List rows and records are cleared together, so row i keeps standing for record i.
void CExcelCellFieldsWorkbookDialog::ClearRecords() {
  m_list.DeleteAllItems();
  m_records.RemoveAll();
}

void CExcelCellFieldsWorkbookDialog::OnBnClickedAllExcelCellFields() {
  UpdateData(TRUE);
  // Picking objects is possible only while the box is clear.
  if (CWnd* select = GetDlgItem(IDC_WBMAN_SELECT)) select->EnableWindow(!m_allFields);
  ClearRecords();
  // Clearing the box leaves the list empty until objects are picked.
  if (!m_allFields) return;
  CollectAllFields();
  FillList();
}

void CExcelCellFieldsWorkbookDialog::CollectAllFields() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbDictionary* nod = nullptr;
  // With no working database the status is eNoDatabase. A failed open is printed, and nothing is
  // listed.
  const Acad::ErrorStatus es = db ? db->getNamedObjectsDictionary(nod, AcDb::kForRead) : Acad::eNoDatabase;
  if (es != Acad::eOk) {
    PRINT_ARX_ERROR(es);
    return;
  }
  AcDbObjectId listId;
  const bool found = nod->getAt(_T("ACAD_FIELDLIST"), listId) == Acad::eOk;
  nod->close();
  ads_name listName;
  // A drawing that never had a field has no list.
  if (!found || !listId.isValid() || acdbGetAdsName(listName, listId) != Acad::eOk) return;
  // The list's ids are read from its DXF data list.
  resbuf* data = acdbEntGet(listName);
  AcDbObjectIdArray ids;
  fieldListIds(data, ids);
  acutRelRb(data);
  for (int i = 0; i < ids.length(); ++i) {
    const AcDbObjectId& id = ids.at(i);
    // Ids of erased objects, or of objects whose owner is erased, are skipped.
    if (!id.isValid() || id.isErased() || id.isEffectivelyErased()) continue;
    AcDbField* field = nullptr;
    if (acdbOpenObject(field, id, AcDb::kForRead) != Acad::eOk) continue;
    AddExcelCellField(field);
    field->close();
  }
}

void CExcelCellFieldsWorkbookDialog::AddExcelCellField(const AcDbField* field) {
  CExcelCellFieldInfo record;
  // Fields of other kinds, and codes that do not split into workbook, sheet and cell, are dropped
  // without a message.
  if (!readExcelCellFieldInfo(field, record)) return;
  // Two picked objects may share a container whose fields are met once for each.
  for (INT_PTR i = 0; i < m_records.GetSize(); ++i)
    if (m_records[i].m_fieldId == record.m_fieldId) return;
  // A record equal in workbook, sheet and cell to rows already listed goes before them.
  InsertSorted(record);
}

void CExcelCellFieldsWorkbookDialog::InsertSorted(const CExcelCellFieldInfo& record) {
  insertExcelCellInfoSorted(m_records, record);
}

void CExcelCellFieldsWorkbookDialog::FillList() {
  m_list.DeleteAllItems();
  for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
    const CExcelCellFieldInfo& record = m_records[i];
    CString number;
    // Numbers are 1-based positions in sorted order: the third record shows "3".
    number.Format(_T("%d"), static_cast<int>(i + 1));
    // Rows are inserted at index i, so row i is record i, which OnBnClickedReplace relies on.
    const int row = m_list.InsertItem(static_cast<int>(i), number);
    m_list.SetItemText(row, kWorkbook, record.m_workbook);
    m_list.SetItemText(row, kWorksheet, record.m_worksheet);
    m_list.SetItemText(row, kCell, record.m_cell);
    m_list.SetItemText(row, kValue, record.m_value);
  }
}

void CExcelCellFieldsWorkbookDialog::OnBnClickedSelectExcelCellFields() {
  // The dialog steps aside for the pick, and CompleteEditorCommand(TRUE) brings it back. Subentity
  // window selection is on only for the pick.
  BeginEditorCommand();
  switchSubentityWindows(true);
  ads_name selection;
  // "_:N" asks for nested selection, so acedSSNameX also reports the containers of each picked
  // entity.
  const int rc = acedSSGet(_T("_:N"), nullptr, nullptr, nullptr, selection);
  CompleteEditorCommand(TRUE);
  switchSubentityWindows(false);
  // A cancelled pick keeps the current list.
  if (rc != RTNORM) return;
  ClearRecords();
  Adesk::Int32 length = 0;
  acedSSLength(selection, &length);
  for (Adesk::Int32 i = 0; i < length; ++i) {
    resbuf* description = nullptr;
    if (acedSSNameX(&description, selection, i) != RTNORM) continue;
    // The picked entity and every entity that contains it.
    for (const resbuf* rb = description; rb; rb = rb->rbnext) {
      AcDbObjectId id;
      // Names that give no object id are skipped.
      if (rb->restype == RTENAME && acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk)
        AddFieldsOfObject(id);
    }
    acutRelRb(description);
  }
  acedSSFree(selection);
  FillList();
}

// Only the object's "TEXT" field is looked at. When it has no children it is checked itself;
// otherwise each direct child is checked, and children of children are not visited.
void CExcelCellFieldsWorkbookDialog::AddFieldsOfObject(const AcDbObjectId& id) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return;
  AcDbField* text = nullptr;
  if (object->hasFields() && object->getField(_T("TEXT"), text, AcDb::kForRead) == Acad::eOk) {
    if (text->childCount() == 0) {
      AddExcelCellField(text);
    } else {
      for (int i = 0; i < text->childCount(); ++i) {
        AcDbField* child = nullptr;
        if (text->getChild(i, child, AcDb::kForRead) != Acad::eOk) continue;
        AddExcelCellField(child);
        child->close();
      }
    }
    text->close();
  }
  object->close();
}

void CExcelCellFieldsWorkbookDialog::OnBnClickedBrowseWorkbook() {
  const TCHAR* filter = _T("Microsoft Excel Files(*.xls;*.xlsx)|*.xls;*.xlsx|All Files(*.*)|*.*||");
  CFileDialog dlg(TRUE, _T("*.xls;*.xlsx"), nullptr, OFN_HIDEREADONLY, filter, this, 0, TRUE);
  if (dlg.DoModal() != IDOK) return;
  // The full path is kept in m_fullNewPath before the relative rule may shorten the edit text.
  m_newWorkbook = m_fullNewPath = dlg.GetPathName();
  UpdateData(FALSE);
  // Applies the relative-path box at once, so a checked box turns the browsed path relative.
  OnBnClickedRelativePath();
}

void CExcelCellFieldsWorkbookDialog::OnBnClickedRelativePath() {
  UpdateData(TRUE);
  if (m_newWorkbook.IsEmpty()) return;
  if (!m_relative) {
    // A path typed by hand was never browsed: it stays as typed.
    if (!m_fullNewPath.IsEmpty()) m_newWorkbook = m_fullNewPath;
  } else {
    const CString drawing = currentDrawingPathName();
    CString relative;
    if (drawing.IsEmpty()) {
      Inform(this, resourceString(IDS_SAVE_BEFORE_RELATIVE), MB_OK);
      // The box is cleared so that its state matches the full path left in the edit box.
      m_relative = 0;
    } else if (makeRelativeToDrawing(drawing, m_newWorkbook, relative)) {
      m_newWorkbook = relative;
    } else {
      CString text;
      text.Format(resourceString(IDS_RELATIVE_PATH_FAILED), drawing.GetString(), m_newWorkbook.GetString());
      Inform(this, text);
      m_relative = 0;
    }
  }
  // Puts the converted text, and the box's possibly cleared state, back into the controls.
  UpdateData(FALSE);
}

void CExcelCellFieldsWorkbookDialog::OnBnClickedReplace() {
  if (!UpdateData(TRUE)) return;
  // The checks run in order: empty path, field code markers, Excel extension, then the user's
  // confirmation. The first one that fails ends the command.
  if (m_newWorkbook.IsEmpty()) {
    Inform(this, resourceString(IDS_WBMAN_EMPTY_PATH));
    return;
  }
  // Written into the codes as it stands: "%<" or ">%" would break them past mending here.
  if (!acceptFieldCodeText(this, m_newWorkbook)) return;
  if (!isExcelWorkbookPath(m_newWorkbook)) {
    Inform(this, resourceString(IDS_WBMAN_INVALID_WORKBOOK));
    return;
  }
  CString question;
  question.Format(resourceString(IDS_WBMAN_CONFIRM_REPLACE), m_newWorkbook.GetString());
  if (Inform(this, question, MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  // Row i stands for record i; the loop stops at the shorter of the two.
  for (int i = 0; i < m_records.GetSize() && i < m_list.GetItemCount(); ++i) {
    if (!(m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    // The row shows the new workbook only once its field names it.
    if (ReplaceWorkbook(m_records[i], this, m_newWorkbook) != 1) continue;
    m_list.SetItemText(i, kWorkbook, m_records[i].m_workbook);
    // m_changed makes showWorkbooksManager regenerate the drawing once the dialog closes.
    m_changed = 1;
  }
}

int CExcelCellFieldsWorkbookDialog::ReplaceWorkbook(CExcelCellFieldInfo& record, CWnd* parent,
                                                    const CString& newPath) {
  // The same path, ignoring case, is not replaced and gives no message.
  if (newPath.CompareNoCase(record.m_workbook) == 0) return 0;
  AcDbField* field = nullptr;
  if (acdbOpenObject(field, record.m_fieldId, AcDb::kForWrite) != Acad::eOk) return 0;
  const CString code = fieldCodeText(field, kFieldCodeWithMarkers);
  CString changed;
  // Example: a code naming "C:\a.xls" once, with new path "b.xls": the code is set with "b.xls",
  // the record takes "b.xls", and 1 is returned. A code naming it twice returns 0 with a message.
  const bool replaced = replaceWorkbookInCode(code, record.m_workbook, newPath, changed) &&
                        field->setFieldCode(changed) == Acad::eOk;
  // Closed before any message box, so the field is not held open while the user reads.
  field->close();
  if (!replaced) {
    CString text;
    text.Format(resourceString(IDS_WBMAN_NOT_FOUND), record.m_workbook.GetString(), code.GetString());
    Inform(parent, text);
    return 0;
  }
  record.m_workbook = newPath;
  return 1;
}

void showWorkbooksManager() {
  bool changed = false;
  {
    // The module resources stay switched in only while the dialog exists, so its template and
    // strings load from the plug-in. The regeneration runs after they are switched back.
    CModuleResources resources;
    CExcelCellFieldsWorkbookDialog dlg(nullptr);
    dlg.DoModal();
    changed = dlg.Changed();
  }
  if (changed) ads_regen();
}
#endif
