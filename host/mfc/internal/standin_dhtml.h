// The headless browser of CDHtmlDialog as cadhost and the tests reach it: the elements of the
// page shown, a click on one by its id, and the addresses the dialogs were sent to.
#pragma once
#include "afxdhtml.h"
#include <string>
#include <vector>

namespace standin {

struct PageElement {
  std::string id, tag, text;  // UTF-8; text is the element's text without its markup
};

// The page a CDHtmlDialog shows: the elements of its HTML that carry an id, in document order.
struct HtmlPage {
  std::string url;
  std::vector<PageElement> elements;
  static void load(CDHtmlDialog& dialog, const std::string& url, const std::string& html);
  static const HtmlPage* of(const CWnd* dialog);
};

// Elements that carry an id in the HTML text, with their text.
std::vector<PageElement> parsePageElements(const std::string& html);

// The user clicks the page's element: its click handlers of the dialog's DHTML event map run.
// Empty, or why the click cannot be done (no page, no such element).
std::string userClickElement(CWnd* dialog, const std::string& id);

// Every address a CDHtmlDialog navigated to, in order.
const std::vector<std::string>& navigationLog();
void clearNavigationLog();

}  // namespace standin
