// The additional format dialog.
#include "AdditionalFormatDialog.h"
#include "ArxUtils.h"
#include "AsdkFieldOptionDialog.h"
#include "FieldCodeText.h"
#include "resource.h"

// Every edit change and every check box click goes to OnChange, so the preview follows each
// keystroke.
BEGIN_MESSAGE_MAP(CAdditionalFormatDialog, CDialog)
ON_EN_CHANGE(IDC_FACTOR, &CAdditionalFormatDialog::OnChange)
ON_EN_CHANGE(IDC_PREFIX, &CAdditionalFormatDialog::OnChange)
ON_EN_CHANGE(IDC_SUFFIX, &CAdditionalFormatDialog::OnChange)
ON_BN_CLICKED(IDC_ZS_LEADING, &CAdditionalFormatDialog::OnChange)
ON_BN_CLICKED(IDC_ZS_TRAILING, &CAdditionalFormatDialog::OnChange)
ON_BN_CLICKED(IDC_ZS_FEET, &CAdditionalFormatDialog::OnChange)
ON_BN_CLICKED(IDC_ZS_INCHES, &CAdditionalFormatDialog::OnChange)
END_MESSAGE_MAP()

CAdditionalFormatDialog::CAdditionalFormatDialog() : CDialog(IDD_ADDITIONAL_FORMAT) {}

// To be called before DoModal: CDialog::OnInitDialog runs UpdateData(FALSE), which puts these
// members into the controls.
void CAdditionalFormatDialog::SetChoices(const CAdditionalFormat& choices) {
  m_factor = choices.factor;
  m_prefix = choices.prefix;
  m_suffix = choices.suffix;
  m_zeroFeet = choices.zeroFeet;
  m_zeroInches = choices.zeroInches;
  m_leading = choices.leading;
  m_trailing = choices.trailing;
}

CAdditionalFormat CAdditionalFormatDialog::Choices() const {
  CAdditionalFormat choices;
  choices.factor = m_factor;
  choices.prefix = m_prefix;
  choices.suffix = m_suffix;
  choices.zeroFeet = m_zeroFeet;
  choices.zeroInches = m_zeroInches;
  choices.leading = m_leading;
  choices.trailing = m_trailing;
  return choices;
}

void CAdditionalFormatDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // When reading, factor text that is not a number makes MFC show its message and fail the
  // exchange, so UpdateData(TRUE) returns FALSE.
  DDX_Text(pDX, IDC_FACTOR, m_factor);
  DDX_Text(pDX, IDC_PREFIX, m_prefix);
  DDX_Text(pDX, IDC_SUFFIX, m_suffix);
  DDX_Check(pDX, IDC_ZS_LEADING, m_leading);
  DDX_Check(pDX, IDC_ZS_TRAILING, m_trailing);
  DDX_Check(pDX, IDC_ZS_FEET, m_zeroFeet);
  DDX_Check(pDX, IDC_ZS_INCHES, m_zeroInches);
}

BOOL CAdditionalFormatDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The base call has already filled the controls by this point, so only changes made after this
  // line update the preview.
  m_ready = true;
  // The units are resolved once, so the enables and any later use see a real LUNITS code rather
  // than 0 or -1.
  m_units = additionalFormatUnits(m_units);
  const CAdditionalFormatEnables enables = additionalFormatEnables(m_units, m_valueKind);
  GetDlgItem(IDC_FACTOR)->EnableWindow(enables.factor);
  GetDlgItem(IDC_ZS_FEET)->EnableWindow(enables.zeroFeet);
  GetDlgItem(IDC_ZS_INCHES)->EnableWindow(enables.zeroInches);
  GetDlgItem(IDC_ZS_LEADING)->EnableWindow(enables.leading);
  GetDlgItem(IDC_ZS_TRAILING)->EnableWindow(enables.trailing);
  // The current value uses only the units and precision parts; the preview below adds the
  // additional part.
  SetDlgItemText(IDC_CURRENT_VALUE, FormatValue(m_unitsFormat + m_precisionFormat));
  ShowPreview();
  return TRUE;
}

CString CAdditionalFormatDialog::FormatValue(const CString& format) const {
  if (m_valueKind == kReal) return formatDoubleValue(m_realValue, format);
  if (m_valueKind == kInteger) return formatIntValue(m_intValue, format);
  return CString();
}

void CAdditionalFormatDialog::ShowPreview() {
  // The preview is cleared first, so it stays empty when there is no value.
  SetDlgItemText(IDC_FORMAT_PREVIEW, CString());
  if (m_valueKind == kNoValue) return;
  SetDlgItemText(IDC_FORMAT_PREVIEW, FormatValue(m_unitsFormat + m_precisionFormat + CollectFormat()));
}

CString CAdditionalFormatDialog::CollectFormat() {
  // This pulls the controls into the members. When they do not read, the additional part is empty
  // and the preview shows the value without it.
  if (!UpdateData(TRUE)) return CString();
  return buildAdditionalFormat(Choices());
}

void CAdditionalFormatDialog::OnChange() {
  // The controls' first values arrive during initialisation, before every member is shown.
  if (m_ready) ShowPreview();
}

void CAdditionalFormatDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The format string travels inside the field code: a prefix or suffix must not end it.
  const struct {
    int id;
    const CString& text;
  } texts[] = {{IDC_PREFIX, m_prefix}, {IDC_SUFFIX, m_suffix}};
  for (const auto& t : texts) {
    // At the first text that is refused, focus moves to its edit and the dialog stays open.
    if (acceptFieldCodeText(this, t.text)) continue;
    if (CWnd* edit = GetDlgItem(t.id)) GotoDlgCtrl(edit);
    return;
  }
  // CollectFormat reads the controls again, so m_result is set before EndDialog returns IDOK.
  // CDialog::OnOK is not called.
  m_result = CollectFormat();
  EndDialog(IDOK);
}
