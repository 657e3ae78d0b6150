// The table cell option page.
#include "AsdkTableCellFieldOptionDialog.h"
#include "TableCellField.h"

BEGIN_MESSAGE_MAP(AsdkTableCellFieldOptionDialog, AsdkFieldOptionDialog)
ON_BN_CLICKED(IDC_TABLE_CELL, &AsdkTableCellFieldOptionDialog::OnBnClickedCell)
END_MESSAGE_MAP()

AsdkTableCellFieldOptionDialog::AsdkTableCellFieldOptionDialog(CAcFdUiFieldDialogHook* pDialogHook,
                                                               CAcFdUiFieldDialog* pFieldDlg,
                                                               HINSTANCE hDialogResource)
    : AsdkFieldOptionDialog(pDialogHook, pFieldDlg, IDD_TABLE_CELL_OPTIONS, hDialogResource) {}

AsdkTableCellFieldOptionDialog::~AsdkTableCellFieldOptionDialog() = default;

void AsdkTableCellFieldOptionDialog::DoDataExchange(CDataExchange* pDX) {
  AsdkFieldOptionDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PREVIEW, m_previewEdit);
}

CString AsdkTableCellFieldOptionDialog::BuildFieldCode() {
  CString reference;
  if (m_hWnd) GetDlgItemText(IDC_CELL_REFERENCE, reference);
  return buildTableCellCode(reference);
}

void AsdkTableCellFieldOptionDialog::SetReference(const CString& reference) {
  SetDlgItemText(IDC_CELL_REFERENCE, reference);
  RefreshCodeThroughHook();
}

void AsdkTableCellFieldOptionDialog::OnBnClickedCell() {
#ifdef TALLYVER_R16
  const bool snapsOff = false;
#else
  const bool snapsOff = true;
#endif
  AcGePoint3d point;
  if (!PickPoint(IDS_SELECT_TABLE_CELL, snapsOff, &point)) return;
  CTableCellHit hit;
  bool anyTable = false;
  if (findTableCellAt(point, &hit, &anyTable) && hit.row >= 0 && hit.column >= 0 && !hit.handle.IsEmpty()) {
    const CString reference = tableCellReference(hit.handle, hit.row, hit.column);
    // A cell that no reference names was refused with a message: the page stays as it was.
    if (reference.IsEmpty()) return;
    SetReference(reference);
    m_previewEdit.SetWindowText(hit.text);
    return;
  }
  // With no table to pick from, the pick says nothing about the cell: the page stays as it was.
  if (!anyTable) return;
  // A point off every table of the current space leaves no reference behind.
  SetDlgItemText(IDC_CELL_REFERENCE, _T(""));
  RefreshCodeThroughHook();
  m_previewEdit.SetWindowText(_T(""));
}

int AsdkTableCellFieldOptionDialog::LoadField(AcDbField* pField) {
  if (!pField) return 0;
  AcValue data;
  // A field without the evaluator's data opens as an empty page.
  if (pField->getData(fieldDataKey(kTableCellEvaluatorId), &data) != Acad::eOk) return kLoaded;
  const ACHAR* stored = nullptr;
  if (data.dataType() != AcValue::kString || !data.get(stored)) return kWrongType;
  SetReference(stored);
  CPageValue value;
  pField->getValue(value);
  ACHAR* text = value.format(AcValue::kIgnoreMtextFormat);
  m_previewEdit.SetWindowText(text ? text : _T(""));
  acutDelString(text);
  return kLoaded;
}
