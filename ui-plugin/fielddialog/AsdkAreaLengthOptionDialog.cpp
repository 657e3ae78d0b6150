// The area and length option pages.
#include "AsdkAreaLengthOptionDialog.h"
#include "HostText.h"
#include "AdditionalFormatDialog.h"
#include "ArxUtils.h"
#include "ObjectFilterDialog.h"
#include "acedads.h"
#include "dbapserv.h"
#include "dbobjptr.h"
#include "resource.h"

// The six control notifications are routed to the page's handlers. The units control reports
// list-box selection changes and the precision control reports combo-box ones, so the two use
// different macros.
BEGIN_MESSAGE_MAP(AsdkAreaLengthOptionDialog, AsdkFieldOptionDialog)
ON_BN_CLICKED(IDC_SELECT_OBJECTS, &AsdkAreaLengthOptionDialog::OnSelectObjects)
ON_BN_CLICKED(IDC_REMOVE_OBJECT, &AsdkAreaLengthOptionDialog::OnRemoveObject)
ON_LBN_SELCHANGE(IDC_UNITS, &AsdkAreaLengthOptionDialog::OnUnitsChange)
ON_CBN_SELCHANGE(IDC_PRECISION, &AsdkAreaLengthOptionDialog::OnPrecisionChange)
ON_BN_CLICKED(IDC_ADDITIONAL_FORMAT, &AsdkAreaLengthOptionDialog::OnAdditionalFormat)
ON_BN_CLICKED(IDC_FILTER, &AsdkAreaLengthOptionDialog::OnFilter)
END_MESSAGE_MAP()

AsdkAreaLengthOptionDialog::AsdkAreaLengthOptionDialog(const CAreaLengthKind& kind,
                                                       CAcFdUiFieldDialogHook* pDialogHook,
                                                       CAcFdUiFieldDialog* pFieldDlg,
                                                       HINSTANCE hDialogResource)
    : AsdkFieldOptionDialog(pDialogHook, pFieldDlg, kind.templateId, hDialogResource), m_kind(kind) {}

void AsdkAreaLengthOptionDialog::DoDataExchange(CDataExchange* pDX) {
  AsdkFieldOptionDialog::DoDataExchange(pDX);
  // The three lists are bound as controls. The preview is bound as text, so UpdateData moves
  // m_previewText to and from the preview control.
  DDX_Control(pDX, IDC_HANDLE_LIST, m_handleList);
  DDX_Control(pDX, IDC_UNITS, m_unitsList);
  DDX_Control(pDX, IDC_PRECISION, m_precisionList);
  DDX_Text(pDX, IDC_PREVIEW, m_previewText);
}

BOOL AsdkAreaLengthOptionDialog::OnInitDialog() {
  AsdkFieldOptionDialog::OnInitDialog();
  // Each unit item keeps its data value through SetItemData, and every later lookup goes by that
  // data rather than by position in the list.
  for (const CUnitsItem& item : kUnitsItems) {
    CString text;
    text.LoadString(item.textId);
    m_unitsList.SetItemData(m_unitsList.AddString(text), static_cast<DWORD_PTR>(item.data));
  }
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db) {
    // If lunits() matches no item's data, at is negative and no unit is selected, so
    // SelectedUnitsData later reports nothing selected.
    const int at = findListItemByData(&m_unitsList, static_cast<DWORD_PTR>(db->lunits()));
    if (at >= 0) m_unitsList.SetCurSel(at);
  }
  // Empty until the units change or a field is loaded.
  m_precisionList.EnableWindow(FALSE);
  // The names are cleared before filling so that a second initialisation replaces the earlier
  // names rather than appending to them.
  m_allowedLayers.RemoveAll();
  getLayerNames(&m_allowedLayers, db);
  return TRUE;
}

// Before the list window exists, or with no selection, the flag is false and 0 is returned. A
// caller must read the flag to tell this from an item whose data really is 0.
int AsdkAreaLengthOptionDialog::SelectedUnitsData(bool* selected) {
  const int sel = m_unitsList.m_hWnd ? m_unitsList.GetCurSel() : LB_ERR;
  *selected = sel >= 0;
  return *selected ? static_cast<int>(m_unitsList.GetItemData(sel)) : 0;
}

CString AsdkAreaLengthOptionDialog::BuildUnitsFormat() {
  bool selected = false;
  const int data = SelectedUnitsData(&selected);
  // The selection flag is passed on, so an unselected list is not taken as units data 0.
  return buildUnitsFormat(m_kind.formatPage, selected, data);
}

CString AsdkAreaLengthOptionDialog::BuildPrecisionFormat() {
  // Before the combo exists the precision part is empty; afterwards its enabled state, selection
  // flag and data (0 when nothing is selected) decide the part.
  if (!m_precisionList.m_hWnd) return CString();
  const int sel = m_precisionList.GetCurSel();
  const int data = sel >= 0 ? static_cast<int>(m_precisionList.GetItemData(sel)) : 0;
  return buildPrecisionFormat(m_precisionList.IsWindowEnabled() != FALSE, sel >= 0, data);
}

CString AsdkAreaLengthOptionDialog::BuildFormat() {
  // The parts join in a fixed order: units, then precision, then the additional format.
  return BuildUnitsFormat() + BuildPrecisionFormat() + buildAdditionalFormat(m_extra);
}

CString AsdkAreaLengthOptionDialog::BuildFieldCode() {
  CStringArray handles;
  // Handles are read in list order; before the list window exists the code is built with no
  // handles.
  if (m_handleList.m_hWnd) {
    for (int i = 0; i < m_handleList.GetCount(); ++i) {
      CString handle;
      m_handleList.GetText(i, handle);
      handles.Add(handle);
    }
  }
  return buildAreaLengthCode(m_kind, handles, BuildFormat());
}

void AsdkAreaLengthOptionDialog::UpdatePreview() {
  // If the temporary field cannot be evaluated, m_value stays 0.0, so a later Reformat formats
  // zero.
  m_value = 0.0;
  CPageValue value;
  if (PreviewByTemporaryField(m_previewText, &value)) value.get(m_value);
  SetDlgItemText(IDC_PREVIEW, m_previewText);
  SetCodeInDialog();
}

void AsdkAreaLengthOptionDialog::Reformat() {
  // Only the format changed, so the stored value is reused instead of evaluating the objects
  // again.
  m_previewText = formatDoubleValue(m_value, BuildFormat());
  SetDlgItemText(IDC_PREVIEW, m_previewText);
  SetCodeInDialog();
}

void AsdkAreaLengthOptionDialog::RebuildPrecisionList() {
  bool selected = false;
  const int data = SelectedUnitsData(&selected);
  // With no unit selected the combo keeps its old items.
  if (!selected) return;
  const CPrecisionList list = buildPrecisionList(m_kind.formatPage, data);
  // kDisabled leaves the combo empty and disabled. Any state other than the two tested leaves it
  // empty with its enabled state unchanged.
  m_precisionList.ResetContent();
  if (list.state == CPrecisionList::kDisabled) {
    m_precisionList.EnableWindow(FALSE);
  } else if (list.state == CPrecisionList::kEnabled) {
    m_precisionList.EnableWindow(TRUE);
    CString current;
    current.LoadString(IDS_PRECISION_CURRENT);
    // The first item stands for the current precision and carries -1 as its data, then the samples
    // follow; selecting index 0 makes it the default.
    m_precisionList.SetItemData(m_precisionList.AddString(current), static_cast<DWORD_PTR>(-1));
    for (const CPrecisionList::Sample& sample : list.samples)
      m_precisionList.SetItemData(m_precisionList.AddString(sample.text),
                                  static_cast<DWORD_PTR>(sample.data));
    m_precisionList.SetCurSel(0);
  }
}

void AsdkAreaLengthOptionDialog::OnUnitsChange() {
  bool selected = false;
  SelectedUnitsData(&selected);
  if (!selected) return;
  // The precision list is rebuilt before Reformat, because Reformat reads the precision combo
  // through BuildFormat.
  RebuildPrecisionList();
  Reformat();
}

void AsdkAreaLengthOptionDialog::OnPrecisionChange() {
  Reformat();
}

void AsdkAreaLengthOptionDialog::OnSelectObjects() {
  // The filter is released straight after the pick, whatever acedSSGet returned; a cancelled pick
  // leaves the list as it was.
  resbuf* filter = buildEntityTypeFilter(m_kind);
  ads_name ss;
  BeginPick();
  const int rc = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
  EndPick();
  acutRelRb(filter);
  if (rc != RTNORM) return;
  Adesk::Int32 count = 0;
  acedSSLength(ss, &count);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    ads_name name;
    AcDbObjectId id;
    // An object that cannot be named or opened is skipped, and the loop goes on with the rest.
    if (acedSSName(ss, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
    AcDbEntityPointer entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) continue;
    if (isEntityAllowed(m_kind, entity, m_allowedLayers)) {
      // A handle is written as at most 16 hex digits, and one more place holds the terminator.
      ACHAR handle[17];
      entity->objectId().handle().getIntoAsciiBuffer(handle);
      // The list compares without case, as the same handle may be typed either way.
      if (m_handleList.FindStringExact(-1, handle) == LB_ERR) m_handleList.AddString(handle);
    }
  }
  acedSSFree(ss);
  // The preview is evaluated again whenever the selection held objects, even if every one was a
  // duplicate or not allowed.
  if (count > 0) UpdatePreview();
}

void AsdkAreaLengthOptionDialog::OnRemoveObject() {
  const int sel = m_handleList.GetCurSel();
  // With no selected handle nothing changes and nothing is evaluated.
  if (sel < 0) return;
  m_handleList.DeleteString(sel);
  UpdatePreview();
}

void AsdkAreaLengthOptionDialog::OnFilter() {
  CObjectFilterDialog dlg(m_kind.registryKey, m_kind.typeMask);
  if (RunModal(dlg) == IDOK) {
    m_allowedLayers.RemoveAll();
    m_allowedLayers.Append(dlg.m_chosenLayers);
    // The type settings the dialog just wrote apply to what is listed already.
    for (int i = m_handleList.GetCount() - 1; i >= 0; --i) {
      CString handle;
      m_handleList.GetText(i, handle);
      if (!isObjectAllowed(m_kind, handle, m_allowedLayers)) m_handleList.DeleteString(i);
    }
    UpdatePreview();
  }
}

void AsdkAreaLengthOptionDialog::OnAdditionalFormat() {
  CAdditionalFormatDialog dlg;
  bool selected = false;
  const int data = SelectedUnitsData(&selected);
  // -1 tells the dialog no unit is chosen, since 0 could be a real unit's data.
  dlg.m_units = selected ? data : -1;
  dlg.m_unitsFormat = BuildUnitsFormat();
  dlg.m_precisionFormat = BuildPrecisionFormat();
  dlg.m_valueKind = CAdditionalFormatDialog::kReal;
  dlg.m_realValue = m_value;
  dlg.SetChoices(m_extra);
  const INT_PTR result = RunModal(dlg);
  if (result == IDOK) m_extra = dlg.Choices();
  // After a cancel m_extra is unchanged, and the kind's reformatAfterCancel decides whether the
  // preview is still redrawn with the old choices.
  if (result == IDOK || m_kind.reformatAfterCancel) Reformat();
}

int AsdkAreaLengthOptionDialog::LoadField(AcDbField* pField) {
  CAreaLengthChoices choices;
  // The choices start from the page's current extra format and units data. Any status other than
  // kLoaded returns before the page is touched.
  choices.extra = m_extra;
  bool selected = false;
  choices.unitsData = SelectedUnitsData(&selected);
  const int status = readAreaLengthField(m_kind, pField, &choices);
  if (status != kLoaded) return status;
  // A format without units was written with "(none)": loading it selects that item again, so
  // that the page builds the code it was made from.
  const int units = choices.hasUnits ? choices.unitsData : 0;
  const int unitsItem = findListItemByData(&m_unitsList, static_cast<DWORD_PTR>(units));
  if (unitsItem >= 0) {
    m_unitsList.SetCurSel(unitsItem);
    // Selecting the units rebuilds the precision combo before the loaded precision is looked up in
    // it. The Reformat this triggers is overwritten below by the field's own preview text.
    OnUnitsChange();
  }
  if (choices.hasPrecision) {
    const int precisionItem =
        findComboItemByData(&m_precisionList, static_cast<DWORD_PTR>(choices.precisionData));
    // A precision missing from the rebuilt combo leaves the current-precision item selected.
    if (precisionItem >= 0) m_precisionList.SetCurSel(precisionItem);
  }
  m_extra = choices.extra;
  for (INT_PTR i = 0; i < choices.handles.GetSize(); ++i) m_handleList.AddString(choices.handles[i]);
  CPageValue value;
  m_value = 0.0;
  // If the field's value cannot be read, m_value stays 0.0.
  if (pField->getValue(value) == Acad::eOk) value.get(m_value);
  // The preview shows the field's stored value text and is not evaluated again.
  m_previewText = fieldValueText(pField);
  SetDlgItemText(IDC_PREVIEW, m_previewText);
  // The dialog shows the field's own code, as it was written.
  if (CAcFdUiFieldDialog* dlg = GetFieldDialog())
    dlg->SetFieldCode(fieldCodeText(pField, kFieldCodeWithMarkers));
  return kLoaded;
}
