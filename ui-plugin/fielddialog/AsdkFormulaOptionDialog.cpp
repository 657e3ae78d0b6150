// The formula option page.
#include "AsdkFormulaOptionDialog.h"
#include "HostText.h"

#ifndef TALLYVER_R16
#include "ArxUtils.h"
#include "AsdkCustomOptionDialogHook.h"
#include "FormulaField.h"
#include "InsertFieldCodeDialog.h"
#include "OptionPageFormat.h"
#include "PageMessages.h"
#include "TableCellField.h"
#include "TableEditState.h"
#include "ModuleResources.h"
#include "acedads.h"
#include "dbapserv.h"
#include "dbtable.h"
#include "resource.h"

namespace {
// Information message under the formula page's title, owned by no window when the owner is null.
void informationBox(CWnd* owner, const CString& text) {
  MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, pluginString(IDS_FORMULA_TITLE),
             MB_OK | MB_ICONINFORMATION);
}

// The object's handle as getIntoAsciiBuffer writes it: a 64-bit handle takes at most 16 hex
// digits, so 17 characters leave room for the terminator.
CString hexHandle(const AcDbObjectId& id) {
  ACHAR handle[17] = {0};
  id.handle().getIntoAsciiBuffer(handle);
  return handle;
}

}  // namespace

BEGIN_MESSAGE_MAP(AsdkFormulaOptionDialog, AsdkFieldOptionDialog)
ON_LBN_DBLCLK(IDC_FUNCTION_LIST, &AsdkFormulaOptionDialog::OnLbnDblclkFunction)
ON_BN_CLICKED(IDC_CELL, &AsdkFormulaOptionDialog::OnBnClickedCell)
ON_BN_CLICKED(IDC_EVALUATE, &AsdkFormulaOptionDialog::OnBnClickedEvaluate)
ON_LBN_SELCHANGE(IDC_FORMULA_UNITS, &AsdkFormulaOptionDialog::OnLbnSelchangeUnits)
ON_CBN_SELCHANGE(IDC_FORMULA_PRECISION, &AsdkFormulaOptionDialog::OnCbnSelchangePrecision)
ON_EN_KILLFOCUS(IDC_FORMULA, &AsdkFormulaOptionDialog::OnEnKillfocusFormula)
END_MESSAGE_MAP()

AsdkFormulaOptionDialog::AsdkFormulaOptionDialog(CAcFdUiFieldDialogHook* pDialogHook,
                                                 CAcFdUiFieldDialog* pFieldDlg, HINSTANCE hDialogResource)
    : AsdkFieldOptionDialog(pDialogHook, pFieldDlg, IDD_FORMULA_OPTIONS, hDialogResource) {}

// The preview and owner-table texts go through DDX: changes to those members show only after
// UpdateData(FALSE).
void AsdkFormulaOptionDialog::DoDataExchange(CDataExchange* pDX) {
  AsdkFieldOptionDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FUNCTION_LIST, m_functionList);
  DDX_Control(pDX, IDC_FORMULA_UNITS, m_unitsList);
  DDX_Control(pDX, IDC_FORMULA_PRECISION, m_precisionList);
  DDX_Control(pDX, IDC_FORMULA, m_formulaEdit);
  DDX_Text(pDX, IDC_FORMULA_PREVIEW, m_previewText);
  DDX_Text(pDX, IDC_OWNER_TABLE, m_ownerTableText);
}

// The units list keeps each item's data; precision stays disabled until a units choice enables it.
BOOL AsdkFormulaOptionDialog::OnInitDialog() {
  AsdkFieldOptionDialog::OnInitDialog();
  for (const CUnitsItem& item : kUnitsItems)
    m_unitsList.SetItemData(m_unitsList.AddString(pluginString(item.textId)),
                            static_cast<DWORD_PTR>(item.data));
  m_unitsList.SetCurSel(0);
  m_precisionList.EnableWindow(FALSE);
  CStringArray names;
  listFormulaFunctions(&names);
  for (INT_PTR i = 0; i < names.GetSize(); ++i) m_functionList.AddString(names[i]);
  // Without a current table id, a sub-selected table is looked for; only an id found in the
  // working database shows its handle.
  if (g_currentTableId == 0) findSubSelectedTable();
  AcDbObjectId owner;
  if (findObjectByOldId(acdbHostApplicationServices()->workingDatabase(), g_currentTableId, owner))
    m_ownerTableText = hexHandle(owner);
  UpdateData(FALSE);
  return TRUE;
}

// With no units window or no selection (LB_ERR), the units part gets false and 0; the precision
// part is added only once its combo has a window.
CString AsdkFormulaOptionDialog::BuildFormat() {
  const int units = m_unitsList.m_hWnd ? m_unitsList.GetCurSel() : LB_ERR;
  CString format = buildUnitsFormat(CFormatPage::kLength, units >= 0,
                                    units >= 0 ? static_cast<int>(m_unitsList.GetItemData(units)) : 0);
  if (m_precisionList.m_hWnd) {
    const int sel = m_precisionList.GetCurSel();
    format += buildPrecisionFormat(m_precisionList.IsWindowEnabled() != FALSE, sel >= 0,
                                   sel >= 0 ? static_cast<int>(m_precisionList.GetItemData(sel)) : 0);
  }
  return format;
}

CString AsdkFormulaOptionDialog::BuildFieldCode() {
  CString formula;
  if (m_formulaEdit.m_hWnd) m_formulaEdit.GetWindowText(formula);
  return buildFormulaCode(formula, BuildFormat());
}

// Keeps the caret's start as focus leaves, as it does for the function list or the cell button, so
// insertions land where the user left off.
void AsdkFormulaOptionDialog::OnEnKillfocusFormula() {
  int start = 0, end = 0;
  m_formulaEdit.GetSel(start, end);
  m_insertionPoint = start;
}

// A negative point goes to the start. The insert cannot be undone, and refocusing lets the next
// kill-focus record the caret after it.
void AsdkFormulaOptionDialog::InsertIntoFormula(const CString& text) {
  const int at = m_insertionPoint < 0 ? 0 : m_insertionPoint;
  m_formulaEdit.SetSel(at, at);
  m_formulaEdit.ReplaceSel(text, FALSE);
  m_formulaEdit.SetFocus();
}

// ACAD_FIELD opens the field code dialog and inserts its converted code instead of the name; a
// cancel or an empty code inserts nothing.
void AsdkFormulaOptionDialog::OnLbnDblclkFunction() {
  const int sel = m_functionList.GetCurSel();
  if (sel < 0) return;
  CString text;
  m_functionList.GetText(sel, text);
  if (text.CompareNoCase(_T("ACAD_FIELD")) == 0) {
    CString code;
    {
      // The resource switch lasts only for this block, while the dialog loads and runs.
      CModuleResources resources;
      CInsertFieldCodeDialog dlg;
      if (dlg.DoModal() == IDOK) code = dlg.m_strFieldCode;
    }
    if (code.IsEmpty()) return;
    text = convertNestedFieldCode(code);
  }
  InsertIntoFormula(text);
}

// A missed point, a negative row or column, an empty handle or an empty reference leaves the
// formula unchanged; the reference names the owner table shown.
void AsdkFormulaOptionDialog::OnBnClickedCell() {
  if (!UpdateData(TRUE)) return;
  AcGePoint3d point;
  CTableCellHit hit;
  if (!PickPoint(IDS_SELECT_TABLE_CELL, true, &point) || !findTableCellAt(point, &hit)) return;
  if (hit.row < 0 || hit.column < 0 || hit.handle.IsEmpty()) return;
  const CString reference = cellReference(hit.handle, m_ownerTableText, hit.row, hit.column);
  if (!reference.IsEmpty()) InsertIntoFormula(reference);
}

// Asks only while table edits are tracked and no table is current. Opening the pick for read as a
// table checks that it is one; it closes at once and only its old id is kept.
bool AsdkFormulaOptionDialog::EnsureOwnerTable() {
  if (!g_tableEditTracking || g_currentTableId != 0) return true;
  informationBox(this, pluginString(IDS_NO_OWNER_TABLE));
  ads_name ent;
  ads_point at;
  BeginPick();
  const int rc = acedEntSel(pluginString(IDS_SELECT_OWNER_TABLE), ent, at);
  EndPick();
  AcDbObjectId id;
  // A cancelled pick, or an entity without an object id, ends with no message.
  if (rc != RTNORM || acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbTable* table = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(table, id, AcDb::kForRead);
  if (es != Acad::eOk) {
    CString message;
    message.Format(pluginString(IDS_INVALID_TABLE), acadErrorStatusText(es));
    informationBox(this, message);
    return false;
  }
  table->close();
  g_currentTableId = id.asOldId();
  return true;
}

void AsdkFormulaOptionDialog::SelectTextUnits() {
  m_unitsList.SetCurSel(0);
  if (m_precisionList.GetCount() > 0) m_precisionList.SetCurSel(0);
  m_precisionList.EnableWindow(FALSE);
}

// Evaluates in preview mode on a field of no drawing. Success keeps the value for re-formatting;
// failure shows the numeric status. The code box takes the page's code either way.
void AsdkFormulaOptionDialog::OnBnClickedEvaluate() {
  if (!UpdateData(TRUE)) return;
  if (!EnsureOwnerTable()) return;
  AcDbField field;
  field.setFieldCode(BuildFieldCode());
  field.evaluate(AcDbField::kPreview, acdbHostApplicationServices()->workingDatabase());
  const int status = field.evaluationStatus();
  if (status == AcDbField::kSuccess) {
    field.getValue(m_value);
    // A text value gets the first units entry and a disabled precision.
    if (m_value.dataType() == AcValue::kString) SelectTextUnits();
    m_previewText = fieldValueText(&field);
  } else {
    m_previewText.Format(pluginString(IDS_EVALUATE_FAILED), status);
  }
  UpdateData(FALSE);
  SetCodeInDialog();
}

// Re-formats the kept value without evaluating again; a failed format leaves the preview empty.
void AsdkFormulaOptionDialog::ShowFormattedValue() {
  ACHAR* text = nullptr;
  m_previewText.Empty();
  if (m_value.format(BuildFormat(), text)) m_previewText = text;
  acutDelString(text);
  UpdateData(FALSE);
  SetCodeInDialog();
}

// Rebuilds precision for the units item's data; the first entry keeps the current precision and
// carries -1. Any other state leaves the combo as it was; then the preview is re-formatted.
void AsdkFormulaOptionDialog::OnLbnSelchangeUnits() {
  if (!UpdateData(TRUE)) return;
  const int sel = m_unitsList.GetCurSel();
  if (sel < 0) return;
  const CPrecisionList list =
      buildPrecisionList(CFormatPage::kFormula, static_cast<int>(m_unitsList.GetItemData(sel)));
  if (list.state == CPrecisionList::kDisabled) {
    m_precisionList.ResetContent();
    m_precisionList.EnableWindow(FALSE);
  } else if (list.state == CPrecisionList::kEnabled) {
    m_precisionList.ResetContent();
    m_precisionList.EnableWindow(TRUE);
    m_precisionList.SetItemData(m_precisionList.AddString(pluginString(IDS_PRECISION_CURRENT)),
                                static_cast<DWORD_PTR>(-1));
    for (const CPrecisionList::Sample& sample : list.samples)
      m_precisionList.SetItemData(m_precisionList.AddString(sample.text),
                                  static_cast<DWORD_PTR>(sample.data));
    m_precisionList.SetCurSel(0);
  }
  ShowFormattedValue();
}

void AsdkFormulaOptionDialog::OnCbnSelchangePrecision() {
  if (!UpdateData(TRUE)) return;
  ShowFormattedValue();
}

// Null gives 0, missing evaluator data kNoData, and a non-string kWrongType. Units read from the
// format, defaulting to the current item, are selected first, so the precision list is rebuilt
// before the stored precision is looked up in it.
int AsdkFormulaOptionDialog::LoadField(AcDbField* pField) {
  if (!pField) return 0;
  AcValue data;
  if (pField->getData(fieldDataKey(kFormulaEvaluatorId), &data) != Acad::eOk) return kNoData;
  const ACHAR* stored = nullptr;
  if (data.dataType() != AcValue::kString || !data.get(stored)) return kWrongType;
  const CString format = fieldFormatText(pField);
  const int current = m_unitsList.GetCurSel();
  int units = current >= 0 ? static_cast<int>(m_unitsList.GetItemData(current)) : 0;
  int precision = 0;
  if (readUnitsItem(CFormatPage::kFormula, format, units, &units)) {
    const int at = findListItemByData(&m_unitsList, static_cast<DWORD_PTR>(units));
    if (at >= 0) {
      m_unitsList.SetCurSel(at);
      OnLbnSelchangeUnits();
    }
  }
  // Precision in the format enables the combo even if the units left it disabled; an item not
  // found keeps the selection.
  if (readPrecisionData(format, &precision)) {
    m_precisionList.EnableWindow(TRUE);
    const int at = findComboItemByData(&m_precisionList, static_cast<DWORD_PTR>(precision));
    if (at >= 0) m_precisionList.SetCurSel(at);
  }
  m_value.reset();
  pField->getValue(m_value);
  // A text value then overrides the units and precision just read.
  if (m_value.dataType() == AcValue::kString) {
    m_unitsList.SetCurSel(0);
    m_precisionList.EnableWindow(FALSE);
  }
  const CString storedText = stored;
  // A stored formula of one character or none leaves the box as it was.
  if (storedText.GetLength() > 1) m_formulaEdit.SetWindowText(formulaFromData(storedText));
  m_previewText = fieldValueText(pField);
  SetDlgItemText(IDC_FORMULA_PREVIEW, m_previewText);
  if (CAcFdUiFieldDialog* dlg = GetFieldDialog())
    dlg->SetFieldCode(fieldCodeText(pField, kFieldCodeWithMarkers));
  return kLoaded;
}

#endif
