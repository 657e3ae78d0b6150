// The release-16 demo window: the maker's demonstration web page shown inside the host, closed
// by the page's OK or Cancel element (or the close box).
#pragma once
#include "StdAfx.h"
#include "afxdhtml.h"
#include "resource.h"

class CDemoDialog : public CDHtmlDialog {
 public:
  enum { IDD = IDD_DEMO_DIALOG, IDH = IDR_HTML_DEMO };
  explicit CDemoDialog(CWnd* pParent = nullptr);
  ~CDemoDialog() override;

  HRESULT OnButtonOK(IHTMLElement* pElement);
  HRESULT OnButtonCancel(IHTMLElement* pElement);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()
  DECLARE_DHTML_EVENT_MAP()
};

// The demonstration page: always over https, on the maker's web host.
CString demoWindowUrl();
// The Tallyver_Demo command of release 16: the window, modal, over the plug-in's resources.
void showDemoDialog();
