// CDHtmlDialog: a dialog that shows an HTML page in its embedded browser and hands the page's
// element events to handlers named in a DHTML event map. Headless: the browser keeps the page it
// was given from the module's HTML resources and the addresses it was sent to; a page element
// is clicked by its id.
#pragma once
#include "afxwin.h"
#include "mshtml.h"
HOST_API_BEGIN

class CDHtmlSinkHandler {
 public:
  virtual ~CDHtmlSinkHandler() = default;
};

typedef HRESULT (CDHtmlSinkHandler::*DHEVTFUNC)(IHTMLElement* pElement);

enum DHtmlEventMapEntryType {
  DHTMLEVENTMAPENTRY_NAME,
  DHTMLEVENTMAPENTRY_CLASS,
  DHTMLEVENTMAPENTRY_TAG,
  DHTMLEVENTMAPENTRY_ELEMENT,
  DHTMLEVENTMAPENTRY_CONTROL,
  DHTMLEVENTMAPENTRY_END
};

struct DHtmlEventMapEntry {
  DHtmlEventMapEntryType nType;
  DISPID dispId;
  LPCTSTR szName;  // the element's id (or class or tag name)
  UINT nControlID;
  DHEVTFUNC pfnEventFunc;
};

class CDHtmlEventSink : public CDHtmlSinkHandler {
 public:
  virtual const DHtmlEventMapEntry* GetDHtmlEventMap() = 0;
};

#define DECLARE_DHTML_EVENT_MAP()                          \
 private:                                                  \
  static const DHtmlEventMapEntry _dhtmlEventMapEntries[]; \
                                                           \
 public:                                                   \
  const DHtmlEventMapEntry* GetDHtmlEventMap() override;

#define BEGIN_DHTML_EVENT_MAP(className)                    \
  const DHtmlEventMapEntry* className::GetDHtmlEventMap() { \
    return className::_dhtmlEventMapEntries;                \
  }                                                         \
  const DHtmlEventMapEntry className::_dhtmlEventMapEntries[] = {
#define DHTML_EVENT(dispid, elemName, memberFxn)                     \
  {DHTMLEVENTMAPENTRY_NAME, dispid, elemName, static_cast<UINT>(-1), \
   static_cast<DHEVTFUNC>(static_cast<HRESULT (CDHtmlSinkHandler::*)(IHTMLElement*)>(&memberFxn))},
#define DHTML_EVENT_ONCLICK(elemName, memberFxn) \
  DHTML_EVENT(DISPID_HTMLELEMENTEVENTS_ONCLICK, elemName, memberFxn)
#define END_DHTML_EVENT_MAP()                                            \
  { DHTMLEVENTMAPENTRY_END, 0, nullptr, static_cast<UINT>(-1), nullptr } \
  }                                                                      \
  ;

namespace standin {
struct HtmlPage;
}

class CDHtmlDialog : public CDialog, public CDHtmlEventSink {
 public:
  CDHtmlDialog();
  CDHtmlDialog(UINT nIDTemplate, UINT nHtmlResID = 0, CWnd* pParentWnd = nullptr);
  CDHtmlDialog(LPCTSTR lpszTemplateName, LPCTSTR szHtmlResID = nullptr, CWnd* pParentWnd = nullptr);
  ~CDHtmlDialog() override;

  BOOL OnInitDialog() override;
  // Sends the browser to the address; a "res://" address of a module's HTML resource shows that
  // page, any other is recorded (the headless browser fetches nothing).
  void Navigate(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
  BOOL LoadFromResource(UINT nRes);
  BOOL LoadFromResource(LPCTSTR lpszResource);
  // The element of the shown page with that id; the caller releases it.
  HRESULT GetElement(LPCTSTR szElementId, IHTMLElement** pphtmlElement);
  const DHtmlEventMapEntry* GetDHtmlEventMap() override;

  CString m_strCurrentUrl;
  UINT m_nHtmlResID = 0;
  LPTSTR m_szHtmlResID = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend struct standin::HtmlPage;
  CString m_htmlResName;
  std::unique_ptr<standin::HtmlPage> m_page;
};

HOST_API_END
