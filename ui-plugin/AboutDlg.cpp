// The About box.
#include "AboutDlg.h"
#include "ModuleResources.h"
#include "TallyverProduct.h"
#include "resource.h"

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(_T("B81F4C2E-6D93-4A05-8E7C-1F2A9D34C6B0"), pParent) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ABOUT_VERSION, m_strVersion);
  DDX_Text(pDX, IDC_ABOUT_NOTICE, m_strNotice);
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString format, caption, rights;
  // The caption names the product whatever the template says.
  format.LoadString(IDS_ABOUT_CAPTION);
  caption.Format(format, TvProduct::kName);
  SetWindowText(caption);
  format.LoadString(IDS_ABOUT_VERSION);
  // The version format takes the product name, then the version; the rights text follows on a new
  // line, so the version control shows both.
  m_strVersion.Format(format, TvProduct::kName, TvProduct::kVersion);
  rights.LoadString(IDS_ABOUT_RIGHTS);
  m_strVersion += _T("\n") + rights;
  m_strNotice.LoadString(IDS_ABOUT_NOTICE);
  // The base OnInitDialog has already exchanged the still-empty members, so the built strings
  // reach their controls only through this second exchange.
  UpdateData(FALSE);
  return TRUE;
}

void showAboutBox() {
  // It lives until DoModal returns, so the whole modal run uses the plug-in's resources.
  CModuleResources resources;
  CAboutDlg dlg(nullptr);
  dlg.DoModal();
}
