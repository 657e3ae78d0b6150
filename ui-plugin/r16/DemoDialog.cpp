// The release-16 demo window. It opens at a fixed size, centred in the screen's work area, and
// goes straight to the demonstration page; the resource page shows until that page arrives.
#include "DemoDialog.h"
#include "ModuleResources.h"
#include "TallyverProduct.h"

namespace {
// The page's size in pixels, without the window's frame and caption.
const int kPageWidth = 938;
const int kPageHeight = 619;
}  // namespace

BEGIN_MESSAGE_MAP(CDemoDialog, CDHtmlDialog)
END_MESSAGE_MAP()

BEGIN_DHTML_EVENT_MAP(CDemoDialog)
DHTML_EVENT_ONCLICK(_T("ButtonOK"), CDemoDialog::OnButtonOK)
DHTML_EVENT_ONCLICK(_T("ButtonCancel"), CDemoDialog::OnButtonCancel)
END_DHTML_EVENT_MAP()

CDemoDialog::CDemoDialog(CWnd* pParent) : CDHtmlDialog(CDemoDialog::IDD, CDemoDialog::IDH, pParent) {}
CDemoDialog::~CDemoDialog() = default;

void CDemoDialog::DoDataExchange(CDataExchange* pDX) {
  CDHtmlDialog::DoDataExchange(pDX);
}

BOOL CDemoDialog::OnInitDialog() {
  CDHtmlDialog::OnInitDialog();
  // The frame is the dialog frame's thickness: once on each side, once below the caption.
  const int frame = GetSystemMetrics(SM_CYDLGFRAME);
  const int width = kPageWidth + 2 * frame;
  const int height = kPageHeight + frame + GetSystemMetrics(SM_CYCAPTION);
  const int left = (GetSystemMetrics(SM_CXFULLSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYFULLSCREEN) - height) / 2;
  MoveWindow(left, top, width, height, TRUE);
  Navigate(demoWindowUrl());
  return TRUE;
}

HRESULT CDemoDialog::OnButtonOK(IHTMLElement*) {
  OnOK();
  return S_OK;
}

HRESULT CDemoDialog::OnButtonCancel(IHTMLElement*) {
  OnCancel();
  return S_OK;
}

CString demoWindowUrl() {
  return CString(_T("https://")) + TvProduct::kWebHost + _T("/redirect.php?page=demo&product=") +
         TvProduct::kWord;
}

void showDemoDialog() {
  CModuleResources resources;
  CDemoDialog dlg(nullptr);
  dlg.DoModal();
}
