// CDHtmlDialog headless: the page of a module's HTML resource is read for its elements, other
// addresses are printed and recorded, and a click on an element runs the handlers that the
// DHTML event map names for it.
#include "afxdhtml.h"
#include "standin_dhtml.h"
#include "standin_host.h"
#include "standin_resources.h"
#include "standin_win.h"
#include "standin_cstring.h"
#include <cstring>
#include <regex>

BEGIN_MESSAGE_MAP(CDHtmlDialog, CDialog)
END_MESSAGE_MAP()

namespace {
// The log is a single function-local static shared by every dialog; it grows until
// clearNavigationLog empties it.
std::vector<std::string>& navigations() {
  static std::vector<std::string> log;
  return log;
}

// The BSTR is newly allocated; under COM out-parameter rules the caller owns it and frees it with
// SysFreeString.
BSTR bstrOf(const std::string& s) {
  std::wstring w = standin::widen(s);
  return SysAllocString(w.c_str());
}

// One element of the page, handed to the event handlers as the browser would hand it.
class Element final : public IHTMLElement {
 public:
  // m_e is an independent copy, so reloading the page leaves it unchanged. m_dialog is a
  // reference, though, so the Element must not be used after its dialog is gone.
  Element(CDHtmlDialog& dialog, standin::PageElement e) : m_dialog(dialog), m_e(std::move(e)) {}
  // No interface is answered, not even IUnknown, so the element can be reached only through the
  // pointer that GetElement returns.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The count starts at 1, for the reference handed out by GetElement; the Release that brings it
  // to zero deletes the object.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  // There is no script dispatch; handlers can use only the typed accessors below.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE get_id(BSTR* p) override { return text(p, m_e.id); }
  HRESULT STDMETHODCALLTYPE get_tagName(BSTR* p) override { return text(p, m_e.tag); }
  HRESULT STDMETHODCALLTYPE get_innerText(BSTR* p) override { return text(p, m_e.text); }
  // The element's click event goes to every handler of the map that is named for it.
  HRESULT STDMETHODCALLTYPE click() override {
    // The map's function pointers are members of CDHtmlSinkHandler, so the dialog is converted to
    // its event-sink base before they are called.
    const DHtmlEventMapEntry* map = m_dialog.GetDHtmlEventMap();
    CDHtmlSinkHandler* sink = static_cast<CDHtmlEventSink*>(&m_dialog);
    CString id = standin::fromUtf8(m_e.id);
    // The walk stops at the END entry. Name entries for onclick whose name equals the id (CString
    // ==, so case matters) all run in map order, and each receives this element.
    for (const DHtmlEventMapEntry* e = map; e && e->nType != DHTMLEVENTMAPENTRY_END; ++e)
      if (e->nType == DHTMLEVENTMAPENTRY_NAME && e->dispId == DISPID_HTMLELEMENTEVENTS_ONCLICK && e->szName &&
          id == e->szName && e->pfnEventFunc)
        (sink->*(e->pfnEventFunc))(this);
    return S_OK;
  }

 private:
  // The destructor is private, so instances can end only through Release.
  ~Element() = default;
  static HRESULT text(BSTR* p, const std::string& s) {
    if (!p) return E_POINTER;
    *p = bstrOf(s);
    return S_OK;
  }
  CDHtmlDialog& m_dialog;
  standin::PageElement m_e;
  ULONG m_refs = 1;
};

// The module of a "res://<module path>/<name>" address: the current resource module or one of
// MFC's chain.
HMODULE moduleOfPath(const std::string& path) {
  std::vector<HMODULE> chain{AfxGetResourceHandle()};
  for (HMODULE m : standin::resourceModules()) chain.push_back(m);
  for (HMODULE m : chain)
    if (m && standin::modulePath(m) == path) return m;
  return nullptr;
}

// The page of a "res://" address: false when the address names no HTML resource.
bool resourcePage(const std::string& url, std::string& html) {
  const std::string scheme = "res://";
  if (url.compare(0, scheme.size(), scheme) != 0) return false;
  std::string rest = url.substr(scheme.size());
  size_t slash = rest.find_last_of('/');
  if (slash == std::string::npos) return false;
  HMODULE module = moduleOfPath(rest.substr(0, slash));
  std::string name = rest.substr(slash + 1);
  if (!module || name.empty()) return false;
  HRSRC found = nullptr;
  if (name.find_first_not_of("0123456789") == std::string::npos)
    found = FindResource(module, MAKEINTRESOURCE(std::stoi(name)), RT_HTML);
  else
    found = FindResource(module, standin::fromUtf8(name), RT_HTML);
  if (!found) return false;
  HGLOBAL data = LoadResource(module, found);
  const char* bytes = static_cast<const char*>(LockResource(data));
  // Resource data is not null-terminated, so the size comes from SizeofResource.
  html.assign(bytes, SizeofResource(module, found));
  return true;
}

// The module and resource address of an HTML resource: the current resource module first.
bool resourceUrl(LPCTSTR name, std::string& url) {
  std::vector<HMODULE> chain{AfxGetResourceHandle()};
  for (HMODULE m : standin::resourceModules()) chain.push_back(m);
  for (HMODULE m : chain) {
    if (!m || !FindResource(m, name, RT_HTML)) continue;
    std::string id = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name))
                                          : standin::utf8(CString(name).GetString());
    url = "res://" + standin::modulePath(m) + "/" + id;
    return true;
  }
  return false;
}

// Text as the browser shows it: runs of white space as one blank, the common entities decoded
// (a non-breaking space as U+00A0).
std::string plainText(const std::string& html) {
  static const std::pair<const char*, const char*> entities[] = {
      {"&nbsp;", "\xC2\xA0"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  std::string out;
  bool blank = false;
  // Whitespace only sets a pending blank, which is written before the next visible character.
  // Leading and trailing runs are therefore dropped: "  a \n b  " becomes "a b".
  for (size_t i = 0; i < html.size();) {
    const unsigned char c = static_cast<unsigned char>(html[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      blank = !out.empty();
      ++i;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    bool decoded = false;
    // Decoding is a single pass, so "&amp;lt;" becomes "&lt;" rather than "<": the cursor moves
    // past each decoded entity.
    for (const auto& [name, text] : entities)
      if (html.compare(i, strlen(name), name) == 0) {
        out += text;
        i += strlen(name);
        decoded = true;
        break;
      }
    if (!decoded) out += html[i++];
  }
  return out;
}
}  // namespace

namespace standin {

// Each opening tag that carries an id attribute (in any case, and double-quoted, single-quoted or
// bare) becomes one element, in document order; tags without an id are skipped. `<p ID='x'>Hi
// <b>there</b></p>` gives tag "p", id "x" and text "Hi there".
std::vector<PageElement> parsePageElements(const std::string& html) {
  static const std::regex openTag(R"(<([A-Za-z][A-Za-z0-9]*)\b([^>]*)>)");
  static const std::regex idAttr(R"re((?:^|\s)id\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re",
                                 std::regex::icase);
  static const std::regex markup(R"(<[^>]*>)");
  std::vector<PageElement> out;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), openTag); it != std::sregex_iterator();
       ++it) {
    std::smatch id;
    const std::string attrs = (*it)[2].str();
    if (!std::regex_search(attrs, id, idAttr)) continue;
    PageElement e;
    e.tag = (*it)[1].str();
    e.id = id[1].matched ? id[1].str() : id[2].matched ? id[2].str() : id[3].str();
    // The text up to the element's end tag (or the next tag for an element that has none).
    size_t from = static_cast<size_t>(it->position() + it->length());
    std::string lowerTag = e.tag;
    for (auto& c : lowerTag) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    // The end tag is searched for in a lower-cased copy, so "</P>" closes a "p" element.
    std::string lower = html.substr(from);
    for (auto& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    size_t end = lower.find("</" + lowerTag);
    // With no end tag, the text runs to the next '<', or to the end of the document when there is
    // none.
    std::string inner = html.substr(from, end == std::string::npos ? lower.find('<') : end);
    e.text = plainText(std::regex_replace(inner, markup, ""));
    out.push_back(e);
  }
  return out;
}

void HtmlPage::load(CDHtmlDialog& dialog, const std::string& url, const std::string& html) {
  // The page object is created on the first load; every later load replaces both its address and
  // its elements.
  if (!dialog.m_page) dialog.m_page = std::make_unique<HtmlPage>();
  dialog.m_page->url = url;
  dialog.m_page->elements = parsePageElements(html);
}

// Gives null for a window that is not a CDHtmlDialog, and for one that has not loaded a page yet.
const HtmlPage* HtmlPage::of(const CWnd* dialog) {
  auto* d = dynamic_cast<const CDHtmlDialog*>(dialog);
  return d ? d->m_page.get() : nullptr;
}

std::string userClickElement(CWnd* dialog, const std::string& id) {
  auto* d = dynamic_cast<CDHtmlDialog*>(dialog);
  // The checks run in order: a page exists, the dialog is visible, the element exists. The first
  // one that fails gives the returned reason.
  if (!d || !HtmlPage::of(d)) return "no page is shown";
  if (!d->IsWindowVisible()) return "the dialog is hidden";
  IHTMLElement* element = nullptr;
  if (d->GetElement(fromUtf8(id), &element) != S_OK || !element) return "no page element " + id;
  element->click();
  // This Release balances the reference that GetElement created, which deletes the element.
  element->Release();
  return std::string();
}

const std::vector<std::string>& navigationLog() {
  return navigations();
}
void clearNavigationLog() {
  navigations().clear();
}

}  // namespace standin

CDHtmlDialog::CDHtmlDialog() = default;
CDHtmlDialog::CDHtmlDialog(UINT nIDTemplate, UINT nHtmlResID, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nHtmlResID(nHtmlResID) {}
// A string id that is really an integer resource is stored as a number, so both constructors load
// it through the same path.
CDHtmlDialog::CDHtmlDialog(LPCTSTR lpszTemplateName, LPCTSTR szHtmlResID, CWnd* pParentWnd)
    : CDialog(lpszTemplateName, pParentWnd) {
  if (szHtmlResID && IS_INTRESOURCE(szHtmlResID))
    m_nHtmlResID = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(szHtmlResID));
  else if (szHtmlResID)
    m_htmlResName = szHtmlResID;
}
CDHtmlDialog::~CDHtmlDialog() = default;

BOOL CDHtmlDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // A numeric id wins over a name. A failed load is ignored, and OnInitDialog still returns TRUE.
  if (m_nHtmlResID)
    LoadFromResource(m_nHtmlResID);
  else if (!m_htmlResName.IsEmpty())
    LoadFromResource(m_htmlResName);
  return TRUE;
}

BOOL CDHtmlDialog::LoadFromResource(UINT nRes) {
  return LoadFromResource(MAKEINTRESOURCE(nRes));
}

BOOL CDHtmlDialog::LoadFromResource(LPCTSTR lpszResource) {
  std::string url;
  // Returns FALSE when no module in the chain holds the resource; otherwise Navigate loads the
  // page.
  if (!resourceUrl(lpszResource, url)) return FALSE;
  Navigate(standin::fromUtf8(url));
  return TRUE;
}

// Any non-null address is logged, printed and made current, even when no page is loaded for it.
// The remaining parameters are ignored.
void CDHtmlDialog::Navigate(LPCTSTR lpszURL, DWORD, LPCTSTR, LPCTSTR, LPVOID, DWORD) {
  if (!lpszURL) return;
  std::string url = standin::utf8(lpszURL);
  navigations().push_back(url);
  standin::hostPrint(_T("\n[Navigate] ") + CString(lpszURL));
  m_strCurrentUrl = lpszURL;
  std::string html;
  // The headless browser reaches no network: a web address leaves the page shown as it is.
  if (resourcePage(url, html)) standin::HtmlPage::load(*this, url, html);
}

HRESULT CDHtmlDialog::GetElement(LPCTSTR szElementId, IHTMLElement** pphtmlElement) {
  if (!pphtmlElement) return E_POINTER;
  *pphtmlElement = nullptr;
  // On every failure the out-pointer stays null: E_FAIL without a page or an id, and E_NOINTERFACE
  // when no element matches.
  if (!m_page || !szElementId) return E_FAIL;
  std::string id = standin::utf8(szElementId);
  // The first element with the id in document order is returned, and each call creates a fresh
  // Element.
  for (const standin::PageElement& e : m_page->elements)
    if (e.id == id) {
      *pphtmlElement = new Element(*this, e);
      return S_OK;
    }
  return E_NOINTERFACE;
}

// The base map holds only the END entry, so a click runs nothing unless a derived dialog supplies
// its own map.
const DHtmlEventMapEntry* CDHtmlDialog::GetDHtmlEventMap() {
  static const DHtmlEventMapEntry none[] = {
      {DHTMLEVENTMAPENTRY_END, 0, nullptr, static_cast<UINT>(-1), nullptr}};
  return none;
}
