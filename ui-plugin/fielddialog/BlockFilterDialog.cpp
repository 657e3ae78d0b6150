// The block filter dialog.
#include "BlockFilterDialog.h"
#include "AcadDatabase.h"
#include "ArxUtils.h"
#include "FieldCodeText.h"
#include "FieldOptions.h"
#include "ListBoxExtent.h"
#include "PageMessages.h"
#include "dbapserv.h"
#include "resource.h"

// Listed in this order; the dialog matches a stored operator against their prefixes.
const TCHAR* const CBlockFilterDialog::kOperators[6] = {_T("="),  _T(">"),  _T("<"),
                                                        _T(">="), _T("<="), _T("!=")};

BEGIN_MESSAGE_MAP(CBlockFilterDialog, CDialog)
ON_BN_CLICKED(IDC_ATTRIBUTE, &CBlockFilterDialog::OnBnClickedAttribute)
ON_BN_CLICKED(IDC_SELECT_ALL, &CBlockFilterDialog::OnBnClickedSelectAll)
ON_BN_CLICKED(IDC_DESELECT_ALL, &CBlockFilterDialog::OnBnClickedDeselectAll)
ON_CBN_DROPDOWN(IDC_VALUE, &CBlockFilterDialog::OnCbnDropdownValue)
END_MESSAGE_MAP()

CBlockFilterDialog::CBlockFilterDialog(CWnd* pParent, const AcadBlockArray* blocks)
    : CDialog(IDD_BLOCK_FILTER, pParent), m_blocks(blocks) {}

void CBlockFilterDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LAYER_LIST, m_layerList);
  DDX_Check(pDX, IDC_ATTRIBUTE, m_attribute);
  DDX_Control(pDX, IDC_TAG, m_tagCombo);
  DDX_Control(pDX, IDC_VALUE, m_valueCombo);
  DDX_Control(pDX, IDC_OPERATOR, m_opCombo);
}

BOOL CBlockFilterDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CStringArray layers;
  getLayerNames(&layers, acdbHostApplicationServices()->workingDatabase());
  // No layer filter allows every layer; a filter's names match with case.
  for (INT_PTR i = 0; i < layers.GetSize(); ++i) {
    const bool allowed = m_layers.GetSize() == 0 || m_layers.Find(layers[i], FALSE) >= 0;
    m_layerList.SetCheck(m_layerList.AddString(layers[i]), allowed ? 1 : 0);
  }
  // A horizontal extent lets long layer names scroll.
  setListBoxHorizontalExtent(&m_layerList);

  // The attribute controls stay off unless a tag is stored.
  EnableAttributeControls(FALSE);
  for (const TCHAR* op : kOperators) m_opCombo.AddString(op);
  m_opCombo.SetCurSel(0);
  if (m_blocks) {
    CStringArrayEx tags;
    m_blocks->CollectAttributeTags(tags, false);
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) m_tagCombo.AddString(tags[i]);
    // The dropped width is set only when some tag was collected.
    if (m_tagCombo.GetCount() > 0) setComboDroppedWidth(&m_tagCombo);
  }
  if (!m_tag.IsEmpty()) {
    // m_attribute is set before the UpdateData(FALSE) below, so the check box shows it.
    m_attribute = 1;
    EnableAttributeControls(TRUE);
    m_tagCombo.SetWindowText(m_tag);
    m_valueCombo.SetWindowText(m_value);
    // The first operator the text begins, so that an empty one is "=".
    for (int i = 0; i < m_opCombo.GetCount(); ++i) {
      CString op;
      m_opCombo.GetLBText(i, op);
      // Compares each item's first characters with the stored text. ">=" skips "=" and ">", whose
      // two-character prefixes differ, and stops at ">="; an empty text matches "=" at once.
      if (op.Left(m_op.GetLength()).CompareNoCase(m_op) == 0) {
        m_opCombo.SetCurSel(i);
        break;
      }
    }
  }
  UpdateData(FALSE);
  return TRUE;
}

void CBlockFilterDialog::EnableAttributeControls(BOOL enable) {
  m_tagCombo.EnableWindow(enable);
  m_valueCombo.EnableWindow(enable);
  m_opCombo.EnableWindow(enable);
}

void CBlockFilterDialog::OnBnClickedAttribute() {
  UpdateData(TRUE);
  // The check box's state, read through DDX, turns the three attribute controls on or off.
  EnableAttributeControls(m_attribute == 1);
}

// Checks or clears every layer: 1 checks, 0 clears.
void CBlockFilterDialog::CheckAll(int check) {
  for (int i = 0; i < m_layerList.GetCount(); ++i) m_layerList.SetCheck(i, check);
}

void CBlockFilterDialog::OnBnClickedSelectAll() {
  CheckAll(1);
}

void CBlockFilterDialog::OnBnClickedDeselectAll() {
  CheckAll(0);
}

// The values are collected again at every drop-down, for the tag shown at that moment; no tag or
// no blocks leaves the list empty.
void CBlockFilterDialog::OnCbnDropdownValue() {
  m_valueCombo.ResetContent();
  CString tag;
  m_tagCombo.GetWindowText(tag);
  if (tag.IsEmpty() || !m_blocks) return;
  CStringArrayEx values;
  m_blocks->CollectAttributeValues(tag, values);
  for (INT_PTR i = 0; i < values.GetSize(); ++i) m_valueCombo.AddString(values[i]);
  setComboDroppedWidth(&m_valueCombo);
}

// A text the code cannot hold, or an option value that cannot be quoted, is refused with a
// message, and focus moves to its box.
bool CBlockFilterDialog::AcceptFilterText(CComboBox& box, const CString& text) {
  bool fits = acceptFieldCodeText(this, text);
  if (fits && !canQuoteFieldOptionValue(text)) {
    CString message;
    message.Format(pluginString(IDS_FILTER_TEXT_UNQUOTABLE), text.GetString());
    pageMessageBox(this, message);
    fits = false;
  }
  if (!fits) GotoDlgCtrl(&box);
  return fits;
}

void CBlockFilterDialog::OnOK() {
  // The texts are checked before the layers are read, so a refusal keeps the dialog open with
  // every earlier choice intact.
  if (!UpdateData(TRUE)) return;
  CString tag, value;
  if (m_attribute == 1) {
    m_tagCombo.GetWindowText(tag);
    m_valueCombo.GetWindowText(value);
    // Both are written into the field code: one it cannot carry would filter on something else.
    if (!AcceptFilterText(m_tagCombo, tag) || !AcceptFilterText(m_valueCombo, value)) return;
  }
  m_layers.RemoveAll();
  // Checked layers are kept in list order.
  for (int i = 0; i < m_layerList.GetCount(); ++i) {
    if (!m_layerList.GetCheck(i)) continue;
    CString layer;
    m_layerList.GetText(i, layer);
    m_layers.Add(layer);
  }
  // Every layer allowed is no filter at all.
  if (m_layers.GetSize() == m_layerList.GetCount()) m_layers.RemoveAll();
  // With the attribute box clear, tag, value and operator are emptied, so there is no attribute
  // filter.
  if (m_attribute == 1) {
    m_tag = tag;
    m_value = value;
    const int op = m_opCombo.GetCurSel();
    m_op.Empty();
    // With no operator selected, an empty one is stored.
    if (op >= 0) m_opCombo.GetLBText(op, m_op);
  } else {
    m_tag.Empty();
    m_value.Empty();
    m_op.Empty();
  }
  EndDialog(IDOK);
}
