// The block count option page.
#include "AsdkBlockCntOptionDialog.h"
#include "HostText.h"
#include "AdditionalFormatDialog.h"
#include "ArxUtils.h"
#include <algorithm>
#include "BlockFilterDialog.h"
#include "ListBoxExtent.h"
#include "PageMessages.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "acedads.h"
#include "dbapserv.h"
#include "dbdynblk.h"
#include "resource.h"

namespace {
// The host asks a page whether it keeps the focus while the Field dialog is up.
constexpr UINT kAcadKeepFocus = 0x7101;
}  // namespace

// Release 16 builds leave out the source buttons and the window pick; the host's keep-focus query
// goes to OnAcadKeepFocus.
BEGIN_MESSAGE_MAP(AsdkBlockCntOptionDialog, AsdkFieldOptionDialog)
#ifndef TALLYVER_R16
ON_BN_CLICKED(IDC_SOURCE_DRAWING, &AsdkBlockCntOptionDialog::OnBnClickedSource)
ON_BN_CLICKED(IDC_SOURCE_WINDOW, &AsdkBlockCntOptionDialog::OnBnClickedSource)
ON_BN_CLICKED(IDC_PICK_WINDOW, &AsdkBlockCntOptionDialog::OnBnClickedPickWindow)
#endif
ON_LBN_SELCHANGE(IDC_BLOCK_LIST, &AsdkBlockCntOptionDialog::OnCheckListChange)
ON_BN_CLICKED(IDC_CHECK_ALL, &AsdkBlockCntOptionDialog::OnBnClickedCheckAll)
ON_BN_CLICKED(IDC_UNCHECK_ALL, &AsdkBlockCntOptionDialog::OnBnClickedUncheckAll)
ON_BN_CLICKED(IDC_BLOCK_FILTER, &AsdkBlockCntOptionDialog::OnBnClickedFilter)
ON_BN_CLICKED(IDC_INCLUDE_NESTED, &AsdkBlockCntOptionDialog::OnBnClickedIncludeNested)
ON_BN_CLICKED(IDC_ADDITIONAL_FORMAT, &AsdkBlockCntOptionDialog::OnBnClickedAdditionalFormat)
ON_MESSAGE(kAcadKeepFocus, &AsdkBlockCntOptionDialog::OnAcadKeepFocus)
END_MESSAGE_MAP()

AsdkBlockCntOptionDialog::AsdkBlockCntOptionDialog(CAcFdUiFieldDialogHook* pDialogHook,
                                                   CAcFdUiFieldDialog* pFieldDlg, HINSTANCE hDialogResource)
    : AsdkFieldOptionDialog(pDialogHook, pFieldDlg, IDD_BLOCKCOUNT_OPTIONS, hDialogResource) {}

void AsdkBlockCntOptionDialog::DoDataExchange(CDataExchange* pDX) {
  AsdkFieldOptionDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PREVIEW, m_previewText);
  DDX_Control(pDX, IDC_BLOCK_LIST, m_blockList);
  DDX_Control(pDX, IDC_INCLUDE_NESTED, m_nestedBox);
#ifndef TALLYVER_R16
  // DDX_Radio stores the checked source button as 0 or 1, which matches kEntireDrawing and
  // kWindow.
  DDX_Radio(pDX, IDC_SOURCE_DRAWING, m_source);
#endif
}

BOOL AsdkBlockCntOptionDialog::OnInitDialog() {
  AsdkFieldOptionDialog::OnInitDialog();
  // The flag makes OnBnClickedSource fill the list even though the source has not changed, and
  // keeps it from writing the registry during set-up.
  m_initialising = true;
  m_blocks.ReadDrawing();
#ifdef TALLYVER_R16
  // Release 16 counts over the whole drawing only.
  for (int id : {IDC_SOURCE_LABEL, IDC_SOURCE_DRAWING, IDC_SOURCE_WINDOW, IDC_PICK_WINDOW})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  m_source = kEntireDrawing;
#else
  // Any nonzero stored value opens the page on a window; zero opens it on the whole drawing.
  m_source =
      CRegistry::ReadDword(TvReg::kProductKey, TvReg::kBlockSource, m_source) ? kWindow : kEntireDrawing;
#endif
  setListBoxHorizontalExtent(&m_blockList);
  const DWORD nested = CRegistry::ReadDword(TvReg::kProductKey, TvReg::kIncNestedBlock, 0);
  // m_source is pushed to the buttons first, because OnBnClickedSource reads them back with
  // UpdateData(TRUE) and would otherwise read the template's state.
  UpdateData(FALSE);
  m_nestedBox.SetCheck(nested ? BST_CHECKED : BST_UNCHECKED);
  // Called directly so that the list is filled for the initial source.
  OnBnClickedSource();
  m_initialising = false;
  return TRUE;
}

void AsdkBlockCntOptionDialog::OnBnClickedSource() {
  const int oldSource = m_source;
  if (!UpdateData(TRUE)) return;
  // The pick button is enabled only while the window source is chosen.
  if (CWnd* pick = GetDlgItem(IDC_PICK_WINDOW)) pick->EnableWindow(m_source == kWindow);
  // Clicking the already chosen source outside set-up keeps the list and its checks.
  if (m_source == oldSource && !m_initialising) return;
#ifndef TALLYVER_R16
  if (!m_initialising) CRegistry::WriteDword(TvReg::kProductKey, TvReg::kBlockSource, m_source);
#endif
  FillForSource();
  OnCheckListChange();
}

void AsdkBlockCntOptionDialog::FillForSource() {
  // The corners are reset on every change of source; a window has none until it is picked.
  m_firstCorner = m_secondCorner = AcGePoint3d();
  m_blockList.ResetContent();
  if (m_source == kEntireDrawing) {
    CStringArrayEx names;
    m_blocks.CollectBlockNames(names);
    // Every block name of the drawing is added unchecked.
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_blockList.SetCheck(m_blockList.AddString(names[i]), 0);
  } else {
    // A window starts with no filter: its blocks are not known yet.
    m_layers.RemoveAll();
    m_tag.Empty();
    m_value.Empty();
    m_op.Empty();
    m_nestedBox.SetCheck(BST_UNCHECKED);
  }
  // Nested references can be chosen only when counting over the whole drawing.
  m_nestedBox.EnableWindow(m_source == kEntireDrawing);
}

void AsdkBlockCntOptionDialog::OnBnClickedPickWindow() {
  if (!UpdateData(TRUE) || m_source != kWindow) return;
  ads_point first = {0, 0, 0}, second = {0, 0, 0};
  BeginPick();
  int rc = acedGetPoint(nullptr, pluginString(IDS_FIRST_CORNER), first);
  // The second prompt is given the first corner, so the other corner is picked relative to it.
  if (rc == RTNORM) rc = acedGetCorner(first, pluginString(IDS_OTHER_CORNER), second);
  EndPick();
  // A pick given up on either corner leaves the window and the list as they were.
  if (rc != RTNORM) return;

  // Only block references are selected, and "W" keeps those lying wholly inside the window.
  resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), RTNONE);
  ads_name ss;
  rc = acedSSGet(_T("W"), first, second, filter, ss);
  acutRelRb(filter);
  CStringArrayEx names;
  // If nothing is selected, names stays empty: the corners are still stored and the list ends up
  // empty.
  if (rc == RTNORM) {
    Adesk::Int32 count = 0;
    acedSSLength(ss, &count);
    for (Adesk::Int32 i = 0; i < count; ++i) {
      ads_name ent;
      AcDbObjectId id;
      if (acedSSName(ss, i, ent) != RTNORM || acdbGetObjectId(id, ent) != Acad::eOk) continue;
      // A dynamic block counts under its own name, not its anonymous representation's.
      AcDbObjectId recordId;
      AcDbDynBlockReference dynamic(id);
      if (dynamic.isDynamicBlock()) {
        recordId = dynamic.dynamicBlockTableRecord();
      } else {
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) continue;
        recordId = reference->blockTableRecord();
        reference->close();
      }
      AcDbBlockTableRecord* record = nullptr;
      if (acdbOpenObject(record, recordId, AcDb::kForRead) != Acad::eOk) continue;
      const ACHAR* name = nullptr;
      // Anonymous records are skipped, and a name already collected is not added again.
      if (!record->isAnonymous() && record->getName(name) == Acad::eOk && names.Find(name, FALSE) < 0)
        names.Add(name);
      record->close();
    }
    acedSSFree(ss);
  }
  ads_point worldFirst, worldSecond;
  // Picked points are in user coordinates and are stored in world coordinates. If the conversion
  // fails, the point is kept as picked.
  if (!userToWorld(first, worldFirst)) std::copy(first, first + 3, worldFirst);
  if (!userToWorld(second, worldSecond)) std::copy(second, second + 3, worldSecond);
  m_firstCorner.set(worldFirst[X], worldFirst[Y], worldFirst[Z]);
  m_secondCorner.set(worldSecond[X], worldSecond[Y], worldSecond[Z]);
  m_blockList.ResetContent();
  for (INT_PTR i = 0; i < names.GetSize(); ++i) m_blockList.SetCheck(m_blockList.AddString(names[i]), 0);
  OnCheckListChange();
}

void AsdkBlockCntOptionDialog::OnCheckListChange() {
  m_count = 0;
  CPageValue value;
  Adesk::Int32 count = 0;
  // m_count stays 0 unless the temporary field evaluates and its value reads as a 32-bit integer.
  if (PreviewByTemporaryField(m_previewText, &value) && value.get(count)) m_count = count;
  // Pushes the new preview text, and the source, to the controls.
  UpdateData(FALSE);
  SetCodeInDialog();
}

void AsdkBlockCntOptionDialog::CheckAll(int check) {
  // Every item gets the same check, then one evaluation follows.
  for (int i = 0; i < m_blockList.GetCount(); ++i) m_blockList.SetCheck(i, check);
  OnCheckListChange();
}

void AsdkBlockCntOptionDialog::OnBnClickedCheckAll() {
  CheckAll(1);
}

void AsdkBlockCntOptionDialog::OnBnClickedUncheckAll() {
  CheckAll(0);
}

void AsdkBlockCntOptionDialog::OnBnClickedIncludeNested() {
  // Each click is saved, so the next opening of the page starts with this choice.
  CRegistry::WriteDword(TvReg::kProductKey, TvReg::kIncNestedBlock,
                        m_nestedBox.GetCheck() == BST_CHECKED ? 1 : 0);
  OnCheckListChange();
}

void AsdkBlockCntOptionDialog::OnBnClickedFilter() {
  CBlockFilterDialog dlg(this, &m_blocks);
  dlg.m_layers.Append(m_layers);
  dlg.m_tag = m_tag;
  dlg.m_value = m_value;
  dlg.m_op = m_op;
  // A cancelled filter dialog leaves all four filter settings as they were.
  if (RunModal(dlg) != IDOK) return;
  m_layers.RemoveAll();
  m_layers.Append(dlg.m_layers);
  m_tag = dlg.m_tag;
  m_value = dlg.m_value;
  m_op = dlg.m_op;
  OnCheckListChange();
}

void AsdkBlockCntOptionDialog::OnBnClickedAdditionalFormat() {
  CAdditionalFormatDialog dlg;
  dlg.m_valueKind = CAdditionalFormatDialog::kInteger;
  dlg.m_units = 2;  // a count is a plain decimal number
  dlg.m_intValue = m_count;
  dlg.SetChoices(m_extra);
  if (RunModal(dlg) == IDOK) m_extra = dlg.Choices();
  // No evaluation: the last count in the format as it now stands.
  m_previewText = formatIntValue(m_count, BuildFormat());
  UpdateData(FALSE);
  SetCodeInDialog();
}

LRESULT AsdkBlockCntOptionDialog::OnAcadKeepFocus(WPARAM, LPARAM) {
  // Every keep-focus query is answered TRUE.
  return TRUE;
}

CString AsdkBlockCntOptionDialog::BuildFormat() {
  return buildBlockCountFormat(m_extra);
}

CString AsdkBlockCntOptionDialog::BuildFilterOptions() {
  return buildBlockCountFilterOptions(m_layers, m_tag, m_op, m_value);
}

void AsdkBlockCntOptionDialog::CheckedNames(CStringArray* names) {
  // Before the list window exists no names are added.
  if (!m_blockList.m_hWnd) return;
  for (int i = 0; i < m_blockList.GetCount(); ++i) {
    if (!m_blockList.GetCheck(i)) continue;
    CString name;
    m_blockList.GetText(i, name);
    names->Add(name);
  }
}

CString AsdkBlockCntOptionDialog::BuildFieldCode() {
  CBlockCountChoices choices;
  CheckedNames(&choices.names);
  choices.layers.Append(m_layers);
  choices.tag = m_tag;
  choices.value = m_value;
  choices.op = m_op;
  // Before the box exists, nested is false.
  choices.nested = m_nestedBox.m_hWnd && m_nestedBox.GetCheck() == BST_CHECKED;
  choices.window = m_source == kWindow;
  if (choices.window) {
    // The space the code names is the current one when the code is built.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // Without a working database the space handle is left as the choices hold it.
    if (db) getHandleStringFromId(db->currentSpaceId(), choices.spaceHandle);
    choices.first = m_firstCorner;
    choices.second = m_secondCorner;
  }
  choices.extra = m_extra;
  return buildBlockCountCode(choices);
}

int AsdkBlockCntOptionDialog::LoadField(AcDbField* pField) {
  // A null field returns 0, a missing block count entry kNoData, and a non-string or unreadable
  // entry kWrongType.
  if (!pField) return 0;
  AcValue data;
  if (pField->getData(fieldDataKey(kBlockCountEvaluatorId), &data) != Acad::eOk) return kNoData;
  CString text;
  if (data.dataType() != AcValue::kString || !getValueString(data, text)) return kWrongType;
  readAdditionalFormat(fieldFormatText(pField), &m_extra);

  // Exactly what the field holds: nothing of the page's remembered choices is kept.
  CBlockCountChoices choices;
  readBlockCountData(text, &choices);
  // The list is refilled only when the source really changes here.
  if (!choices.window && m_source == kWindow) {
    // The page opened on a window last time; this field counts over the whole drawing.
    m_source = kEntireDrawing;
    UpdateData(FALSE);
    if (CWnd* pick = GetDlgItem(IDC_PICK_WINDOW)) pick->EnableWindow(FALSE);
    FillForSource();
  }
  // With the list holding "DOOR", a field name "Door" checks that item instead of adding a second
  // one.
  for (INT_PTR i = 0; i < choices.names.GetSize(); ++i) {
    // A name the list holds in another case checks that item; one it lacks is added.
    int at = -1;
    for (int j = 0; j < m_blockList.GetCount() && at < 0; ++j) {
      CString item;
      m_blockList.GetText(j, item);
      if (item.CompareNoCase(choices.names[i]) == 0) at = j;
    }
    if (at < 0) at = m_blockList.AddString(choices.names[i]);
    m_blockList.SetCheck(at, 1);
  }
  // The list is not picked again from the loaded corners; it holds the names added above.
  if (choices.window) {
    m_firstCorner = choices.first;
    m_secondCorner = choices.second;
    m_source = kWindow;
    UpdateData(FALSE);
    // The loaded window can be picked again.
    if (CWnd* pick = GetDlgItem(IDC_PICK_WINDOW)) pick->EnableWindow(TRUE);
  }
  m_layers.RemoveAll();
  m_layers.Append(choices.layers);
  m_tag = choices.tag;
  m_value = choices.value;
  m_op = choices.op;
  m_nestedBox.SetCheck(choices.nested ? BST_CHECKED : BST_UNCHECKED);

  CPageValue value;
  Adesk::Int32 count = 0;
  // The count is 0 when the field's value cannot be read as an integer.
  m_count = pField->getValue(value) == Acad::eOk && value.get(count) ? count : 0;
  m_previewText = fieldValueText(pField);
  SetDlgItemText(IDC_PREVIEW, m_previewText);
  if (CAcFdUiFieldDialog* dlg = GetFieldDialog())
    dlg->SetFieldCode(fieldCodeText(pField, kFieldCodeWithMarkers));
  return kLoaded;
}
