// The Define Object dialog. Its list mirrors the store (columns drawing, handle, type,
// description); a row added here keeps its sorted place until the list is filled again.
#include "DefineObjectDialog.h"

#ifndef TALLYVER_R16
#include "ArxUtils.h"
#include "DefinedObject.h"
#include "DefinedObjectSession.h"
#include "FolderBrowser.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "ModuleResources.h"
#include "TallyverServices.h"

namespace {
// These values are the column indices and also the list's subitem indices.
enum Column { kDrawing, kHandle, kType, kDescription };

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}
}  // namespace

BEGIN_MESSAGE_MAP(CDefineObjectDialog, CAcUiDialog)
ON_BN_CLICKED(IDC_DEFOBJ_PICK, &CDefineObjectDialog::OnBnClickedSelectObject)
ON_BN_CLICKED(IDC_DEFOBJ_ADD, &CDefineObjectDialog::OnBnClickedAdd)
ON_BN_CLICKED(IDC_DEFOBJ_REMOVE, &CDefineObjectDialog::OnBnClickedRemove)
ON_BN_CLICKED(IDC_DEFOBJ_BROWSE_OLD, &CDefineObjectDialog::OnBnClickedBrowseOldFolder)
ON_BN_CLICKED(IDC_DEFOBJ_BROWSE_NEW, &CDefineObjectDialog::OnBnClickedBrowseNewFolder)
ON_BN_CLICKED(IDC_DEFOBJ_REPLACE, &CDefineObjectDialog::OnBnClickedReplace)
END_MESSAGE_MAP()

CDefineObjectDialog::CDefineObjectDialog(CWnd* pParent) : CAcUiDialog(IDD, pParent) {}

void CDefineObjectDialog::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DEFOBJ_LIST, m_objectList);
  DDX_Text(pDX, IDC_DEFOBJ_HANDLE, m_strHandle);
  DDX_Text(pDX, IDC_DEFOBJ_DESCRIPTION, m_strDescription);
  DDX_Text(pDX, IDC_DEFOBJ_TYPE, m_strType);
  DDX_Control(pDX, IDC_DEFOBJ_PICK, m_pickButton);
  DDX_Text(pDX, IDC_DEFOBJ_OLD_FOLDER, m_strOldFolder);
  DDX_Text(pDX, IDC_DEFOBJ_NEW_FOLDER, m_strNewFolder);
}

BOOL CDefineObjectDialog::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  // The pick button is set up before the columns and rows.
  m_pickButton.AutoLoad();
  m_objectList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_objectList.InsertColumn(kDrawing, resourceString(IDS_DEFOBJ_COLUMN_DRAWING), LVCFMT_LEFT, 180);
  m_objectList.InsertColumn(kHandle, resourceString(IDS_DEFOBJ_COLUMN_HANDLE), LVCFMT_LEFT, 80);
  m_objectList.InsertColumn(kType, resourceString(IDS_DEFOBJ_COLUMN_TYPE), LVCFMT_LEFT, 60);
  m_objectList.InsertColumn(kDescription, resourceString(IDS_DEFOBJ_COLUMN_DESCRIPTION), LVCFMT_LEFT, 100);
  // The list is filled last, once all four columns exist.
  FillList();
  return TRUE;
}

void CDefineObjectDialog::FillList() {
  m_objectList.DeleteAllItems();
  CDefinedObjectArray stored;
  stored.LoadFromRegistry();
  for (INT_PTR i = 0; i < stored.GetSize(); ++i) {
    const CDefinedObject& record = stored[i];
    InsertRow(static_cast<int>(i), record.m_drawing, record.m_handle, record.m_type, record.m_description);
  }
}

void CDefineObjectDialog::InsertRow(int row, const CString& drawing, const CString& handle,
                                    const CString& type, const CString& description) {
  // InsertItem returns the index the row actually got. The subitems are set on that index, not on
  // the requested one.
  row = m_objectList.InsertItem(row, drawing);
  m_objectList.SetItemText(row, kHandle, handle);
  m_objectList.SetItemText(row, kType, type);
  m_objectList.SetItemText(row, kDescription, description);
}

void CDefineObjectDialog::Inform(UINT messageId) {
  ::MessageBox(GetSafeHwnd(), resourceString(messageId), resourceString(IDS_MESSAGE_TITLE),
               MB_OK | MB_ICONINFORMATION);
}

bool CDefineObjectDialog::Confirm(const CString& question) {
  return ::MessageBox(GetSafeHwnd(), question, resourceString(IDS_MESSAGE_TITLE),
                      MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

void CDefineObjectDialog::OnBnClickedSelectObject() {
  // From here on, every path must end in CancelEditorCommand or CompleteEditorCommand, so that the
  // dialog comes back.
  BeginEditorCommand();
  ads_name name;
  ads_point point;
  ads_matrix xform;
  resbuf* containers = nullptr;
  // A nested pick: an attribute of a block reference, or an entity inside a block, can be chosen.
  const int rc = acedNEntSelP(resourceString(IDS_DEFOBJ_SELECT_OBJECT), name, point, 0, xform, &containers);
  // The container list is released at once; only the picked entity is used.
  if (containers) acutRelRb(containers);
  if (rc != RTNORM) {
    CancelEditorCommand();
    return;
  }
  CompleteEditorCommand();
  AcDbObject* object = nullptr;
  // If the entity cannot be opened, the fields keep their earlier values.
  if (openObjectFromEname(name, &object, AcDb::kForRead) != Acad::eOk) return;
  getObjectHandleString(object, m_strHandle);
  // The type is derived from the class name, so AcDbMText shows as "M Text".
  m_strType = getDisplayTypeName(getClassName(object));
  object->close();
  // Every member goes back to its control: a description typed before the pick is cleared.
  UpdateData(FALSE);
}

void CDefineObjectDialog::OnBnClickedAdd() {
  // This reads the typed handle and description back; a failed exchange stops the add.
  if (!UpdateData(TRUE)) return;
  if (m_strHandle.IsEmpty()) {
    Inform(IDS_DEFOBJ_INVALID_HANDLE);
    return;
  }
  const CString drawing = getCurrentDrawingFileName();
  const int rows = m_objectList.GetItemCount();
  // Duplicates are checked against the list rather than the store. Drawing and handle compare
  // without case, so "1A" and "1a" in the same drawing count as one.
  for (int i = 0; i < rows; ++i)
    if (m_objectList.GetItemText(i, kDrawing).CompareNoCase(drawing) == 0 &&
        m_objectList.GetItemText(i, kHandle).CompareNoCase(m_strHandle) == 0) {
      Inform(IDS_DEFOBJ_ALREADY_EXISTS);
      return;
    }
  // The row goes before the first row whose drawing sorts after the current one. With drawings A,
  // A, C and current drawing B, at becomes 2, so rows of one drawing stay in the order they were
  // added.
  int at = rows;
  for (int i = 0; i < rows; ++i)
    if (m_objectList.GetItemText(i, kDrawing).CompareNoCase(drawing) > 0) {
      at = i;
      break;
    }
  InsertRow(at, drawing, m_strHandle, m_strType, m_strDescription);
  // A failed write is not reported: the row stays.
  const CDefinedObject record(m_strDescription, m_strHandle, drawing, m_strType);
  // The value is named "drawing|handle|type" and holds the description. An existing value with the
  // same name is overwritten.
  CRegistry::WriteString(TvReg::kDefinedObjectKey, record.StoreName(), record.m_description);
  // The fields are cleared for the next pick.
  m_strHandle.Empty();
  m_strDescription.Empty();
  m_strType.Empty();
  UpdateData(FALSE);
}

void CDefineObjectDialog::OnBnClickedRemove() {
  POSITION pos = m_objectList.GetFirstSelectedItemPosition();
  if (!pos) {
    Inform(IDS_DEFOBJ_SELECT_FIRST);
    return;
  }
  if (!Confirm(resourceString(IDS_DEFOBJ_CONFIRM_REMOVE))) return;
  // Only the first selected row is removed.
  const int row = m_objectList.GetNextSelectedItem(pos);
  // The description plays no part in the value name, so an empty one is enough here.
  const CDefinedObject record(CString(), m_objectList.GetItemText(row, kHandle),
                              m_objectList.GetItemText(row, kDrawing), m_objectList.GetItemText(row, kType));
  m_objectList.DeleteItem(row);
  CRegistry::DeleteValue(TvReg::kDefinedObjectKey, record.StoreName());
}

void CDefineObjectDialog::OnBnClickedBrowseOldFolder() {
  // UpdateData(FALSE) writes every member back, so text typed into other fields but not yet read
  // is replaced.
  m_strOldFolder = browseForFolder(GetSafeHwnd(), resourceString(IDS_DEFOBJ_PICK_OLD_FOLDER));
  UpdateData(FALSE);
}

void CDefineObjectDialog::OnBnClickedBrowseNewFolder() {
  m_strNewFolder = browseForFolder(GetSafeHwnd(), resourceString(IDS_DEFOBJ_PICK_NEW_FOLDER));
  UpdateData(FALSE);
}

void CDefineObjectDialog::OnBnClickedReplace() {
  // This reads both folder fields; each must be non-empty.
  if (!UpdateData(TRUE)) return;
  if (m_strOldFolder.IsEmpty()) {
    Inform(IDS_DEFOBJ_INVALID_OLD_FOLDER);
    return;
  }
  if (m_strNewFolder.IsEmpty()) {
    Inform(IDS_DEFOBJ_INVALID_NEW_FOLDER);
    return;
  }
  CString question;
  question.Format(resourceString(IDS_DEFOBJ_CONFIRM_REPLACE), m_strOldFolder.GetString(),
                  m_strNewFolder.GetString());
  if (!Confirm(question)) return;
  // The whole store is written again, so the list then shows it in store order.
  CDefinedObjectArray stored;
  stored.LoadFromRegistry();
  // The old values are deleted before the folders change, because ReplaceFolder alters the drawing
  // part of each value name. Saving without this step would leave the old names behind.
  stored.DeleteFromRegistry();
  stored.ReplaceFolder(m_strOldFolder, m_strNewFolder);
  stored.SaveToRegistry();
  FillList();
}

void showDefineObjectDialog() {
  CModuleResources resources;
  CDefineObjectDialog dlg(nullptr);
  dlg.DoModal();
}
#endif
