// The object filter dialog.
#include "ObjectFilterDialog.h"
#include "ArxUtils.h"
#include "ListBoxExtent.h"
#include "ObjectFilter.h"
#include "dbapserv.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CObjectFilterDialog, CDialog)
ON_BN_CLICKED(IDC_SELECT_ALL, &CObjectFilterDialog::OnSelectAll)
ON_BN_CLICKED(IDC_DESELECT_ALL, &CObjectFilterDialog::OnDeselectAll)
END_MESSAGE_MAP()

CObjectFilterDialog::CObjectFilterDialog(LPCTSTR subkey, DWORD typeMask, CWnd* pParent)
    : CDialog(IDD_OBJECT_FILTER, pParent), m_subkey(subkey), m_typeMask(typeMask) {}

void CObjectFilterDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LAYER_LIST, m_layerList);
}

BOOL CObjectFilterDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Every layer starts ticked, whatever the page allowed before.
  CStringArray layers;
  getLayerNames(&layers, acdbHostApplicationServices()->workingDatabase());
  // AddString returns the index where the layer landed, which differs from i if the list box
  // sorts, so the check is set on that index.
  for (INT_PTR i = 0; i < layers.GetSize(); ++i) m_layerList.SetCheck(m_layerList.AddString(layers[i]), 1);
  // Called after the list is filled, so it sees every layer name.
  setListBoxHorizontalExtent(&m_layerList);
  DWORD states[kObjectTypeCount];
  readObjectTypeStates(m_subkey, m_typeMask, states);
  for (int i = 0; i < kObjectTypeCount; ++i) {
    const CObjectTypeBox& box = kObjectTypeBoxes[i];
    // A hidden box still receives its stored state, so OK writes the same value back for types
    // this caller does not offer.
    if (CWnd* check = GetDlgItem(box.controlId))
      check->ShowWindow(isObjectTypeShown(m_typeMask, box.bit) ? SW_SHOW : SW_HIDE);
    CheckDlgButton(box.controlId, states[i] ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

void CObjectFilterDialog::CheckAll(int check) {
  // Shared by both buttons. It changes only the layer ticks, never the object type boxes.
  for (int i = 0; i < m_layerList.GetCount(); ++i) m_layerList.SetCheck(i, check);
}

void CObjectFilterDialog::OnSelectAll() {
  CheckAll(1);
}

void CObjectFilterDialog::OnDeselectAll() {
  CheckAll(0);
}

void CObjectFilterDialog::OnOK() {
  // A failed exchange keeps the dialog open, and nothing is written then.
  if (!UpdateData(TRUE)) return;
  // Hidden boxes are written too, so that a page's later picks read one consistent set.
  DWORD states[kObjectTypeCount];
  for (int i = 0; i < kObjectTypeCount; ++i)
    states[i] = IsDlgButtonChecked(kObjectTypeBoxes[i].controlId) == BST_CHECKED ? 1 : 0;
  writeObjectTypeStates(m_subkey, states);
  // Unticked layers are skipped, so ticking none leaves m_chosenLayers as empty as Cancel does.
  for (int i = 0; i < m_layerList.GetCount(); ++i) {
    if (!m_layerList.GetCheck(i)) continue;
    CString layer;
    m_layerList.GetText(i, layer);
    m_chosenLayers.Add(layer);
  }
  // EndDialog is called directly rather than CDialog::OnOK, so the data exchange is not run a
  // second time.
  EndDialog(IDOK);
}
