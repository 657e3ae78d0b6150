// The defined object option page.
#include "AsdkDefinedObjectOptionDialog.h"
#include "HostText.h"

#ifndef TALLYVER_R16
#include "ArxUtils.h"
#include "DefinedObjectField.h"
#include "PageMessages.h"
#include "PathTypeChoice.h"
#include "shlwapi.h"

// Each handler here is reached only through user selection changes; LoadField changes selections
// in code and calls OnCbnSelchangeDrawing itself, because a programmatic selection raises no
// CBN_SELCHANGE.
BEGIN_MESSAGE_MAP(AsdkDefinedObjectOptionDialog, AsdkFieldOptionDialog)
ON_CBN_SELCHANGE(IDC_DEFINED_DRAWING, &AsdkDefinedObjectOptionDialog::OnCbnSelchangeDrawing)
ON_CBN_SELCHANGE(IDC_DEFINED_OBJECT, &AsdkDefinedObjectOptionDialog::OnCbnSelchangeObject)
ON_LBN_SELCHANGE(IDC_DEFINED_PROPERTY, &AsdkDefinedObjectOptionDialog::OnLbnSelchangeProperty)
ON_CBN_SELCHANGE(IDC_PATH_TYPE, &AsdkDefinedObjectOptionDialog::OnCbnSelchangePathType)
END_MESSAGE_MAP()

AsdkDefinedObjectOptionDialog::AsdkDefinedObjectOptionDialog(CAcFdUiFieldDialogHook* pDialogHook,
                                                             CAcFdUiFieldDialog* pFieldDlg,
                                                             HINSTANCE hDialogResource)
    : AsdkFieldOptionDialog(pDialogHook, pFieldDlg, IDD_DEFINED_OBJECT_OPTIONS, hDialogResource) {}

// The four lists are bound as controls and read directly. Only the preview is exchanged as text,
// so UpdateData(FALSE) pushes m_previewText into IDC_PREVIEW.
void AsdkDefinedObjectOptionDialog::DoDataExchange(CDataExchange* pDX) {
  AsdkFieldOptionDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DEFINED_DRAWING, m_drawingCombo);
  DDX_Control(pDX, IDC_DEFINED_OBJECT, m_objectCombo);
  DDX_Control(pDX, IDC_DEFINED_PROPERTY, m_propertyList);
  DDX_Control(pDX, IDC_PATH_TYPE, m_pathTypeCombo);
  DDX_Text(pDX, IDC_PREVIEW, m_previewText);
}

BOOL AsdkDefinedObjectOptionDialog::OnInitDialog() {
  AsdkFieldOptionDialog::OnInitDialog();
  // The property list has exactly one entry, so LoadField's SetCurSel(0) for a field without a
  // property chooses it.
  m_propertyList.AddString(kDefinedObjectContents);
  m_objects.LoadFromRegistry();
  // Each drawing is listed once. FindStringExact ignores case, so records for "A.dwg", "a.dwg" and
  // "B.dwg" give two entries, not three.
  for (INT_PTR i = 0; i < m_objects.GetSize(); ++i)
    if (m_drawingCombo.FindStringExact(-1, m_objects[i].m_drawing) == CB_ERR)
      m_drawingCombo.AddString(m_objects[i].m_drawing);
  setComboDroppedWidth(&m_drawingCombo);
  // The path type list must be filled before any handler or MakeRelativePath reads its selection.
  fillPathTypeList(m_pathTypeCombo);
  return TRUE;
}

void AsdkDefinedObjectOptionDialog::AddDrawing(const CString& drawing) {
  // A drawing already listed, in any letter case, is not added again.
  if (m_drawingCombo.FindStringExact(-1, drawing) != CB_ERR) return;
  m_drawingCombo.AddString(drawing);
  setComboDroppedWidth(&m_drawingCombo);
}

// Rebuilds the object list from the records whose drawing matches the chosen text, ignoring case.
// The list is emptied first, so with no drawing chosen it stays empty.
void AsdkDefinedObjectOptionDialog::OnCbnSelchangeDrawing() {
  m_objectCombo.ResetContent();
  const int selected = m_drawingCombo.GetCurSel();
  if (selected == CB_ERR) return;
  CString drawing;
  m_drawingCombo.GetLBText(selected, drawing);
  for (INT_PTR i = 0; i < m_objects.GetSize(); ++i) {
    const CDefinedObject& record = m_objects[i];
    if (record.m_drawing.CompareNoCase(drawing) != 0) continue;
    if (m_objectCombo.FindStringExact(-1, record.m_handle) == CB_ERR)
      m_objectCombo.AddString(definedObjectItem(record.m_handle, record.m_description));
  }
  setComboDroppedWidth(&m_objectCombo);
  // BuildFieldCode reads m_drawingPath, so the path must be recomputed before the hook asks for
  // the code.
  MakeRelativePath();
  // No object is chosen now: the hook gets the incomplete code.
  RefreshCodeThroughHook();
}

void AsdkDefinedObjectOptionDialog::MakeRelativePath() {
  // With no drawing chosen, the path stays empty and the code carries no drawing.
  m_drawingPath.Empty();
  const int selected = m_drawingCombo.GetCurSel();
  if (selected == CB_ERR) return;
  CString drawing;
  m_drawingCombo.GetLBText(selected, drawing);
  // The full path is the fallback. It stays in place when either check below refuses the relative
  // form.
  m_drawingPath = drawing;
  // Either check that fails has said so and chosen the full path again.
  if (!acceptPathTypeChoice(this, m_pathTypeCombo) || !checkRelativePath(this, m_pathTypeCombo, drawing))
    return;
  m_drawingPath = pathForCode(m_pathTypeCombo, drawing);
}

void AsdkDefinedObjectOptionDialog::OnCbnSelchangePathType() {
  // With no drawing chosen, a path type change only shows a message; m_drawingPath and the code
  // are left as they were.
  if (m_drawingCombo.GetCurSel() == CB_ERR) {
    pageMessageBox(this, pluginString(IDS_INVALID_DWG_FILE));
    return;
  }
  MakeRelativePath();
  RefreshCodeThroughHook();
}

void AsdkDefinedObjectOptionDialog::OnCbnSelchangeObject() {
  // A preview needs a drawing, an object and a property. Until all three are chosen, a selection
  // change does nothing.
  if (m_propertyList.GetCurSel() != LB_ERR && m_drawingCombo.GetCurSel() != CB_ERR &&
      m_objectCombo.GetCurSel() != CB_ERR)
    UpdatePreview();
}

void AsdkDefinedObjectOptionDialog::OnLbnSelchangeProperty() {
  OnCbnSelchangeObject();
}

void AsdkDefinedObjectOptionDialog::UpdatePreview() {
  // Evaluates a temporary field from BuildFieldCode. The code is then set in the Field dialog
  // directly, not through the hook.
  PreviewByTemporaryField(m_previewText);
  UpdateData(FALSE);
  SetCodeInDialog();
}

CString AsdkDefinedObjectOptionDialog::BuildFieldCode() {
  CString item, property;
  // The window checks let the code be built while the controls do not exist; the missing parts are
  // then empty. The item is the combo's display text from definedObjectItem, not the bare handle.
  if (m_objectCombo.m_hWnd && m_objectCombo.GetCurSel() != CB_ERR)
    m_objectCombo.GetLBText(m_objectCombo.GetCurSel(), item);
  if (m_propertyList.m_hWnd && m_propertyList.GetCurSel() != LB_ERR)
    m_propertyList.GetText(m_propertyList.GetCurSel(), property);
  return buildDefinedObjectCode(m_drawingPath, item, property);
}

int AsdkDefinedObjectOptionDialog::LoadField(AcDbField* pField) {
  // Returns 0 for no field, for data that is missing or not a string, or for an empty drawing
  // (with a message); otherwise kLoaded.
  if (!pField) return 0;
  AcValue data;
  CString text;
  if (pField->getData(fieldDataKey(kDefinedObjectEvaluatorId), &data) != Acad::eOk ||
      data.dataType() != AcValue::kString || !getValueString(data, text))
    return 0;
  CString drawing, handle, property;
  splitDefinedObjectData(text, drawing, handle, property);
  if (drawing.IsEmpty()) {
    pageMessageBox(this, pluginString(IDS_DWG_NAME_EMPTY));
    return 0;
  }
  // A relative drawing selects the relative path type, then is resolved to a full path so it can
  // match the store's records and the drawing list.
  if (PathIsRelative(drawing)) {
    m_pathTypeCombo.SetCurSel(kRelativePathType);
    drawing = resolveRelativeToDrawing(drawing);
  }
  // An object defined on another computer, or removed since, still loads: the page lists it.
  INT_PTR at = m_objects.Find(drawing, handle);
  if (at < 0) {
    // A negative index means no record matched. The added record has only a handle and a drawing,
    // and its other two fields are empty.
    at = m_objects.Add(CDefinedObject(CString(), handle, drawing, CString()));
    AddDrawing(drawing);
  }
  // SelectString matches the first entry that begins with the text, ignoring case.
  m_drawingCombo.SelectString(-1, drawing);
  OnCbnSelchangeDrawing();
  m_objectCombo.SelectString(-1, definedObjectItem(m_objects[at].m_handle, m_objects[at].m_description));
  // An empty property selects the first entry, the contents entry added in OnInitDialog.
  if (property.IsEmpty())
    m_propertyList.SetCurSel(0);
  else
    m_propertyList.SelectString(-1, property);
  // The preview shows the field's own value, not a new evaluation.
  m_previewText = fieldValueText(pField);
  UpdateData(FALSE);
  // The refresh above ran before the object was chosen; the dialog shows the loaded code.
  RefreshCodeThroughHook();
  return kLoaded;
}

#endif
